/*
 * Drives the IE repair screens through a simulated machine and checks the registry and the two
 * check lists after each click. The context menu tests put entries as keys under the displayed
 * store in HKCU, and expect parking to move the whole key into the hidden store and back. The
 * toolbar tests put button keys under kExtensionsKey in HKLM, and expect moves to rewrite their
 * "Default Visible" value. Each fixture's Start must run before page is used, and Open then picks
 * the page. A snapshot taken before an action and adjusted for the expected change is compared
 * with one taken after.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ierepair/ie_keys.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "support/check_list_items.h"
#include "support/registry_snapshot.h"
#include "support/registry_wrapper.h"
#include "support/test_machine.h"

namespace {

using platform::RegistryRoot;
using testing_support::TestMachine;

// Context menu entries live under the current user and toolbar buttons under the local machine.
constexpr RegistryRoot HKCU = RegistryRoot::HKEY_CURRENT_USER;
constexpr RegistryRoot HKLM = RegistryRoot::HKEY_LOCAL_MACHINE;

using ierepair::DisplayedStore;
using ierepair::HiddenStore;
using ierepair::kExtensionsKey;

using Lines = std::vector<std::string>;
using Snapshot = testing_support::RegistrySnapshot;
using testing_support::NoneMarked;
using testing_support::Texts;

// Joins with one backslash and no escaping, so Below(DisplayedStore, "Dup\\Options") names a
// subkey one level deeper than the entry.
std::string Below(const char* key, const std::string& name) {
  return std::string(key) + "\\" + name;
}

// A string value's text, "(missing)" or "(not text)".
std::string Text(const platform::MemoryRegistry& registry, RegistryRoot root,
                 const std::string& key, const std::string& name) {
  std::optional<platform::RegValue> value = registry.Value(root, key, name);
  if (!value) return "(missing)";
  if (value->type != platform::REG_SZ) return "(not text)";
  // Cuts the data at the first NUL, dropping a stored terminator. When there is none, find gives
  // npos and substr keeps the whole string.
  return value->data.substr(0, value->data.find('\0'));
}

std::string ErrorText(const TestMachine& machine) {
  auto errors = machine.dialogs.errors();
  // With zero or several error dialogs this yields a count such as "(0 errors)", so a test
  // expecting one message also fails when none or several appeared.
  return errors.size() == 1 ? errors[0].text : "(" + std::to_string(errors.size()) + " errors)";
}

// ---- Context menu ----

std::string SnapshotKey(const std::string& key) {
  // Lowercases the whole path behind "hkcu\\", so Moved can compare it with snapshot keys. For
  // example, "A\\B" becomes "hkcu\\a\\b".
  return platform::ToLowerAscii("hkcu\\" + key);
}

// The snapshot with the key `from` and all below it moved to `to`, as a move leaves it: the new
// key's parent exists afterwards.
Snapshot Moved(Snapshot snapshot, const std::string& from, const std::string& to,
               const std::string& toParent) {
  const std::string fromKey = SnapshotKey(from);
  const std::string toKey = SnapshotKey(to);
  Snapshot result;
  for (auto& [key, values] : snapshot) {
    // rfind(x, 0) == 0 is a starts-with test. The added backslash keeps a sibling that only shares
    // a prefix, such as "...\\dup2" when moving "...\\dup", where it is.
    if (key == fromKey || key.rfind(fromKey + "\\", 0) == 0) {
      // Keeps the tail below the moved key: "hkcu\\s\\a\\options" moved from "hkcu\\s\\a" to
      // "hkcu\\h\\a" becomes "hkcu\\h\\a\\options".
      result[toKey + key.substr(fromKey.size())] = values;
    } else {
      result[key] = values;
    }
  }
  // operator[] adds the parent with no values when it is absent, and leaves its values as they are
  // when it is present.
  result[SnapshotKey(toParent)];
  return result;
}

class IEContextMenu : public ::testing::Test {
 protected:
  // An entry with a location, another value and a subkey, the way add-ons leave them.
  void PutEntry(const char* store, const std::string& name, const std::string& location) {
    const std::string key = Below(store, name);
    // The empty name is the key's default value, which the details label shows as the location.
    machine.registry.PutString(HKCU, key, "", location);
    machine.registry.PutDword(HKCU, key, "Contexts", 0x22);
    machine.registry.PutString(HKCU, key + "\\Options", "Kind", name + " options");
  }
  void Start() {
    // page is null until the first call and is fetched again on each call, which the restart test
    // relies on.
    machine.start();
    page = &machine.program().ieRepairer.contextMenu;
    form().lblIERepair.click();
  }
  app::TForm1& form() { return machine.form(); }
  void Open() { form().sgbIERepairContextMenu.click(); }
  // The shared action button of the IE repair screen; on these pages its caption reads "&Delete".
  void Delete() { form().sgbIERepairActionRepair.click(); }
  Lines Hidden() const { return Texts(page->clbContextMenuNodisplay); }
  Lines Displayed() const { return Texts(page->clbContextMenuDisplay); }
  Snapshot Take() const { return testing_support::TakeSnapshot(machine.registry); }
  std::string Name() const { return page->lblContextMenuNameContent.caption(); }
  std::string Location() const { return page->lblContextMenuLocationContent.caption(); }

  TestMachine machine;
  ierepair::ContextMenuPage* page = nullptr;
};

TEST_F(IEContextMenu, OpeningFillsBothListsAndTheFirstParkingCreatesMenuExtBak) {
  PutEntry(DisplayedStore, "&Zoom In", "res://zoom.htm");
  PutEntry(DisplayedStore, "E&xport to Excel", "res://excel.htm");
  Start();
  Open();
  EXPECT_EQ(form().nbRight.activeName(), "snbContextMenu");
  EXPECT_EQ(form().nbLeft.activeName(), "snbIERepair");
  EXPECT_EQ(form().sgbIERepairActionRepair.caption(), "&Delete");
  EXPECT_TRUE(Hidden().empty());
  EXPECT_EQ(Displayed(), (Lines{"&Zoom In", "E&xport to Excel"}));
  EXPECT_TRUE(NoneMarked(page->clbContextMenuDisplay));
  // Before the first parking the hidden store key does not exist yet.
  EXPECT_FALSE(machine.registry.KeyExists(HKCU, HiddenStore));

  const Snapshot before = Take();
  // Index 1 is "E&xport to Excel". The ampersand stays literal in the key name.
  page->clbContextMenuDisplay.toggle(1);
  page->xpbContextMenuDel.click();
  // The whole key, values and subkeys, now sits in the parking key.
  const std::string shown = Below(DisplayedStore, "E&xport to Excel");
  const std::string parked = Below(HiddenStore, "E&xport to Excel");
  EXPECT_EQ(Take(), Moved(before, shown, parked, HiddenStore));
  EXPECT_EQ(Hidden(), Lines{"E&xport to Excel"});
  EXPECT_EQ(Displayed(), Lines{"&Zoom In"});
  EXPECT_TRUE(NoneMarked(page->clbContextMenuNodisplay));

  page->clbContextMenuNodisplay.toggle(0);
  page->xpbContextMenuAdd.click();
  // Moving back restores the original layout, except that the parking key is left behind.
  Snapshot expected = before;
  expected[SnapshotKey(HiddenStore)];  // the parking key stays, empty
  EXPECT_EQ(Take(), expected);
  EXPECT_TRUE(Hidden().empty());
  EXPECT_EQ(Displayed(), (Lines{"&Zoom In", "E&xport to Excel"}));
  EXPECT_TRUE(machine.dialogs.boxes.empty());
}

TEST_F(IEContextMenu, ANameInBothStoresStaysOnBothSidesAndDeletesOnlyOnTheMarkedSide) {
  PutEntry(DisplayedStore, "Dup", "res://shown.htm");
  PutEntry(DisplayedStore, "Other", "res://other.htm");
  PutEntry(HiddenStore, "Dup", "res://parked.htm");
  Start();
  Open();
  const Snapshot before = Take();

  // Each move would land on a name that already exists in the other store. The registry stays
  // unchanged, and the lists keep "Dup" on both sides.
  page->clbContextMenuDisplay.toggle(0);
  page->xpbContextMenuDel.click();
  EXPECT_EQ(Take(), before);
  page->clbContextMenuNodisplay.toggle(0);
  page->xpbContextMenuAdd.click();
  EXPECT_EQ(Take(), before);
  EXPECT_EQ(Hidden(), Lines{"Dup"});
  EXPECT_EQ(Displayed(), (Lines{"Dup", "Other"}));

  page->clbContextMenuNodisplay.toggle(0);
  // Only the hidden store's "Dup" goes. The displayed key keeps its location and its Options
  // subkey.
  Delete();
  EXPECT_FALSE(machine.registry.KeyExists(HKCU, Below(HiddenStore, "Dup")));
  EXPECT_EQ(Text(machine.registry, HKCU, Below(DisplayedStore, "Dup"), ""), "res://shown.htm");
  EXPECT_TRUE(machine.registry.KeyExists(HKCU, Below(DisplayedStore, "Dup\\Options")));
  EXPECT_TRUE(Hidden().empty());
  EXPECT_EQ(Displayed(), (Lines{"Dup", "Other"}));
  EXPECT_TRUE(machine.dialogs.boxes.empty());
}

TEST_F(IEContextMenu, DeleteRemovesTheMarkedKeysOfBothSidesUnasked) {
  PutEntry(DisplayedStore, "A", "res://a.htm");
  PutEntry(DisplayedStore, "B", "res://b.htm");
  PutEntry(HiddenStore, "P", "res://p.htm");
  PutEntry(HiddenStore, "Q", "res://q.htm");
  Start();
  Open();
  // Marks "P" on the hidden side and "B" on the displayed side, so one Delete removes a key from
  // each store.
  page->clbContextMenuNodisplay.toggle(0);
  page->clbContextMenuDisplay.toggle(1);
  Delete();
  EXPECT_TRUE(machine.dialogs.boxes.empty());
  EXPECT_EQ(machine.registry.SubKeyNames(HKCU, DisplayedStore), Lines{"A"});
  EXPECT_EQ(machine.registry.SubKeyNames(HKCU, HiddenStore), Lines{"Q"});
  EXPECT_EQ(Hidden(), Lines{"Q"});
  EXPECT_EQ(Displayed(), Lines{"A"});

  // Nothing marked: the registry stays as it is and the lists are filled afresh.
  PutEntry(DisplayedStore, "Added meanwhile", "res://new.htm");
  const Snapshot before = Take();
  Delete();
  EXPECT_EQ(Take(), before);
  // The entry added after opening shows up, so the list is reread from the registry even when
  // nothing was deleted.
  EXPECT_EQ(Displayed(), (Lines{"A", "Added meanwhile"}));
  EXPECT_TRUE(machine.dialogs.boxes.empty());
}

TEST_F(IEContextMenu, DetailsShowTheSelectedEntryFromItsOwnStore) {
  PutEntry(DisplayedStore, "Dup", "res://shown.htm");
  // "No Default" has only a DWORD value and no default value. "Not Text" has a DWORD as its
  // default value.
  machine.registry.PutDword(HKCU, Below(DisplayedStore, "No Default"), "Contexts", 1);
  machine.registry.PutDword(HKCU, Below(DisplayedStore, "Not Text"), "", 7);
  PutEntry(HiddenStore, "Dup", "res://parked.htm");
  Start();
  Open();
  // ASSERT so that the indexes selected below point at these three entries.
  ASSERT_EQ(Displayed(), (Lines{"Dup", "No Default", "Not Text"}));

  page->clbContextMenuDisplay.select(0);
  EXPECT_EQ(Name(), "Dup");
  EXPECT_EQ(Location(), "res://shown.htm");
  page->clbContextMenuNodisplay.select(0);
  EXPECT_EQ(Name(), "Dup");
  EXPECT_EQ(Location(), "res://parked.htm");
  // Nothing selected: the labels stay.
  page->clbContextMenuNodisplay.select(-1);
  EXPECT_EQ(Location(), "res://parked.htm");

  page->clbContextMenuDisplay.select(1);
  EXPECT_EQ(Name(), "No Default");
  // A missing default value gives an empty location and no dialog.
  EXPECT_EQ(Location(), "");

  // The key's name must match the item's text letter for letter.
  platform::RegRemoveKey(machine.registry, HKCU, Below(DisplayedStore, "Dup"));
  machine.registry.PutString(HKCU, Below(DisplayedStore, "DUP"), "", "res://upper.htm");
  // The list is not reloaded, so item 0 still reads "Dup". No key of exactly that name exists now,
  // and the location comes out empty without a dialog.
  page->clbContextMenuDisplay.select(0);
  EXPECT_EQ(Name(), "Dup");
  EXPECT_EQ(Location(), "");
  EXPECT_TRUE(machine.dialogs.boxes.empty());

  page->clbContextMenuDisplay.select(2);
  // The quoted name is empty because the offending value is the default one. The name label keeps
  // the previous entry.
  EXPECT_EQ(ErrorText(machine), "Invalid data type for ''");
  EXPECT_EQ(Name(), "Dup");
}

TEST_F(IEContextMenu, AParkedEntryStaysParkedAcrossARestart) {
  PutEntry(DisplayedStore, "Keep", "res://keep.htm");
  Start();
  Open();
  const Snapshot before = Take();
  page->clbContextMenuDisplay.toggle(0);
  page->xpbContextMenuDel.click();

  // Starting again builds a fresh page from the registry, so the parked entry is read back from
  // the hidden store.
  Start();
  Open();
  EXPECT_EQ(Hidden(), Lines{"Keep"});
  EXPECT_TRUE(Displayed().empty());
  page->clbContextMenuNodisplay.toggle(0);
  page->xpbContextMenuAdd.click();
  EXPECT_EQ(Displayed(), Lines{"Keep"});
  Snapshot expected = before;
  expected[SnapshotKey(HiddenStore)];
  EXPECT_EQ(Take(), expected);
}

// ---- Toolbar ----

struct Button {
  // Subkey name under kExtensionsKey. An empty optional means PutButton writes no value of that
  // name. exec defaults so that three-element initializers compile.
  const char* key;
  std::optional<std::string> label;
  std::optional<std::string> visible;
  std::optional<std::string> exec = std::nullopt;
};

void PutButton(platform::MemoryRegistry& registry, const Button& button) {
  const std::string key = Below(kExtensionsKey, button.key);
  // Every button gets the same CLSID text. Only the optional values differ between buttons.
  registry.PutString(HKLM, key, "CLSID", "{1FBA04EE-3024-11D2-8F1F-0000F87ABD16}");
  if (button.label) registry.PutString(HKLM, key, "ButtonText", *button.label);
  if (button.visible) registry.PutString(HKLM, key, "Default Visible", *button.visible);
  if (button.exec) registry.PutString(HKLM, key, "Exec", *button.exec);
}

std::string Visible(const platform::MemoryRegistry& registry, const char* key) {
  return Text(registry, HKLM, Below(kExtensionsKey, key), "Default Visible");
}

class IEToolbar : public ::testing::Test {
 protected:
  // Writes straight into the registry. Buttons written after Start appear only once the page is
  // reopened.
  void Put(std::initializer_list<Button> buttons) {
    for (const Button& button : buttons) PutButton(machine.registry, button);
  }
  void Start() {
    machine.start();
    page = &machine.program().ieRepairer.toolbar;
    form().lblIERepair.click();
  }
  app::TForm1& form() { return machine.form(); }
  void Open() { form().sgbIERepairToolbar.click(); }
  void Delete() { form().sgbIERepairActionRepair.click(); }
  Lines Hidden() const { return Texts(page->clbToobarNoDisplay); }
  Lines Displayed() const { return Texts(page->clbToolbarDisplay); }
  Snapshot Take() const { return testing_support::TakeSnapshot(machine.registry); }

  TestMachine machine;
  ierepair::ToolbarPage* page = nullptr;
};

TEST_F(IEToolbar, AButtonIsDisplayedWhenDefaultVisibleReadsYesInAnyCase) {
  Start();
  Open();
  EXPECT_EQ(form().nbRight.activeName(), "snbToolbar");
  EXPECT_EQ(form().sgbIERepairActionRepair.caption(), "&Delete");
  EXPECT_TRUE(Hidden().empty());
  EXPECT_TRUE(Displayed().empty());

  Put({{"{01}", "Upper", "YES"},
       {"{02}", "Hidden", "No"},
       {"{03}", "Lower", "yes"},
       {"{04}", "No Value", std::nullopt},
       {"{05}", "Mixed", "yEs"},
       {"{06}", "Blank After", "yes "},
       {"{07}", std::nullopt, "Yes"},
       {"{08}", "", "Yes"},
       {"{09}", "Small No", "no"}});
  // Leaving the screen and coming back rereads the registry, which now holds the buttons written
  // after Start.
  form().sgbIERepairActionBack.click();
  form().lblIERepair.click();
  Open();
  // Only "yes" in any letter case counts as shown. "yes " with a trailing blank, "No", "no" and a
  // missing value all go to the hidden side. {07} (no text) and {08} (empty text) appear in
  // neither list.
  EXPECT_EQ(Displayed(), (Lines{"Upper", "Lower", "Mixed"}));
  EXPECT_EQ(Hidden(), (Lines{"Hidden", "No Value", "Blank After", "Small No"}));
  EXPECT_TRUE(machine.dialogs.boxes.empty());
}

TEST_F(IEToolbar, MovesSwitchEveryEntryWithTheMarkedTextInPlace) {
  Put({{"{01}", "Dup", "No"},
       {"{02}", "Dup", std::nullopt},
       {"{03}", "dup", "No"},
       {"{04}", std::nullopt, "No"},
       {"{05}", "Other", "Yes"}});
  Start();
  Open();
  // {04} has no text and is left out. "dup" stays a separate entry from "Dup", so text matching
  // respects letter case.
  ASSERT_EQ(Hidden(), (Lines{"Dup", "Dup", "dup"}));
  const Snapshot before = Take();

  // Marks only the second "Dup", yet both {01} and {02} get "Yes". {02} gains a value it did not
  // have, and "dup" is untouched.
  page->clbToobarNoDisplay.toggle(1);
  page->xpbToolbarAdd.click();
  Snapshot expected = before;
  for (const char* key : {"{01}", "{02}"}) {
    testing_support::ApplyChange(
        expected, {testing_support::RegistryChange::SetValue, HKLM, Below(kExtensionsKey, key),
                   "Default Visible", testing_support::DescribeString("Yes")});
  }
  EXPECT_EQ(Take(), expected);
  EXPECT_EQ(Hidden(), Lines{"dup"});
  EXPECT_EQ(Displayed(), (Lines{"Dup", "Dup", "Other"}));
  EXPECT_TRUE(NoneMarked(page->clbToolbarDisplay));

  page->clbToolbarDisplay.toggle(0);
  page->xpbToolbarDel.click();
  // Moving back writes "No" into both keys, so {02} now holds "No" instead of having no value.
  EXPECT_EQ(Visible(machine.registry, "{01}"), "No");
  EXPECT_EQ(Visible(machine.registry, "{02}"), "No");
  EXPECT_EQ(Visible(machine.registry, "{05}"), "Yes");
  EXPECT_EQ(Hidden(), (Lines{"Dup", "Dup", "dup"}));
  EXPECT_EQ(Displayed(), Lines{"Other"});
  EXPECT_TRUE(machine.dialogs.boxes.empty());
}

TEST_F(IEToolbar, DeleteRemovesEveryEntryWithAMarkedTextOnEitherSide) {
  Put({{"{01}", "Dup", "Yes"},
       {"{02}", "Dup", "No"},
       {"{03}", std::nullopt, "No"},
       {"{04}", "Keep", "No"},
       {"{05}", "Gone", "Yes"}});
  // A subkey under {01} checks that deletion removes the whole key tree, not just the values.
  machine.registry.PutString(HKLM, Below(kExtensionsKey, "{01}\\Sub"), "x", "y");
  Start();
  Open();
  ASSERT_EQ(Hidden(), (Lines{"Dup", "Keep"}));
  ASSERT_EQ(Displayed(), (Lines{"Dup", "Gone"}));

  const Snapshot before = Take();
  Delete();
  // Delete with nothing marked leaves the registry unchanged.
  EXPECT_EQ(Take(), before);

  page->clbToobarNoDisplay.toggle(0);
  page->clbToolbarDisplay.toggle(1);
  Delete();
  EXPECT_TRUE(machine.dialogs.boxes.empty());
  // {01} goes with {02} because the marked hidden "Dup" matches it by text, even though it is
  // displayed. {05} goes as the marked displayed entry. {03} has no text and {04} was not marked,
  // so both stay.
  EXPECT_EQ(machine.registry.SubKeyNames(HKLM, kExtensionsKey), (Lines{"{03}", "{04}"}));
  EXPECT_EQ(Hidden(), Lines{"Keep"});
  EXPECT_TRUE(Displayed().empty());
  // After the delete the right notebook still shows the toolbar page.
  EXPECT_EQ(form().nbRight.activeName(), "snbToolbar");
}

TEST_F(IEToolbar, DetailsShowTheExecOfTheFirstEntryWithTheText) {
  Put({{"{01}", "Dup", "No", "C:\\first.exe"},
       {"{02}", "Dup", "No", "C:\\second.exe"},
       {"{03}", "No Exec", "Yes"}});
  // A DWORD Exec on a displayed button, used for the error case at the end.
  machine.registry.PutDword(HKLM, Below(kExtensionsKey, "{04}"), "Exec", 1);
  machine.registry.PutString(HKLM, Below(kExtensionsKey, "{04}"), "ButtonText", "Bad Exec");
  machine.registry.PutString(HKLM, Below(kExtensionsKey, "{04}"), "Default Visible", "Yes");
  Start();
  Open();
  ASSERT_EQ(Displayed(), (Lines{"No Exec", "Bad Exec"}));

  // Index 1 is {02}, yet the label shows {01}'s Exec. The lookup goes by text and takes the first
  // key that matches.
  page->clbToobarNoDisplay.select(1);
  EXPECT_EQ(page->lblToolbarNameContent.caption(), "Dup");
  EXPECT_EQ(page->lblToolbarLocationContent.caption(), "C:\\first.exe");
  page->clbToolbarDisplay.select(0);
  EXPECT_EQ(page->lblToolbarNameContent.caption(), "No Exec");
  EXPECT_EQ(page->lblToolbarLocationContent.caption(), "");
  EXPECT_TRUE(machine.dialogs.boxes.empty());

  page->clbToolbarDisplay.select(1);
  // The labels keep "No Exec" from the previous selection instead of showing the bad entry.
  EXPECT_EQ(ErrorText(machine), "Invalid data type for 'Exec'");
  EXPECT_EQ(page->lblToolbarNameContent.caption(), "No Exec");
}

// The machine's registry as a user without the rights to change one root sees it: keys there
// open for reading, but not for creating, and none can be deleted.
class WriteProtectedRegistry : public testing_support::RegistryWrapper {
 public:
  WriteProtectedRegistry(platform::MemoryRegistry& inner, RegistryRoot root)
      : RegistryWrapper(inner), protected_(root) {}

  platform::OpenedKey OpenKey(RegistryRoot root, std::string_view path, bool create) override {
    // A create under the protected root fails with AccessDenied and a zero handle. Plain opens for
    // reading pass through.
    if (create && Refused(root)) return {platform::OpenStatus::AccessDenied, 0};
    return RegistryWrapper::OpenKey(root, path, create);
  }
  platform::OpenedKey OpenSubKey(platform::KeyHandle parent, std::string_view path,
                                 bool create) override {
    // The root is looked up from the parent handle, so creates through subkey handles are caught
    // too.
    if (create && Refused(PlaceOf(parent).root)) return {platform::OpenStatus::AccessDenied, 0};
    return RegistryWrapper::OpenSubKey(parent, path, create);
  }
  bool SetValue(platform::KeyHandle key, std::string_view name, std::uint32_t type,
                std::string_view data) override {
    // The short-circuit keeps a refused write away from the inner registry, and SetValue reports
    // false.
    return !Refused(PlaceOf(key).root) && RegistryWrapper::SetValue(key, name, type, data);
  }
  void DeleteValue(platform::KeyHandle key, std::string_view name) override {
    // DeleteValue returns nothing, so a refusal here is silent to the caller.
    if (!Refused(PlaceOf(key).root)) RegistryWrapper::DeleteValue(key, name);
  }
  bool DeleteKey(platform::KeyHandle parent, std::string_view path) override {
    return !Refused(PlaceOf(parent).root) && RegistryWrapper::DeleteKey(parent, path);
  }

  // Counts every refused call, including refused creates.
  int refusals = 0;

 private:
  // Counts each change refused under the protected root.
  bool Refused(RegistryRoot root) {
    // Calls under any other root pass through and are not counted.
    if (root != protected_) return false;
    ++refusals;
    return true;
  }

  RegistryRoot protected_;
};

TEST(IEToolbarWithoutRights, RefusedChangesUnderTheMachineRootAreSkippedWithoutAWord) {
  TestMachine machine;
  PutButton(machine.registry, {"{01}", "Hidden", "No"});
  PutButton(machine.registry, {"{02}", "Shown", "Yes"});
  WriteProtectedRegistry registry(machine.registry, HKLM);
  // The program gets the wrapper as its registry, while the machine's other parts are passed
  // unchanged. Because of this, the machine's own registry keeps the real data.
  app::Services services{
      registry,          machine.files,    machine.fileSystem, machine.fileOperations,
      machine.drives,    machine.clock,    machine.shell,      machine.system,
      machine.dde,       machine.pictures, machine.urlCache,   machine.urlHistory,
      machine.clipboard, machine.autostart};
  program::Program program(machine.application, services);
  app::TForm1& form = program.form1;
  ierepair::ToolbarPage& page = program.ieRepairer.toolbar;
  form.lblIERepair.click();
  form.sgbIERepairToolbar.click();
  // Taken from the inner registry, which the wrapper never lets change.
  const Snapshot before = testing_support::TakeSnapshot(machine.registry);

  page.clbToobarNoDisplay.toggle(0);
  page.xpbToolbarAdd.click();
  // The refused move leaves both lists as they were, so "Hidden" stays on the hidden side.
  EXPECT_GT(registry.refusals, 0);
  EXPECT_EQ(Texts(page.clbToobarNoDisplay), Lines{"Hidden"});
  EXPECT_EQ(Texts(page.clbToolbarDisplay), Lines{"Shown"});

  // Kept so the next check proves that the delete itself also hit a refusal.
  const int refusedMoves = registry.refusals;
  page.clbToolbarDisplay.toggle(0);
  form.sgbIERepairActionRepair.click();
  EXPECT_GT(registry.refusals, refusedMoves);
  EXPECT_EQ(Texts(page.clbToolbarDisplay), Lines{"Shown"});

  // Neither the move nor the delete reached the registry, and no dialog reported either one.
  EXPECT_EQ(testing_support::TakeSnapshot(machine.registry), before);
  EXPECT_TRUE(machine.dialogs.boxes.empty());
}

}  // namespace
