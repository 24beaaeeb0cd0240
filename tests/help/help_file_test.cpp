/*
 * Checks the built help against its sources with chm_lib. The compiled .chm beside the program
 * must hold every source page unchanged, together with a contents file that names each page and an
 * index, and a help/ folder beside it must hold the same pages. A second test starts the program
 * and checks that each tool's help page contains the text of every option the program shows, after
 * runs of blanks on both sides are made single.
 */
#include <chm_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/option_catalogue.h"
#include "history/history_catalogue.h"
#include "ierepair/ie_catalogue.h"
#include "support/temporary_folder.h"
#include "support/test_machine.h"
#include "sysrepair/sys_catalogue.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadUnixFile;

// Lets unique_ptr close a help file with chm_close when the handle leaves scope, including on
// early ASSERT returns.
struct ChmClose {
  void operator()(chmFile* file) const { chm_close(file); }
};
using ChmHandle = std::unique_ptr<chmFile, ChmClose>;

// Enumeration callback for chm_enumerate: names is the std::set passed as context, every unit's
// path is added to it, and enumeration always continues.
int Collect(chmFile*, chmUnitInfo* unit, void* names) {
  static_cast<std::set<std::string>*>(names)->insert(unit->path);
  return CHM_ENUMERATOR_CONTINUE;
}

// The bytes of one file inside the help file; nullopt when it holds none by that name.
std::optional<std::string> Object(chmFile* file, const std::string& path) {
  chmUnitInfo unit{};
  // A name the help file does not hold fails to resolve and yields nullopt before any buffer is
  // made.
  if (chm_resolve_object(file, path.c_str(), &unit) != CHM_RESOLVE_SUCCESS) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(unit.length), '\0');
  const LONGINT64 got = chm_retrieve_object(
      file, &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0, unit.length);
  // A short read also yields nullopt, so a truncated object never compares equal to a page.
  if (got != static_cast<LONGINT64>(unit.length)) return std::nullopt;
  return bytes;
}

// The help's pages as written: every .html and .css file of the help folder.
std::vector<std::string> PageNames() {
  std::vector<std::string> names;
  // directory_iterator does not descend, so only pages at the top of the help source folder count;
  // sorting gives a fixed order for failure messages.
  for (const fs::directory_entry& entry : fs::directory_iterator(SPARVANE_HELP_SOURCE)) {
    const std::string extension = entry.path().extension().string();
    if (extension == ".html" || extension == ".css") {
      names.push_back(entry.path().filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The compiled help beside the program holds every page byte for byte, its contents and its
// index, and the contents lead to every page; the pages themselves lie beside it in help/.
TEST(HelpFile, HoldsEveryPageWithItsContentsAndIndexAndThePagesLieBesideIt) {
  const std::string helpFile = std::string(SPARVANE_BUILD_FOLDER) + "/sparvane.chm";
  ASSERT_TRUE(fs::exists(helpFile)) << helpFile << " was not built: chmcmd (fp-utils) missing?";
  ChmHandle file(chm_open(helpFile.c_str()));
  ASSERT_TRUE(file) << "not a help file: " << helpFile;
  std::set<std::string> inside;
  chm_enumerate(file.get(), CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, Collect, &inside);

  const std::vector<std::string> pages = PageNames();
  for (const char* page :
       {"index.html", "ie_repairer.html", "system_repairer.html", "history_cleaner.html",
        "disk_cleaner.html", "empty_folder_finder.html", "one_click.html", "settings.html"}) {
    EXPECT_NE(std::find(pages.begin(), pages.end(), page), pages.end()) << page;
  }
  // A missing contents file reads as empty, which the next check turns into a failure instead of
  // an exception from value().
  const std::string contents = Object(file.get(), "/sparvane.hhc").value_or("");
  EXPECT_FALSE(contents.empty());
  EXPECT_TRUE(inside.count("/sparvane.hhk"));
  for (const std::string& name : pages) {
    const std::string written = ReadUnixFile(std::string(SPARVANE_HELP_SOURCE) + "/" + name);
    EXPECT_EQ(Object(file.get(), "/" + name), written) << name;
    EXPECT_EQ(ReadUnixFile(std::string(SPARVANE_BUILD_FOLDER) + "/help/" + name), written) << name;
    if (name.ends_with(".html")) {
      // Every HTML page must be named in the contents as value="page.html"; stylesheets are only
      // checked byte for byte.
      EXPECT_NE(contents.find("value=\"" + name + "\""), std::string::npos) << name;
    }
  }
}

// A page's text with every run of blanks and line ends made one blank.
std::string PageText(const std::string& name) {
  std::string text;
  for (char c : ReadUnixFile(std::string(SPARVANE_HELP_SOURCE) + "/" + name)) {
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    // Skipping a blank at the start or after another blank turns "a \n\t b" into "a b"; a single
    // trailing blank can remain.
    if (blank && (text.empty() || text.back() == ' ')) continue;
    text += blank ? ' ' : c;
  }
  return text;
}

// Makes each run of spaces in a caption one space and drops trailing ones, so "Clean  temp files "
// becomes "Clean temp files"; only spaces are touched.
std::string Collapsed(const std::string& caption) {
  std::string text;
  for (char c : caption) {
    if (c == ' ' && (text.empty() || text.back() == ' ')) continue;
    text += c;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Each tool's page tells what every one of its options does, by the option's own text.
TEST(HelpPages, EachPageNamesEveryOptionOfItsTool) {
  testing_support::TestMachine machine;
  app::TForm1& form = machine.start().form1;
  struct Page {
    const char* name;
    std::vector<std::string> options;
  };
  // Keeps the item text of each option, in catalogue order.
  auto texts = [](app::OptionCatalogue catalogue) {
    std::vector<std::string> items;
    for (const app::QuickStartOption& option : catalogue) items.emplace_back(option.item);
    return items;
  };
  std::vector<std::string> oneClick;
  for (const auto& item : form.clbOneClick.items()) oneClick.push_back(item.text);
  const Page kPages[] = {
      {"ie_repairer.html", texts(ierepair::IEOptionCatalogue())},
      {"system_repairer.html", texts(sysrepair::SystemOptionCatalogue())},
      {"history_cleaner.html", texts(history::HistoryOptionCatalogue())},
      {"one_click.html", oneClick},
      {"settings.html",
       {form.chkAutoLoad.caption(), form.chkMinimize.caption(), form.chkExeOnStart.caption(),
        form.chkExeOnWCShut.caption()}},
  };
  for (const Page& page : kPages) {
    // An empty option list would let the page pass unchecked, so each list must have at least one
    // entry.
    ASSERT_FALSE(page.options.empty()) << page.name;
    const std::string text = PageText(page.name);
    for (const std::string& option : page.options) {
      // The search runs on the raw page, so each option's text must appear there unbroken by
      // markup once blanks are collapsed.
      EXPECT_NE(text.find(Collapsed(option)), std::string::npos) << page.name << ": " << option;
    }
  }
}

}  // namespace
