/*
 * Drives the System Repairer's OEM page on an in-memory TestMachine whose file store, picture
 * reader and dialogs are scripted. The fixture's Start launches the program and shows the repair
 * panel. Open shows the OEM page, which loads OEMInfo.ini and Oemlogo.bmp. Save and Clear act
 * through the form's buttons. page points into the running program, so it is valid only after
 * Start. Tests put files in place before Start, queue dialog answers before the click that uses
 * them, and then check both the page's controls and the bytes left in the files.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/test_machine.h"
#include "sysrepair/windows_bitmap.h"

namespace {

using testing_support::TestMachine;

constexpr char kInfo[] = "C:\\WINDOWS\\system32\\OEMInfo.ini";
constexpr char kLogo[] = "C:\\WINDOWS\\system32\\Oemlogo.bmp";
constexpr char kChosen[] = "C:\\Pictures\\acme.png";

// Two images of different sizes, so a check can tell the loaded logo from a picture the user
// chose.
const ui::Image kLogoImage{2, 2, {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF}};
const ui::Image kChosenImage{3, 1, {0xFF112233, 0xFF445566, 0xFF778899}};

using Lines = std::vector<std::string>;

class SysOEMPage : public ::testing::Test {
 protected:
  void SetUp() override {
    // The logo is a file of the folder and a picture the picture reader knows.
    machine.pictures.Put(kLogo, kLogoImage);
    // No file is put at kChosen, so choosing it succeeds through the picture reader's entry alone.
    machine.pictures.Put(kChosen, kChosenImage);
  }

  // page is taken only after start, since the OEM page belongs to the program that start creates.
  // The lblSysRepair click shows the repair panel that holds the OEM buttons.
  void Start() {
    machine.start();
    page = &machine.program().systemRepairer.oem;
    form().lblSysRepair.click();
  }
  app::TForm1& form() { return machine.form(); }
  void Open() { form().sgbSysRepairOEM.click(); }
  void Save() { form().sgbSysRepairActionSave.click(); }
  void Clear() { form().sgbSysRepairActionClear.click(); }
  // A nullopt answer makes the picture dialog return as cancelled.
  void ChoosePicture(std::optional<std::string> path) {
    machine.dialogs.pictures.push_back(std::move(path));
    page->xpbBrowse.click();
  }
  // The store gets real bitmap bytes, while what the page shows for this path comes from the
  // picture reader entry made in SetUp.
  void PutLogoFile() { machine.files.Put(kLogo, sysrepair::EncodeWindowsBitmap(kLogoImage)); }

  bool PageIsEmpty() const {
    return page->edtOEMCompany.text().empty() && page->edtOEMModel.text().empty() &&
           page->mmoOEMSupportInfo.lines().empty() && page->imgOEMPicture.image().empty();
  }
  // Reports a count such as "(0 errors)" instead of indexing, so a missing or extra error fails
  // the comparison readably.
  std::string ErrorText() const {
    auto errors = machine.dialogs.errors();
    return errors.size() == 1 ? errors[0].text : "(" + std::to_string(errors.size()) + " errors)";
  }

  TestMachine machine;
  sysrepair::OEMPage* page = nullptr;
};

// Zeta comes before Alpha in the result, so the support lines follow the file's order and any key
// name in the section counts, not only LineN. Four entries give three lines here.
TEST_F(SysOEMPage, OpeningLoadsTheLogoAndTheSupportKeysInFileOrder) {
  PutLogoFile();
  machine.files.Put(kInfo,
                    "[General]\r\nManufacturer=Acme\r\nModel=X1\r\n"
                    "[Support Information]\r\nZeta=Call us\r\n\r\nAlpha=\r\nHotline=555-0100\r\n");
  Start();
  Open();
  // Opening switches three notebooks at once: both right-hand ones to snbOEM and the left one to
  // the repair page.
  EXPECT_EQ(form().nbRight.activeName(), "snbOEM");
  EXPECT_EQ(form().nbLeft.activeName(), "snbSysRepair");
  EXPECT_EQ(form().nbSysRepairAction.activeName(), "snbOEM");
  EXPECT_EQ(page->edtOEMCompany.text(), "Acme");
  EXPECT_EQ(page->edtOEMModel.text(), "X1");
  EXPECT_EQ(page->mmoOEMSupportInfo.lines(), (Lines{"Call us", "", "555-0100"}));
  EXPECT_EQ(page->imgOEMPicture.image(), kLogoImage);
  EXPECT_TRUE(machine.dialogs.boxes.empty());
}

TEST_F(SysOEMPage, WithoutFilesTheBoxesEmptyButThePictureStays) {
  Start();
  Open();
  ChoosePicture(kChosen);
  page->edtOEMCompany.type("typed, not saved");
  // Back leaves the page without saving, so the typed company name must not reach any file.
  form().sgbSysRepairActionBack.click();
  EXPECT_EQ(form().nbRight.activeName(), "snbDefault");
  Open();
  EXPECT_EQ(page->edtOEMCompany.text(), "");
  // With no files present the text boxes are emptied on reopening, but the picture chosen earlier
  // is left in the box.
  EXPECT_EQ(page->imgOEMPicture.image(), kChosenImage);
  EXPECT_FALSE(machine.files.FileExists(kInfo));
  EXPECT_FALSE(machine.files.FileExists(kLogo));
}

// Save drops every key of the support section, whatever its name, and writes Line1, Line2 and so
// on from the memo. The company is written with its spaces kept.
TEST_F(SysOEMPage, SaveWritesTheTextsAsTypedAndReplacesEverySupportKey) {
  struct Case {
    const char* name;
    std::optional<std::string> before;
    const char* support;
    std::string after;
  };
  const Case kCases[] = {
      {"over Line3 and a key of another name",
       "[General]\r\nManufacturer=Old Co\r\nModel=M1\r\n\r\n"
       "[Support Information]\r\nLine3=old three\r\nHotline=555\r\n",
       "first\r\nsecond",
       "[General]\r\nManufacturer= New Co \r\nModel=X2\r\n\r\n"
       "[Support Information]\r\nLine1=first\r\nLine2=second\r\n"},
      {"a new file, empty lines included", std::nullopt, "a\r\n\r\nb\r\n",
       "[General]\r\nManufacturer= New Co \r\nModel=X2\r\n"
       "[Support Information]\r\nLine1=a\r\nLine2=\r\nLine3=b\r\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case starts from its own file state and starts the program again, so nothing typed or
    // saved in the previous case carries over.
    machine.files.Remove(kInfo);
    if (c.before) machine.files.Put(kInfo, *c.before);
    Start();
    Open();
    page->edtOEMCompany.type(" New Co ");
    page->edtOEMModel.type("X2");
    page->mmoOEMSupportInfo.type(c.support);
    Save();
    EXPECT_TRUE(machine.dialogs.boxes.empty());
    EXPECT_EQ(machine.files.Get(kInfo), c.after);
    // No picture shown: no logo file.
    EXPECT_FALSE(machine.files.FileExists(kLogo));
  }
}

// Save encodes whatever image the box shows, so the file must equal EncodeWindowsBitmap of the
// chosen picture, not the chosen file's own bytes.
TEST_F(SysOEMPage, SaveWritesThePictureShownAsAWindowsBitmap) {
  Start();
  Open();
  ChoosePicture(kChosen);
  EXPECT_EQ(page->imgOEMPicture.image(), kChosenImage);
  Save();
  EXPECT_EQ(machine.files.Get(kLogo), sysrepair::EncodeWindowsBitmap(kChosenImage));
  // It replaces an older logo too.
  PutLogoFile();
  ChoosePicture(kChosen);
  Save();
  EXPECT_EQ(machine.files.Get(kLogo), sysrepair::EncodeWindowsBitmap(kChosenImage));
}

// Neither a cancelled dialog nor an unreadable file may replace the logo already shown. The
// unreadable one also raises exactly one error.
TEST_F(SysOEMPage, LoadPictureKeepsThePictureWhenCancelledOrUnreadable) {
  PutLogoFile();
  Start();
  Open();
  ChoosePicture(std::nullopt);
  EXPECT_EQ(page->imgOEMPicture.image(), kLogoImage);
  ChoosePicture("C:\\Pictures\\notes.txt");
  EXPECT_EQ(ErrorText(), "Bitmap image is not valid");
  EXPECT_EQ(page->imgOEMPicture.image(), kLogoImage);
}

TEST_F(SysOEMPage, DeletePictureThenSaveDeletesTheLogoFile) {
  PutLogoFile();
  machine.files.Put(kInfo, "[General]\r\nManufacturer=Acme\r\n");
  Start();
  Open();
  page->xpbOEMDelPic.click();
  EXPECT_TRUE(page->imgOEMPicture.image().empty());
  EXPECT_TRUE(machine.files.FileExists(kLogo));  // Delete Picture alone changes no file
  // Only Save acts on the emptied box, by deleting the logo file.
  Save();
  EXPECT_FALSE(machine.files.FileExists(kLogo));
  EXPECT_TRUE(machine.dialogs.boxes.empty());
}

// Reset only empties the page's controls. Both files keep their bytes and the logo file stays.
TEST_F(SysOEMPage, ResetEmptiesThePageAndLeavesTheFiles) {
  PutLogoFile();
  const std::string info = "[General]\r\nManufacturer=Acme\r\n[Support Information]\r\nLine1=x\r\n";
  machine.files.Put(kInfo, info);
  Start();
  Open();
  form().sgbSysRepairActionReset.click();
  EXPECT_TRUE(PageIsEmpty());
  EXPECT_EQ(machine.files.Get(kInfo), info);
  EXPECT_TRUE(machine.files.FileExists(kLogo));
}

TEST_F(SysOEMPage, ClearAsksThenDeletesBothFilesAndEmptiesThePage) {
  PutLogoFile();
  const std::string info = "[General]\r\nManufacturer=Acme\r\n";
  machine.files.Put(kInfo, info);
  Start();
  Open();

  // The first answer is No, so nothing may change: the files, the company text and the picture all
  // stay as loaded.
  machine.dialogs.answers = {ui::IDNO};
  Clear();
  ASSERT_EQ(machine.dialogs.boxes.size(), 1u);
  EXPECT_EQ(machine.dialogs.boxes[0].text, "Are you sure you want to clear OEM Info");
  EXPECT_EQ(machine.dialogs.boxes[0].caption, "OEM Info");
  EXPECT_EQ(machine.dialogs.boxes[0].flags, 0x24u);
  EXPECT_EQ(machine.files.Get(kInfo), info);
  EXPECT_TRUE(machine.files.FileExists(kLogo));
  EXPECT_EQ(page->edtOEMCompany.text(), "Acme");
  EXPECT_EQ(page->imgOEMPicture.image(), kLogoImage);

  // With Yes, both files are deleted and the page is emptied. A second Clear finds nothing to
  // delete and still raises no error.
  machine.dialogs.answers = {ui::IDYES};
  Clear();
  EXPECT_FALSE(machine.files.FileExists(kInfo));
  EXPECT_FALSE(machine.files.FileExists(kLogo));
  EXPECT_TRUE(PageIsEmpty());
  // Clearing again, with nothing left to delete, is no error.
  Clear();
  EXPECT_TRUE(machine.dialogs.errors().empty());
}

// Save writes the logo before the information file. When the logo cannot be created, the
// information file keeps its old text even though the company was changed.
TEST_F(SysOEMPage, SaveStopsAtTheFirstFileThatCannotBeWritten) {
  const std::string info = "[General]\r\nManufacturer=Acme\r\n";
  {
    SCOPED_TRACE("logo");
    machine.files.Put(kInfo, info);
    machine.files.SetReadOnly(kLogo, true);
    Start();
    Open();
    ChoosePicture(kChosen);
    page->edtOEMCompany.type("Other");
    Save();
    EXPECT_EQ(ErrorText(),
              "Cannot create file \"C:\\WINDOWS\\system32\\Oemlogo.bmp\". Access is denied.");
    EXPECT_EQ(machine.files.Get(kInfo), info);
    machine.files.SetReadOnly(kLogo, false);
  }
  {
    SCOPED_TRACE("information file");
    // The logo is writable again, so this Save writes it and then fails on the read-only
    // information file. The error names the Oeminfo.ini spelling the save uses.
    machine.dialogs.boxes.clear();
    machine.files.SetReadOnly(kInfo, true);
    Save();
    EXPECT_EQ(ErrorText(), "Unable to write to C:\\WINDOWS\\system32\\Oeminfo.ini");
    EXPECT_EQ(machine.files.Get(kInfo), info);
    // The logo step before it stays done.
    EXPECT_EQ(machine.files.Get(kLogo), sysrepair::EncodeWindowsBitmap(kChosenImage));
  }
}

// A file that stays after its deletion must not look deleted.
TEST_F(SysOEMPage, LogoThatCannotBeDeletedIsReported) {
  PutLogoFile();
  const std::string info = "[General]\r\nManufacturer=Acme\r\n";
  machine.files.Put(kInfo, info);
  machine.files.SetReadOnly(kLogo, true);
  Start();
  Open();
  page->xpbOEMDelPic.click();
  Save();
  EXPECT_EQ(ErrorText(),
            "Cannot delete file \"C:\\WINDOWS\\system32\\Oemlogo.bmp\". Access is denied.");
  EXPECT_TRUE(machine.files.FileExists(kLogo));

  machine.dialogs.boxes.clear();
  machine.dialogs.answers = {ui::IDYES};
  page->edtOEMCompany.type("Still here");
  Clear();
  EXPECT_EQ(ErrorText(),
            "Cannot delete file \"C:\\WINDOWS\\system32\\Oemlogo.bmp\". Access is denied.");
  EXPECT_TRUE(machine.files.FileExists(kLogo));
  EXPECT_EQ(page->edtOEMCompany.text(), "Still here");
}

// A logo file the picture reader cannot read: the information still loads, and Save leaves that
// file as it is, so a Save neither wipes the information file nor the logo.
TEST_F(SysOEMPage, UnreadableLogoStillLoadsTheInformationAndIsKept) {
  machine.files.Put(kLogo, "not a picture");
  // Replacing the picture reader drops the entries SetUp made, so the logo's bytes are unreadable
  // to it.
  machine.pictures = {};
  machine.files.Put(kInfo,
                    "[General]\r\nManufacturer=Acme\r\nModel=X1\r\n"
                    "[Support Information]\r\nLine1=Call us\r\n");
  Start();
  Open();
  EXPECT_EQ(ErrorText(), "Bitmap image is not valid");
  EXPECT_EQ(page->edtOEMCompany.text(), "Acme");
  EXPECT_EQ(page->mmoOEMSupportInfo.lines(), (Lines{"Call us"}));
  EXPECT_TRUE(page->imgOEMPicture.image().empty());

  page->edtOEMModel.type("X2");
  // The box is empty because loading failed, not because the user deleted the picture, so Save
  // leaves the logo bytes untouched while still writing the new model.
  Save();
  EXPECT_EQ(machine.files.Get(kLogo), "not a picture");
  EXPECT_EQ(machine.files.Get(kInfo),
            "[General]\r\nManufacturer=Acme\r\nModel=X2\r\n"
            "[Support Information]\r\nLine1=Call us\r\n");

  // Once the user says what the logo should be, Save acts on it.
  page->xpbOEMDelPic.click();
  Save();
  EXPECT_FALSE(machine.files.FileExists(kLogo));
}

// A picture chosen earlier and not saved must not stay in the box over an unreadable logo: the
// page would show a picture that Save does not write. Once the user chooses again, Save follows.
TEST_F(SysOEMPage, UnreadableLogoEmptiesTheBoxUntilTheUserChoosesAPicture) {
  // Only kChosen is known to the new reader, so the logo put at kLogo later cannot be read.
  machine.pictures = {};
  machine.pictures.Put(kChosen, kChosenImage);
  Start();
  Open();
  ChoosePicture(kChosen);
  form().sgbSysRepairActionBack.click();
  machine.files.Put(kLogo, "not a picture");
  Open();
  EXPECT_EQ(ErrorText(), "Bitmap image is not valid");
  EXPECT_TRUE(page->imgOEMPicture.image().empty());
  Save();
  // The empty box after the failed load must not turn into a delete, so the unreadable logo stays
  // byte for byte until a picture is chosen again.
  EXPECT_EQ(machine.files.Get(kLogo), "not a picture");

  ChoosePicture(kChosen);
  Save();
  EXPECT_EQ(machine.files.Get(kLogo), sysrepair::EncodeWindowsBitmap(kChosenImage));
}

}  // namespace
