/*
 * Tests the IE Repairer's View and Internet Options pages on a TestMachine whose registry is
 * wrapped by RecordingRegistry. Every accepted value write is logged as "ROOT\key|name=data", in
 * call order. IERig hands that wrapper to the program through app::Services and can restart the
 * program, so tests can check what survives in the registry and in the private profile across
 * runs. The View tests cover loading, trimming and saving the title and start page to three
 * locations, the toolbar picture choice, Restore Defaults and reading the current address over
 * DDE. The Options tests cover how the policy box and the six tab marks load and apply, and how a
 * wrongly typed value locks whatever could not be loaded.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ierepair/ie_keys.h"
#include "platform/private_profile.h"
#include "support/registry_wrapper.h"
#include "support/test_machine.h"

namespace {

using platform::RegistryRoot;
using testing_support::TestMachine;

constexpr RegistryRoot HKCU = RegistryRoot::HKEY_CURRENT_USER;
constexpr RegistryRoot HKLM = RegistryRoot::HKEY_LOCAL_MACHINE;
constexpr RegistryRoot HKU = RegistryRoot::HKEY_USERS;

using ierepair::kControlPanelKey;
using ierepair::kDefaultUserMainKey;
using ierepair::kMainKey;
using ierepair::kRestrictionsKey;
using ierepair::kToolbarKey;

using Lines = std::vector<std::string>;

// Short root names for the write log; any other root shows as "other".
const char* RootName(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::HKEY_CURRENT_USER:
      return "HKCU";
    case RegistryRoot::HKEY_LOCAL_MACHINE:
      return "HKLM";
    case RegistryRoot::HKEY_USERS:
      return "HKU";
    default:
      return "other";
  }
}

// One value write as the log shows it: "HKCU\key|name=text" (a number for integers).
std::string Written(RegistryRoot root, const std::string& key, const std::string& name,
                    const std::string& data) {
  // For example, HKCU, the toolbar key, BackBitmap and an empty text give "HKCU\<toolbar
  // key>|BackBitmap=", with nothing after the equals sign.
  return std::string(RootName(root)) + "\\" + key + "|" + name + "=" + data;
}

// The machine's registry, remembering every value written, in the order of the writes.
class RecordingRegistry : public testing_support::RegistryWrapper {
 public:
  using RegistryWrapper::RegistryWrapper;

  // Only writes the wrapped registry accepted are logged, so a root that cannot be opened leaves
  // no entry; the result is passed back unchanged.
  bool SetValue(platform::KeyHandle key, std::string_view name, std::uint32_t type,
                std::string_view data) override {
    const bool done = RegistryWrapper::SetValue(key, name, type, data);
    if (done) {
      // PlaceOf turns the open handle back into the root and path it was opened on.
      const Place& place = PlaceOf(key);
      writes.push_back(Written(place.root, place.path, std::string(name), Shown(type, data)));
    }
    return done;
  }

  // Every accepted write, oldest first; tests clear it to look only at what follows.
  Lines writes;

 private:
  // REG_SZ data is cut at the first NUL, and taken whole when there is none. A 4-byte REG_DWORD is
  // read little-endian, from byte 3 down to byte 0, so "\1\0\0\0" shows as 1. Any other type shows
  // as its type number.
  static std::string Shown(std::uint32_t type, std::string_view data) {
    if (type == platform::REG_SZ) return std::string(data.substr(0, data.find('\0')));
    if (type == platform::REG_DWORD && data.size() == 4) {
      std::uint32_t number = 0;
      for (int i = 3; i >= 0; --i) number = (number << 8) | static_cast<unsigned char>(data[i]);
      return std::to_string(number);
    }
    return "(type " + std::to_string(type) + ")";
  }
};

// The program started on a machine in memory whose registry writes are logged.
class IERig {
 public:
  // Declaration order matters: the machine is built first, then recorder wraps its registry, then
  // services passes recorder to the program.
  TestMachine machine;
  RecordingRegistry recorder{machine.registry};
  // The program sees the recorder as its registry; every other service is the machine's own.
  app::Services services{
      recorder,          machine.files,    machine.fileSystem, machine.fileOperations,
      machine.drives,    machine.clock,    machine.shell,      machine.system,
      machine.dde,       machine.pictures, machine.urlCache,   machine.urlHistory,
      machine.clipboard, machine.autostart};

  // Starts the program (again), on the IE Repairer.
  void Start() {
    // The old program is destroyed before the new one is built, so two never share the machine at
    // once.
    program_.reset();
    program_ = std::make_unique<program::Program>(machine.application, services);
    // Opens the IE Repairer section so its page buttons can be reached.
    form().lblIERepair.click();
  }
  app::TForm1& form() { return program_->form1; }
  ierepair::IEViewPage& view() { return program_->ieRepairer.view; }
  ierepair::InternetOptionsPage& options() { return program_->ieRepairer.internetOptions; }

  void OpenView() { form().sgbIERepairView.click(); }
  void OpenOptions() { form().sgbIERepairIEOptions.click(); }
  void Back() { form().sgbIERepairActionBack.click(); }
  void Action() { form().sgbIERepairActionRepair.click(); }

  // A string value's text, "(missing)" or "(not text)".
  std::string Text(RegistryRoot root, const std::string& key, const std::string& name) const {
    // Reads the raw machine registry, not the log, so values the test planted are seen too.
    std::optional<platform::RegValue> value = machine.registry.Value(root, key, name);
    if (!value) return "(missing)";
    if (value->type != platform::REG_SZ) return "(not text)";
    return value->data.substr(0, value->data.find('\0'));
  }
  // Reads the "IE View" section, giving "(missing)" for an absent key.
  std::string Profile(const char* key) {
    return platform::PrivateProfile(machine.files, machine.profilePath())
        .ReadString("IE View", key, "(missing)");
  }
  std::string ErrorText() const {
    auto errors = machine.dialogs.errors();
    // A count such as "(2 errors)" makes a wrong number of error boxes fail with a readable
    // message.
    return errors.size() == 1 ? errors[0].text : "(" + std::to_string(errors.size()) + " errors)";
  }

 private:
  // Owned here so Start can replace it.
  std::unique_ptr<program::Program> program_;
};

// The title and start page writes of one pair of texts, in the order the page makes them.
Lines TitleAndStartPageWrites(const std::string& title, const std::string& startPage) {
  // Title to the three main-key locations first, then start page to the same three, each in the
  // order HKCU, HKLM, HKU.
  return {Written(HKCU, kMainKey, "Window Title", title),
          Written(HKLM, kMainKey, "Window Title", title),
          Written(HKU, kDefaultUserMainKey, "Window Title", title),
          Written(HKCU, kMainKey, "Start Page", startPage),
          Written(HKLM, kMainKey, "Start Page", startPage),
          Written(HKU, kDefaultUserMainKey, "Start Page", startPage)};
}

// Takes the list by value, so the caller's list is left unchanged.
Lines Plus(Lines lines, const std::string& more) {
  lines.push_back(more);
  return lines;
}

// ---- View page ----

TEST(IEViewPage, OpeningLoadsOnlyTheCurrentUsersTitleAndStartPage) {
  IERig rig;
  platform::MemoryRegistry& registry = rig.machine.registry;
  // Values are planted in all three locations, but only the HKCU pair should reach the fields.
  registry.PutString(HKCU, kMainKey, "Window Title", "User Title");
  registry.PutString(HKCU, kMainKey, "Start Page", "http://user.example/");
  registry.PutString(HKLM, kMainKey, "Window Title", "Machine Title");
  registry.PutString(HKLM, kMainKey, "Start Page", "http://machine.example/");
  registry.PutString(HKU, kDefaultUserMainKey, "Start Page", "http://default.example/");
  rig.Start();
  // The picture box and path are changed before opening to show that opening leaves them alone.
  rig.form().spcbToolBarBgImage.toggle();
  rig.form().edtImage.type("C:\\typed.bmp");

  rig.OpenView();
  EXPECT_EQ(rig.form().nbRight.activeName(), "snbIEView");
  EXPECT_EQ(rig.form().nbLeft.activeName(), "snbIERepair");
  // On the View page the shared action button reads &Save.
  EXPECT_EQ(rig.form().sgbIERepairActionRepair.caption(), "&Save");
  EXPECT_EQ(rig.view().edtTitleBar.text(), "User Title");
  EXPECT_EQ(rig.view().edtHomepage.text(), "http://user.example/");
  // The picture controls are not the registry's business on opening.
  EXPECT_TRUE(rig.form().spcbToolBarBgImage.checked());
  EXPECT_EQ(rig.form().edtImage.text(), "C:\\typed.bmp");

  // Unsaved edits are lost on reopening, and a missing value empties its field.
  rig.view().edtTitleBar.type("not saved");
  // The registry changes behind the page. Reopening must show Renamed and drop the unsaved typed
  // text.
  registry.PutString(HKCU, kMainKey, "Window Title", "Renamed");
  rig.Back();
  {
    // Drop the current user's start page: open the key and delete the value.
    platform::RegKey key = platform::RegKey::Open(rig.machine.registry, HKCU, kMainKey, false);
    ASSERT_TRUE(key);
    rig.machine.registry.DeleteValue(key.handle(), "Start Page");
  }
  rig.OpenView();
  EXPECT_EQ(rig.view().edtTitleBar.text(), "Renamed");
  EXPECT_EQ(rig.view().edtHomepage.text(), "");
  // Opening only reads: no write is logged and no box is shown.
  EXPECT_TRUE(rig.recorder.writes.empty());
  EXPECT_TRUE(rig.machine.dialogs.boxes.empty());
}

TEST(IEViewPage, SaveTrimsAndWritesTheThreeCopiesInOrder) {
  struct Case {
    const char* name;
    const char* title;
    const char* startPage;
    const char* savedTitle;
    const char* savedStartPage;
  };
  // Blanks and control characters at either end are removed, but inner ones stay: "a b" keeps its
  // space. Fields of blanks only are saved as empty texts.
  const Case kCases[] = {
      {"blanks and control characters round the texts", " \t My Browser \r\n",
       "\x01 http://home.example/a b \x1f", "My Browser", "http://home.example/a b"},
      {"fields of blanks only", "   ", "\t\t", "", ""},
      {"fields left empty", "", "", "", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    IERig rig;
    // The old HKLM title shows that saving overwrites an existing value.
    rig.machine.registry.PutString(HKLM, kMainKey, "Window Title", "Old");
    rig.Start();
    rig.OpenView();
    rig.view().edtTitleBar.type(c.title);
    rig.view().edtHomepage.type(c.startPage);
    rig.Action();
    // Six title and start-page writes, then BackBitmap written empty because the picture box is
    // unmarked.
    EXPECT_EQ(rig.recorder.writes, Plus(TitleAndStartPageWrites(c.savedTitle, c.savedStartPage),
                                        Written(HKCU, kToolbarKey, "BackBitmap", "")));
    // Each main-key location is also read back from the registry, not only from the log.
    for (const auto& location : ierepair::kMainKeys) {
      EXPECT_EQ(rig.Text(location.root, location.key, "Window Title"), c.savedTitle);
      EXPECT_EQ(rig.Text(location.root, location.key, "Start Page"), c.savedStartPage);
    }
    EXPECT_TRUE(rig.machine.dialogs.boxes.empty());
  }
}

TEST(IEViewPage, SaveSkipsARootItCannotOpenAndWritesTheRest) {
  IERig rig;
  rig.Start();
  rig.OpenView();
  rig.view().edtTitleBar.type("Mine");
  rig.view().edtHomepage.type("http://mine.example/");
  // HKLM cannot be opened. The save skips it without a box and keeps the order for the other two
  // roots.
  rig.machine.registry.DenyAccess(HKLM, true);
  rig.Action();
  EXPECT_TRUE(rig.machine.dialogs.boxes.empty());
  EXPECT_EQ(rig.recorder.writes,
            (Lines{Written(HKCU, kMainKey, "Window Title", "Mine"),
                   Written(HKU, kDefaultUserMainKey, "Window Title", "Mine"),
                   Written(HKCU, kMainKey, "Start Page", "http://mine.example/"),
                   Written(HKU, kDefaultUserMainKey, "Start Page", "http://mine.example/"),
                   Written(HKCU, kToolbarKey, "BackBitmap", "")}));
  rig.machine.registry.DenyAccess(HKLM, false);
  // With access restored, the HKLM key turns out never to have been created.
  EXPECT_FALSE(rig.machine.registry.KeyExists(HKLM, kMainKey));
}

TEST(IEViewPage, ThePictureChoiceIsSavedAndComesBackAfterARestart) {
  struct Case {
    const char* name;
    bool withPicture;
    const char* bgPic;
    const char* backBitmap;
  };
  const Case kCases[] = {
      {"picture on", true, "1", "C:\\Pictures\\bars.bmp"},
      {"picture off: the path is remembered, the bitmap written empty", false, "0", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    IERig rig;
    // An old BackBitmap value shows the save overwrites it, either with the path or with an empty
    // text.
    rig.machine.registry.PutString(HKCU, kToolbarKey, "BackBitmap", "C:\\old.bmp");
    rig.Start();
    // A new profile: box unmarked, no path, path and Load disabled.
    EXPECT_FALSE(rig.form().spcbToolBarBgImage.checked());
    EXPECT_EQ(rig.form().edtImage.text(), "");
    EXPECT_FALSE(rig.form().edtImage.enabled());
    EXPECT_FALSE(rig.view().xpbLoad.enabled());

    rig.OpenView();
    rig.form().spcbToolBarBgImage.toggle();
    // The path is typed with blanks around it; the profile stores it trimmed.
    rig.form().edtImage.type("  C:\\Pictures\\bars.bmp \t");
    // Unmarking after typing leaves the path in the field, so the path is still saved to the
    // profile.
    if (!c.withPicture) rig.form().spcbToolBarBgImage.toggle();
    rig.Action();
    // BgPic holds "1" or "0" for the box, and ImgPath keeps the path in both cases.
    EXPECT_EQ(rig.Profile("BgPic"), c.bgPic);
    EXPECT_EQ(rig.Profile("ImgPath"), "C:\\Pictures\\bars.bmp");
    EXPECT_EQ(rig.Text(HKCU, kToolbarKey, "BackBitmap"), c.backBitmap);
    // Nothing looked for the picture file.
    EXPECT_TRUE(rig.machine.dialogs.boxes.empty());

    // A restart reloads the box, the path and their enabled states from the profile.
    rig.Start();
    EXPECT_EQ(rig.form().spcbToolBarBgImage.checked(), c.withPicture);
    EXPECT_EQ(rig.form().edtImage.text(), "C:\\Pictures\\bars.bmp");
    EXPECT_EQ(rig.form().edtImage.enabled(), c.withPicture);
    EXPECT_EQ(rig.view().xpbLoad.enabled(), c.withPicture);
  }
}

TEST(IEViewPage, TheBoxEnablesAndDisablesThePathAndLoad) {
  IERig rig;
  rig.Start();
  rig.OpenView();
  // Marking the box enables the path and Load; unmarking disables both again.
  rig.form().spcbToolBarBgImage.toggle();
  EXPECT_TRUE(rig.form().edtImage.enabled());
  EXPECT_TRUE(rig.view().xpbLoad.enabled());
  rig.form().spcbToolBarBgImage.toggle();
  EXPECT_FALSE(rig.form().edtImage.enabled());
  EXPECT_FALSE(rig.view().xpbLoad.enabled());
}

TEST(IEViewPage, LoadTakesThePickedPathAndACancelChangesNothing) {
  IERig rig;
  rig.Start();
  rig.OpenView();
  // Each Load click takes one queued answer from pictures; a nullopt answer stands for Cancel.
  std::deque<std::optional<std::string>>& pictures = rig.machine.dialogs.pictures;

  // Disabled while the box is unmarked: no dialog opens.
  pictures.push_back("C:\\Pictures\\never.jpg");
  // The queued entry is still there afterwards, which shows that no dialog opened.
  rig.view().xpbLoad.click();
  EXPECT_EQ(pictures.size(), 1u);
  EXPECT_EQ(rig.form().edtImage.text(), "");
  pictures.clear();

  rig.form().spcbToolBarBgImage.toggle();
  pictures.push_back("D:\\My Pictures\\sky.jpg");
  rig.view().xpbLoad.click();
  EXPECT_TRUE(pictures.empty());
  EXPECT_EQ(rig.form().edtImage.text(), "D:\\My Pictures\\sky.jpg");

  // Cancelling keeps the path picked before.
  pictures.push_back(std::nullopt);
  rig.view().xpbLoad.click();
  EXPECT_TRUE(pictures.empty());
  EXPECT_EQ(rig.form().edtImage.text(), "D:\\My Pictures\\sky.jpg");
  // Picking a path writes nothing to the registry; only Save and Restore do.
  EXPECT_TRUE(rig.recorder.writes.empty());
}

TEST(IEViewPage, RestoreDefaultsWritesTheRegistryAtOnceButNotTheProfile) {
  IERig rig;
  rig.Start();
  rig.OpenView();
  rig.view().edtTitleBar.type("Mine");
  rig.view().edtHomepage.type("http://mine.example/");
  rig.form().spcbToolBarBgImage.toggle();
  rig.form().edtImage.type("C:\\bars.bmp");
  // Saving first leaves a marked box and a path in the profile.
  rig.Action();
  const std::string profile = rig.machine.profileBytes();
  ASSERT_EQ(rig.Profile("BgPic"), "1");
  rig.recorder.writes.clear();

  // Restore fills in the defaults and writes them at once, in the same order as a save, with
  // BackBitmap emptied.
  rig.view().xpbIEViewRestore.click();
  EXPECT_EQ(rig.view().edtTitleBar.text(), "Microsoft Internet Explorer");
  EXPECT_EQ(rig.view().edtHomepage.text(), "about:blank");
  EXPECT_EQ(rig.form().edtImage.text(), "");
  EXPECT_FALSE(rig.form().spcbToolBarBgImage.checked());
  EXPECT_FALSE(rig.form().edtImage.enabled());
  EXPECT_FALSE(rig.view().xpbLoad.enabled());
  EXPECT_EQ(rig.recorder.writes,
            Plus(TitleAndStartPageWrites("Microsoft Internet Explorer", "about:blank"),
                 Written(HKCU, kToolbarKey, "BackBitmap", "")));
  EXPECT_EQ(rig.Text(HKCU, kToolbarKey, "BackBitmap"), "");
  // The profile bytes are unchanged: Restore does not store the picture choice.
  EXPECT_EQ(rig.machine.profileBytes(), profile);

  // The profile still holds the last saved choice.
  rig.Start();
  EXPECT_TRUE(rig.form().spcbToolBarBgImage.checked());
  EXPECT_EQ(rig.form().edtImage.text(), "C:\\bars.bmp");
}

// A field the page could not load keeps its older text, but stays read-only and is not saved:
// a Save must not write that text over the value the page never showed.
TEST(IEViewPage, AWrongTypedValueStopsLoadingAndSaveKeepsWhatWasNotLoaded) {
  struct Case {
    const char* badValue;
    const char* title;
    const char* startPage;
    bool titleLoaded;
  };
  // A bad Window Title stops loading before either field is filled, so both keep their earlier
  // text and both become read-only. A bad Start Page comes after the title, so the title loads and
  // stays editable.
  const Case kCases[] = {
      {"Window Title", "Microsoft Internet Explorer", "about:blank", false},
      {"Start Page", "Good Title", "about:blank", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.badValue);
    IERig rig;
    rig.machine.registry.PutString(HKCU, kMainKey, "Window Title", "Good Title");
    rig.machine.registry.PutString(HKCU, kMainKey, "Start Page", "http://good.example/");
    // PutDword replaces the string planted just above with a number, the wrong type for this
    // value.
    rig.machine.registry.PutDword(HKCU, kMainKey, c.badValue, 1);
    rig.Start();
    rig.OpenView();
    EXPECT_EQ(rig.ErrorText(), std::string("Invalid data type for '") + c.badValue + "'");
    EXPECT_EQ(rig.form().nbRight.activeName(), "snbIEView");
    EXPECT_EQ(rig.form().sgbIERepairActionRepair.caption(), "&Save");
    EXPECT_EQ(rig.view().edtTitleBar.text(), c.title);
    EXPECT_EQ(rig.view().edtHomepage.text(), c.startPage);
    EXPECT_EQ(rig.view().edtTitleBar.readOnly(), !c.titleLoaded);
    EXPECT_TRUE(rig.view().edtHomepage.readOnly());

    // The user's edits reach only the fields that were loaded; Save writes only those.
    rig.view().edtTitleBar.type("Typed Title");
    // Typing into a read-only field changes nothing, as the checks after Action show.
    rig.view().edtHomepage.type("http://typed.example/");
    rig.Action();
    const std::string savedTitle = c.titleLoaded ? "Typed Title" : c.title;
    EXPECT_EQ(rig.view().edtTitleBar.text(), savedTitle);
    EXPECT_EQ(rig.view().edtHomepage.text(), c.startPage);
    Lines expected;
    // Title writes appear only when the title was loaded. The start page is never written here,
    // while BackBitmap always is.
    if (c.titleLoaded) {
      for (const auto& location : ierepair::kMainKeys) {
        expected.push_back(Written(location.root, location.key, "Window Title", savedTitle));
      }
    }
    expected.push_back(Written(HKCU, kToolbarKey, "BackBitmap", ""));
    EXPECT_EQ(rig.recorder.writes, expected);
    // The bad HKCU value keeps its wrong type, and HKLM never gets a start page.
    EXPECT_EQ(rig.Text(HKCU, kMainKey, "Start Page"),
              std::string(c.badValue) == "Start Page" ? "(not text)" : "http://good.example/");
    EXPECT_EQ(rig.Text(HKLM, kMainKey, "Start Page"), "(missing)");

    // Once the page reads cleanly again, both fields are the user's once more.
    rig.machine.registry.PutString(HKCU, kMainKey, c.badValue, "fixed");
    rig.Back();
    rig.OpenView();
    EXPECT_FALSE(rig.view().edtTitleBar.readOnly());
    EXPECT_FALSE(rig.view().edtHomepage.readOnly());
    rig.recorder.writes.clear();
    rig.Action();
    // Seven writes: both texts to three locations, plus BackBitmap.
    EXPECT_EQ(rig.recorder.writes.size(), 7u);
  }
}

// Restore Defaults and Current Page put into the fields what the user asked for: Save writes it.
TEST(IEViewPage, AFieldNotLoadedIsSavedAgainOnceTheUserFillsIt) {
  struct Case {
    const char* name;
    std::function<void(IERig&)> fill;
    const char* title;
    const char* startPage;
  };
  // Restore fills both fields. Current Page fills only the start page, so the title stays
  // read-only and its writes are left out; a nullptr title marks this case.
  const Case kCases[] = {
      {"Restore Defaults", [](IERig& rig) { rig.view().xpbIEViewRestore.click(); },
       "Microsoft Internet Explorer", "about:blank"},
      {"Current Page",
       [](IERig& rig) {
         rig.machine.dde.serverRunning = true;
         rig.machine.dde.answer = "\"http://current.example/\",\"Current\"";
         rig.view().xpbCurrentPage.click();
       },
       nullptr, "http://current.example/"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    IERig rig;
    // A number in Window Title stops loading, so both fields start out read-only.
    rig.machine.registry.PutDword(HKCU, kMainKey, "Window Title", 1);
    rig.Start();
    rig.OpenView();
    ASSERT_TRUE(rig.view().edtHomepage.readOnly());
    c.fill(rig);
    EXPECT_FALSE(rig.view().edtHomepage.readOnly());
    EXPECT_EQ(rig.view().edtTitleBar.readOnly(), c.title == nullptr);
    rig.recorder.writes.clear();
    rig.Action();
    // With a title, all six writes are expected; without one, only the three start-page writes.
    Lines expected = c.title ? TitleAndStartPageWrites(c.title, c.startPage) : Lines{};
    if (!c.title) {
      for (const auto& location : ierepair::kMainKeys) {
        expected.push_back(Written(location.root, location.key, "Start Page", c.startPage));
      }
    }
    expected.push_back(Written(HKCU, kToolbarKey, "BackBitmap", ""));
    EXPECT_EQ(rig.recorder.writes, expected);
  }
}

// ---- Current Page ----

TEST(IECurrentPage, TheAddressIsCutFromTheBrowsersAnswer) {
  struct Case {
    std::optional<std::string> answer;
    unsigned delayMs;
    const char* address;
  };
  // The address is the text from just after the opening quote up to, but not including, the
  // character before the first comma. In "\"a\",\"t\"" the comma is at index 3, so index 1 alone
  // gives "a". No comma, a comma too early, or no answer at all gives an empty field, which
  // replaces the typed text.
  const Case kCases[] = {
      {"\"http://www.example.com/\",\"Example Home\"", 0, "http://www.example.com/"},
      // A comma inside the address: cut before the character in front of it.
      {"\"http://x.example/?a=1,2\",\"Search\"", 0, "http://x.example/?a="},
      {"\"a\",\"t\"", 0, "a"},  // the comma in fourth place: one character
      {"\"about:blank\"", 0, ""},
      {",\"x\",\"t\"", 0, ""},
      {"\",x\",\"t\"", 0, ""},
      {"\"x,\",\"t\"", 0, ""},
      {"", 0, ""},
      {std::nullopt, 0, ""},  // the request fails
      {"\"http://late.example/\",\"Late\"", 10000, "http://late.example/"},
      {"\"http://late.example/\",\"Late\"", 10001, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.answer.value_or("(no answer)") + " after " + std::to_string(c.delayMs));
    IERig rig;
    platform::ScriptedDde& dde = rig.machine.dde;
    dde.serverRunning = true;
    dde.answer = c.answer;
    dde.answerDelayMs = c.delayMs;
    rig.Start();
    rig.OpenView();
    rig.view().edtHomepage.type("http://before.example/");
    rig.view().xpbCurrentPage.click();
    EXPECT_EQ(rig.view().edtHomepage.text(), c.address);
    // Every case opens one conversation on this service and topic, makes one request for item "-1"
    // with a 10000 ms timeout, and disconnects once, even when the answer is empty.
    EXPECT_EQ(dde.connects, Lines{"IExplore|WWW_GetWindowInfo"});
    ASSERT_EQ(dde.requests.size(), 1u);
    EXPECT_EQ(dde.requests[0].item, "-1");
    EXPECT_EQ(dde.requests[0].timeoutMs, 10000u);
    EXPECT_EQ(dde.disconnects, 1);
    // A server is already running, so nothing is started and no box appears.
    EXPECT_TRUE(dde.starts.empty());
    EXPECT_TRUE(rig.machine.dialogs.boxes.empty());
  }
}

TEST(IECurrentPage, WithoutABrowserItIsStartedOnceThenReported) {
  struct Case {
    const char* name;
    bool startSucceeds;
    bool startBringsServer;
    std::size_t connects;
    bool reported;
    const char* address;
  };
  // With no server, the page starts the browser once, minimised and not activated, and then tries
  // to connect a second time. The box appears when the start fails or the second try finds no
  // server.
  const Case kCases[] = {
      {"the start fails", false, false, 1, true, ""},
      {"started, but no server answers", true, false, 2, true, ""},
      {"started, and then it answers", true, true, 2, false, "http://started.example/"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    IERig rig;
    platform::ScriptedDde& dde = rig.machine.dde;
    dde.startSucceeds = c.startSucceeds;
    dde.startBringsServer = c.startBringsServer;
    dde.answer = "\"http://started.example/\",\"Started\"";
    rig.Start();
    rig.OpenView();
    rig.view().edtHomepage.type("http://before.example/");
    rig.view().xpbCurrentPage.click();
    ASSERT_EQ(dde.starts.size(), 1u);
    EXPECT_EQ(dde.starts[0].commandLine, "IExplore WWW_GetWindowInfo");
    EXPECT_EQ(dde.starts[0].showCommand, platform::SW_SHOWMINNOACTIVE);
    EXPECT_EQ(dde.connects.size(), c.connects);
    EXPECT_EQ(rig.view().edtHomepage.text(), c.address);
    const auto& boxes = rig.machine.dialogs.boxes;
    if (c.reported) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, "IE is not running !!!");
      EXPECT_EQ(boxes[0].flags, ui::MB_OK);
      // When the box is shown, no request is ever made.
      EXPECT_TRUE(dde.requests.empty());
    } else {
      EXPECT_TRUE(boxes.empty());
      EXPECT_EQ(dde.requests.size(), 1u);
    }
  }
}

// ---- Internet Options page ----

constexpr const char* kTabValues[] = {"GeneralTab",     "SecurityTab", "ContentTab",
                                      "ConnectionsTab", "ProgramsTab", "AdvancedTab"};

// Reads each item's check state in list order, for whole-list comparisons.
std::vector<bool> Marks(const ui::CheckList& list) {
  std::vector<bool> marks;
  for (const ui::CheckList::Item& item : list.items()) marks.push_back(item.checked);
  return marks;
}

TEST(IEInternetOptions, OpeningAddsTheMarksOfSetPoliciesAndRemovesNone) {
  IERig rig;
  platform::MemoryRegistry& registry = rig.machine.registry;
  // The policy alone marks the box but none of the six items.
  registry.PutDword(HKCU, kRestrictionsKey, "NoBrowserOptions", 1);
  rig.Start();
  rig.OpenOptions();
  EXPECT_EQ(rig.form().nbRight.activeName(), "snbInternetOptions");
  EXPECT_EQ(rig.form().nbLeft.activeName(), "snbIERepair");
  EXPECT_EQ(rig.options().clbIEOption.items().size(), 6u);
  EXPECT_EQ(rig.options().clbIEOption.text(0), "Disable General");
  EXPECT_EQ(rig.options().clbIEOption.text(5), "Disable Advanced");
  // The box read as set marks none of the items.
  EXPECT_TRUE(rig.options().spcbDiableIEOptions.checked());
  EXPECT_EQ(Marks(rig.options().clbIEOption), std::vector<bool>(6, false));

  // A mark the user made and did not apply stays, whatever the registry says.
  rig.options().clbIEOption.toggle(1);
  rig.Back();
  registry.PutDword(HKCU, kRestrictionsKey, "NoBrowserOptions", 0);
  // Of these values only 1 adds a mark, so items 0 and 3 gain marks while 2 and 0xFFFFFFFF add
  // none. Item 1 keeps the user's mark although SecurityTab is 0, and the box stays marked
  // although the policy is now 0.
  registry.PutDword(HKCU, kControlPanelKey, "GeneralTab", 1);
  registry.PutDword(HKCU, kControlPanelKey, "SecurityTab", 0);
  registry.PutDword(HKCU, kControlPanelKey, "ContentTab", 2);
  registry.PutDword(HKCU, kControlPanelKey, "ConnectionsTab", 1);
  registry.PutDword(HKCU, kControlPanelKey, "AdvancedTab", 0xFFFFFFFF);
  rig.OpenOptions();
  EXPECT_TRUE(rig.options().spcbDiableIEOptions.checked());
  EXPECT_EQ(Marks(rig.options().clbIEOption),
            (std::vector<bool>{true, true, false, true, false, false}));
  EXPECT_TRUE(rig.recorder.writes.empty());
  EXPECT_TRUE(rig.machine.dialogs.boxes.empty());
}

TEST(IEInternetOptions, TheBoxMarksAndUnmarksEveryItemButSelectAllLeavesTheBox) {
  IERig rig;
  rig.Start();
  rig.OpenOptions();
  ierepair::InternetOptionsPage& page = rig.options();
  // Toggling the box sets every item to the box's new state.
  page.spcbDiableIEOptions.toggle();
  EXPECT_EQ(Marks(page.clbIEOption), std::vector<bool>(6, true));
  page.spcbDiableIEOptions.toggle();
  EXPECT_EQ(Marks(page.clbIEOption), std::vector<bool>(6, false));

  // Select All and Unselect All change the items but never the box.
  page.xpbInternetOptionsSelAll.click();
  EXPECT_EQ(Marks(page.clbIEOption), std::vector<bool>(6, true));
  EXPECT_FALSE(page.spcbDiableIEOptions.checked());
  page.spcbDiableIEOptions.toggle();
  page.xpbInternetOptionsUnselAll.click();
  EXPECT_EQ(Marks(page.clbIEOption), std::vector<bool>(6, false));
  EXPECT_TRUE(page.spcbDiableIEOptions.checked());
}

TEST(IEInternetOptions, ApplyWithTheBoxMarkedHidesEverythingWhateverTheItems) {
  IERig rig;
  // ProgramsTab at 0 shows that the marked box overrides the loaded items.
  rig.machine.registry.PutDword(HKCU, kControlPanelKey, "ProgramsTab", 0);
  rig.Start();
  rig.OpenOptions();
  rig.options().spcbDiableIEOptions.toggle();
  rig.options().xpbInternetOptionsUnselAll.click();
  rig.Action();
  // The policy is written 1 first, then all six tabs are written 1 in list order, even though
  // every item is unmarked.
  Lines expected{Written(HKCU, kRestrictionsKey, "NoBrowserOptions", "1")};
  for (const char* tab : kTabValues) expected.push_back(Written(HKCU, kControlPanelKey, tab, "1"));
  EXPECT_EQ(rig.recorder.writes, expected);
  EXPECT_TRUE(rig.machine.dialogs.boxes.empty());
}

TEST(IEInternetOptions, ApplyWithTheBoxUnmarkedClearsThenWritesEachItem) {
  IERig rig;
  rig.machine.registry.PutDword(HKCU, kControlPanelKey, "ContentTab", 1);
  rig.Start();
  rig.OpenOptions();
  // ContentTab at 1 marks item 2 on loading.
  ASSERT_TRUE(rig.options().clbIEOption.checked(2));
  rig.options().clbIEOption.toggle(2);
  rig.options().clbIEOption.toggle(0);
  rig.options().clbIEOption.toggle(5);
  rig.Action();
  // Apply writes the policy as 0, resets all six tabs to 0, then writes each item's mark. With
  // items 0 and 5 ticked and item 2 unticked, that gives 1,0,0,0,0,1, so each tab is written
  // twice.
  Lines expected{Written(HKCU, kRestrictionsKey, "NoBrowserOptions", "0")};
  for (const char* tab : kTabValues) expected.push_back(Written(HKCU, kControlPanelKey, tab, "0"));
  const char* kFinal[] = {"1", "0", "0", "0", "0", "1"};
  for (int i = 0; i < 6; ++i) {
    expected.push_back(Written(HKCU, kControlPanelKey, kTabValues[i], kFinal[i]));
  }
  EXPECT_EQ(rig.recorder.writes, expected);
  EXPECT_TRUE(rig.machine.dialogs.boxes.empty());
}

// What could not be loaded stays as it was in the registry: Apply writes only the box and the
// items that were loaded, and the user cannot change the others.
TEST(IEInternetOptions, AWrongTypedPolicyStopsTheMarksAndApplyKeepsWhatWasNotLoaded) {
  struct Case {
    const char* badValue;
    bool boxMarked;
    std::vector<bool> marks;
    bool boxEnabled;
    Lines applied;  // with the box unmarked by the user where it can be
  };
  // A bad NoBrowserOptions stops loading at the box: the box stays unmarked and disabled, nothing
  // is marked, and Apply writes nothing. A bad SecurityTab stops loading after GeneralTab, so the
  // box loads and stays usable and only item 0 is marked. Unmarking the box then unmarks item 0,
  // so Apply writes the policy 0 and GeneralTab 0 twice: once to reset it and once for its mark.
  const Case kCases[] = {
      {"NoBrowserOptions", false, std::vector<bool>(6, false), false, {}},
      {"SecurityTab",
       true,
       {true, false, false, false, false, false},
       true,
       {Written(HKCU, kRestrictionsKey, "NoBrowserOptions", "0"),
        Written(HKCU, kControlPanelKey, "GeneralTab", "0"),
        Written(HKCU, kControlPanelKey, "GeneralTab", "0")}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.badValue);
    IERig rig;
    platform::MemoryRegistry& registry = rig.machine.registry;
    registry.PutDword(HKCU, kRestrictionsKey, "NoBrowserOptions", 1);
    for (const char* tab : kTabValues) registry.PutDword(HKCU, kControlPanelKey, tab, 1);
    const char* key =
        std::string(c.badValue) == "NoBrowserOptions" ? kRestrictionsKey : kControlPanelKey;
    // A string replaces the planted number for the bad value; every other value stays planted as
    // 1.
    registry.PutString(HKCU, key, c.badValue, "1");
    rig.Start();
    rig.OpenOptions();
    ierepair::InternetOptionsPage& page = rig.options();
    EXPECT_EQ(rig.ErrorText(), std::string("Invalid data type for '") + c.badValue + "'");
    EXPECT_EQ(rig.form().nbRight.activeName(), "snbInternetOptions");
    EXPECT_EQ(page.spcbDiableIEOptions.checked(), c.boxMarked);
    EXPECT_EQ(Marks(page.clbIEOption), c.marks);
    EXPECT_EQ(page.spcbDiableIEOptions.enabled(), c.boxEnabled);
    // The list and both select buttons stay disabled whenever any value failed to load.
    EXPECT_FALSE(page.clbIEOption.enabled());
    EXPECT_FALSE(page.xpbInternetOptionsSelAll.enabled());
    EXPECT_FALSE(page.xpbInternetOptionsUnselAll.enabled());

    // Unmarking the box would have written 0 to the tabs the page never showed.
    page.spcbDiableIEOptions.toggle();
    // The list is disabled, so toggling item 3 has no effect.
    page.clbIEOption.toggle(3);
    rig.Action();
    EXPECT_EQ(rig.recorder.writes, c.applied);
    // Every tab the page never wrote still holds its planted 1 as four little-endian bytes.
    for (const char* tab : kTabValues) {
      if (std::string(tab) == "GeneralTab" && c.boxEnabled) continue;
      if (std::string(tab) == c.badValue) continue;
      EXPECT_EQ(registry.Value(HKCU, kControlPanelKey, tab)->data, std::string("\1\0\0\0", 4))
          << tab;
    }
  }
  {
    SCOPED_TRACE("the box marked hides only the loaded tabs");
    IERig rig;
    // ConnectionsTab as a string stops loading after ContentTab, so the marked box hides only the
    // first three tabs.
    rig.machine.registry.PutDword(HKCU, kControlPanelKey, "ContentTab", 0);
    rig.machine.registry.PutString(HKCU, kControlPanelKey, "ConnectionsTab", "0");
    rig.Start();
    rig.OpenOptions();
    rig.options().spcbDiableIEOptions.toggle();
    rig.Action();
    Lines expected{Written(HKCU, kRestrictionsKey, "NoBrowserOptions", "1")};
    for (int i = 0; i < 3; ++i) {
      expected.push_back(Written(HKCU, kControlPanelKey, kTabValues[i], "1"));
    }
    EXPECT_EQ(rig.recorder.writes, expected);

    // A clean reading gives the user the whole page back.
    rig.machine.registry.PutDword(HKCU, kControlPanelKey, "ConnectionsTab", 0);
    rig.Back();
    rig.OpenOptions();
    EXPECT_TRUE(rig.options().spcbDiableIEOptions.enabled());
    EXPECT_TRUE(rig.options().clbIEOption.enabled());
    EXPECT_TRUE(rig.options().xpbInternetOptionsSelAll.enabled());
    EXPECT_TRUE(rig.options().xpbInternetOptionsUnselAll.enabled());
  }
}

}  // namespace
