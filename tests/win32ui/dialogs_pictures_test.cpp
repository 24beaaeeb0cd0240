// First: the program's headers go before the Windows headers (see win32ui/windows_api.h).
#include "win32ui_testing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/error.h"
#include "win32ui/display_text.h"
#include "win32ui/win32_dialogs.h"
#include "win32ui/win32_pictures.h"

namespace {

// A folder of the test's own under the temporary folder, removed with what it holds.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    char base[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, base);
    path_ = std::string(base) + "win32ui-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(path_.c_str(), nullptr);
  }
  ~TemporaryFolder() {
    for (const std::string& file : files_) DeleteFileA(file.c_str());
    RemoveDirectoryA(path_.c_str());
  }
  std::string write(const std::string& name, const std::vector<char>& bytes) {
    const std::string file = path_ + "\\" + name;
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    files_.push_back(file);
    return file;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::vector<std::string> files_;
};

void Put(std::vector<char>& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A 24-bit bitmap file, 2 by 2: red and green over blue and white.
std::vector<char> TwoByTwoBitmap() {
  std::vector<char> bytes = {'B', 'M'};
  Put(bytes, 14 + 40 + 16, 4);
  Put(bytes, 0, 4);
  Put(bytes, 14 + 40, 4);
  Put(bytes, 40, 4);
  Put(bytes, 2, 4);
  Put(bytes, 2, 4);
  Put(bytes, 1, 2);
  Put(bytes, 24, 2);
  for (int i = 0; i < 6; ++i) Put(bytes, 0, 4);
  // Rows from the bottom, each pixel's bytes blue, green, red, each row padded to four bytes.
  const char rows[] = {'\xff', 0, 0,      '\xff', '\xff', '\xff', 0, 0,
                       0,      0, '\xff', 0,      '\xff', 0,      0, 0};
  bytes.insert(bytes.end(), std::begin(rows), std::end(rows));
  return bytes;
}

TEST(Win32PicturesTest, ReadsABitmapAndNamesWhatItCannotRead) {
  TemporaryFolder folder;
  win32ui::Win32Pictures pictures;
  const ui::Image image = pictures.Load(folder.write("logo.bmp", TwoByTwoBitmap()));
  ASSERT_EQ(image.width, 2);
  ASSERT_EQ(image.height, 2);
  EXPECT_EQ(image.pixels,
            (std::vector<std::uint32_t>{0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu}));

  const std::string text = folder.write("notes.bmp", {'n', 'o', 't', ' ', 'a', ' ', 'p'});
  try {
    pictures.Load(text);
    FAIL() << "a text read as a picture";
  } catch (const platform::Error& error) {
    EXPECT_NE(std::string(error.what()).find("Cannot read the picture \"" + text + "\""),
              std::string::npos)
        << error.what();
  }
  EXPECT_THROW(pictures.Load(folder.path() + "\\missing.bmp"), platform::Error);
}

// Answers the first box of a caption that comes up, from another thread, as a user would.
class BoxAnswer {
 public:
  BoxAnswer(std::string caption, std::function<void(HWND)> answer)
      : thread_([this, caption = std::move(caption), answer = std::move(answer)] {
          const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
          while (std::chrono::steady_clock::now() < until) {
            // Once it shows, the box is made and set up.
            HWND box = FindWindowA("#32770", caption.c_str());
            if (box && IsWindowVisible(box)) {
              shown = true;
              answer(box);
              return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
        }) {}
  ~BoxAnswer() { thread_.join(); }

  std::atomic<bool> shown = false;

 private:
  std::thread thread_;
};

std::string BoxText(HWND box) {
  // The message's text is the static control of the box with the most text.
  std::string longest;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char name[16] = {};
    GetClassNameA(child, name, sizeof(name));
    const std::string text = win32ui::WindowText(child);
    if (std::string(name) == "Static" && text.size() > longest.size()) longest = text;
  }
  return longest;
}

TEST(Win32DialogsTest, AMessageBoxShowsTheProgramsTextAndFlagsAndGivesTheAnswer) {
  win32ui::Win32Dialogs dialogs;
  std::string text;
  std::vector<std::string> buttons;
  int answer = 0;
  {
    BoxAnswer user("Confirm", [&](HWND box) {
      text = BoxText(box);
      for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[16] = {};
        GetClassNameA(child, name, sizeof(name));
        if (std::string(name) == "Button" && IsWindowVisible(child)) {
          buttons.push_back(win32ui::WindowText(child));
        }
      }
      PostMessageA(box, WM_COMMAND, IDNO, 0);
    });
    answer =
        dialogs.MessageBox("Are you sure?\rIt cannot be undone.", "Confirm", ui::kConfirmFlags);
  }
  EXPECT_EQ(answer, IDNO);
  EXPECT_EQ(text, "Are you sure?\r\nIt cannot be undone.");
  // The program's flags: Yes and No (the box kept on top is the system's to do; Wine does not).
  EXPECT_EQ(buttons, (std::vector<std::string>{"&Yes", "&No"}));
}

TEST(Win32DialogsTest, TheInputBoxGivesTheTypedTextOrNothingWhenCancelled) {
  win32ui::Win32Dialogs dialogs;
  std::optional<std::string> typed;
  {
    BoxAnswer user("Add a file type", [](HWND box) {
      HWND field = FindWindowExA(box, nullptr, "Edit", nullptr);
      SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("*.log"));
      PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
    typed = dialogs.InputBox("Add a file type", "Type the mask of the files:", "*.tmp");
  }
  EXPECT_EQ(typed, std::optional<std::string>("*.log"));
  std::optional<std::string> cancelled = std::string("not asked");
  {
    BoxAnswer user("Add a file type", [](HWND box) { PostMessageA(box, WM_COMMAND, IDCANCEL, 0); });
    cancelled = dialogs.InputBox("Add a file type", "Type the mask of the files:", "*.tmp");
  }
  EXPECT_EQ(cancelled, std::nullopt);
}

TEST(Win32DialogsTest, ThePictureDialogGivesTheChosenFilesPathWithItsNameAsTheProgramSpellsIt) {
  TemporaryFolder folder;
  // A name beyond ASCII comes back in the program's UTF-8, as the process's code page is.
  const std::string picture = folder.write("logo \xC3\xA9t\xC3\xA9.bmp", TwoByTwoBitmap());
  win32ui::Win32Dialogs dialogs;
  std::optional<std::string> chosen;
  {
    BoxAnswer user("Load the logo", [&](HWND box) {
      // The file name box of the system's dialog (cmb13).
      SetDlgItemTextA(box, 0x47c, picture.c_str());
      PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
    chosen = dialogs.OpenPicture("Load the logo");
  }
  EXPECT_EQ(chosen, std::optional<std::string>(picture));
}

}  // namespace
