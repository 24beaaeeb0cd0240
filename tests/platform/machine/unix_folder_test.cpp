/*
 * Exercises UnixFolder, which presents a Unix directory with Windows rules. Attributes come from
 * the permission bits, a leading dot and the user.DOSATTRIB extended attribute. Names are exact
 * but can also be looked up without regard to case, names Windows cannot spell are shown as
 * mangled short names, and symbolic links are never entered. Each test builds entries in a
 * TemporaryFolder with plain POSIX or std::filesystem calls, opens a UnixFolder on it, and checks
 * both what the folder reports and what landed on disk. DosAttrib reads the stored attribute
 * directly, so a written value is checked apart from the folder's own parsing. The last tests
 * change the tree behind an open folder to show that an opened handle stays on the directory it
 * opened.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>

#include <filesystem>
#include <map>

#include "platform/machine/unix_folder.h"
#include "platform/text.h"
#include "support/temporary_folder.h"

namespace {

using namespace platform;
using testing_support::ReadUnixFile;
using testing_support::TemporaryFolder;
using testing_support::WriteUnixFile;

// Reads the raw attribute without following a final symbolic link, since lgetxattr acts on the
// link itself. Any failure yields an empty string, whether no attribute is stored or the value is
// longer than the 64-byte buffer, so the tests use "" to mean nothing is stored.
std::string DosAttrib(const std::string& path) {
  char value[64];
  ssize_t length = ::lgetxattr(path.c_str(), "user.DOSATTRIB", value, sizeof value);
  return length < 0 ? "" : std::string(value, static_cast<std::size_t>(length));
}

// A file or folder, with the DOS attribute stored as given (none when empty).
void MakeEntry(const std::string& path, bool folder, const std::string& stored) {
  if (folder) {
    std::filesystem::create_directory(path);
  } else {
    WriteUnixFile(path, "");
  }
  if (!stored.empty()) {
    // ASSERT_EQ inside a void helper only returns from the helper; the calling test goes on, but
    // the failure is still recorded.
    ASSERT_EQ(::lsetxattr(path.c_str(), "user.DOSATTRIB", stored.data(), stored.size(), 0), 0);
  }
}

TEST(UnixFolder, AttributesMapOntoPermissionsNamesAndTheDosAttribute) {
  TemporaryFolder temp;
  WriteUnixFile(temp.path() + "/plain.txt", "abc");
  WriteUnixFile(temp.path() + "/.profile", "");
  std::filesystem::create_directory(temp.path() + "/Sub");
  auto folder = UnixFolder::Open(temp.path());
  ASSERT_TRUE(folder);

  // With no stored attribute a file shows ARCHIVE, and a leading dot adds HIDDEN. A directory
  // shows only DIRECTORY, and a missing name gives no value rather than zero.
  EXPECT_EQ(folder->Attributes("plain.txt"), FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(folder->Attributes(".profile"), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(folder->Attributes("Sub"), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_FALSE(folder->Attributes("missing").has_value());

  // Read-only is the owner's write permission; hidden and system go to the extended attribute.
  ASSERT_TRUE(folder->SetAttributes(
      "plain.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN));
  struct stat info {};
  ::stat((temp.path() + "/plain.txt").c_str(), &info);
  // 0222 covers the write bits of owner, group and others, so setting READONLY must clear all
  // three.
  EXPECT_EQ(info.st_mode & 0222, 0u);
  // READONLY lives in the mode bits, so only HIDDEN (0x2) and SYSTEM (0x4) reach the attribute:
  // 0x2 | 0x4 = 0x6, written in lowercase hex with a 0x prefix. ARCHIVE was not asked for, so no
  // 0x20 is stored.
  EXPECT_EQ(DosAttrib(temp.path() + "/plain.txt"), "0x6");
  EXPECT_EQ(folder->Attributes("plain.txt"),
            FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  EXPECT_FALSE(folder->DeleteFile("plain.txt"));  // read-only files stay, as on Windows

  // What a file shows without the attribute leaves none behind.
  ASSERT_TRUE(folder->SetAttributes("plain.txt", FILE_ATTRIBUTE_ARCHIVE));
  ::stat((temp.path() + "/plain.txt").c_str(), &info);
  // Dropping READONLY restores the owner's write bit.
  EXPECT_NE(info.st_mode & S_IWUSR, 0u);
  // ARCHIVE alone is what a plain file shows with no attribute, so the attribute is removed rather
  // than rewritten as 0x20.
  EXPECT_EQ(DosAttrib(temp.path() + "/plain.txt"), "");
  EXPECT_EQ(folder->Attributes("plain.txt"), FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_TRUE(folder->DeleteFile("plain.txt"));
}

TEST(UnixFolder, TheDosAttributeDecidesHiddenSystemAndArchiveWhereItIsPresent) {
  struct Case {
    const char* name;
    bool folder;
    std::string stored;  // empty: no attribute
    std::uint32_t shown;
  };
  // Where a readable attribute is stored it replaces the defaults: "0x0" shows no ARCHIVE, and
  // "0x2" shows HIDDEN without it. Only the text before a NUL is read, so the longer stored value
  // still gives 0x24, SYSTEM | ARCHIVE. A value without the 0x prefix, such as "22", is ignored
  // and the default ARCHIVE returns. A leading dot adds HIDDEN even over "0x0". A folder shows
  // ARCHIVE only when its stored value has 0x20, so "0x10" and no attribute both show just
  // DIRECTORY.
  const Case kCases[] = {
      {"plain.txt", false, "", FILE_ATTRIBUTE_ARCHIVE},
      {"archived.txt", false, "0x20", FILE_ATTRIBUTE_ARCHIVE},
      {"cleared.txt", false, "0x0", 0},
      {"hidden.txt", false, "0x2", FILE_ATTRIBUTE_HIDDEN},
      {"samba.txt", false, std::string("0x24\0\x04\x00\x04", 9),
       FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE},
      {"unreadable.txt", false, "22", FILE_ATTRIBUTE_ARCHIVE},
      {".dotted", false, "0x0", FILE_ATTRIBUTE_HIDDEN},
      {"Folder", true, "", FILE_ATTRIBUTE_DIRECTORY},
      {"Samba folder", true, "0x10", FILE_ATTRIBUTE_DIRECTORY},
      {"Archived folder", true, "0x30", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE},
  };
  TemporaryFolder temp;
  for (const Case& c : kCases) {
    MakeEntry(temp.path() + "/" + c.name, c.folder, c.stored);
  }
  auto folder = UnixFolder::Open(temp.path());
  // shown is compared as an optional, so an entry the folder cannot read fails its case instead of
  // comparing as zero.
  for (const Case& c : kCases) EXPECT_EQ(folder->Attributes(c.name), c.shown) << c.name;
}

// Setting attributes writes the attribute only when what the entry shows changes, so that a file
// whose attributes are only cleared on its way to deletion keeps nothing it never had.
TEST(UnixFolder, SettingAttributesWritesTheDosAttributeOnlyWhenTheBitsChange) {
  struct Case {
    const char* name;
    bool folder;
    std::string before;  // empty: no attribute
    std::uint32_t set;
    std::string after;
  };
  // The text before the NUL parses as 0x2. The whole value, trailing bytes included, must come
  // back unchanged, because the shown bits stay HIDDEN.
  const std::string samba("0x2\0\x04\x00\x04", 8);
  // A plain file shows ARCHIVE by default, so asking for HIDDEN | ARCHIVE stores 0x2 | 0x20 =
  // "0x22", and asking for 0 stores "0x0" to drop the default ARCHIVE. READONLY goes to the mode
  // bits and stores nothing. A leading dot shows HIDDEN even over "0x0", so asking .dotted for
  // ARCHIVE alone writes nothing. A folder's stored value leaves out the directory bit, giving
  // "0x2".
  const Case kCases[] = {
      {"plain.txt", false, "", FILE_ATTRIBUTE_ARCHIVE, ""},
      {"read-only.txt", false, "", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE, ""},
      {"to-hide.txt", false, "", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, "0x22"},
      {"no-archive.txt", false, "", 0, "0x0"},
      {".dotted", false, "", FILE_ATTRIBUTE_ARCHIVE, ""},
      {".dotted-shown", false, "", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, ""},
      {"unhide.txt", false, "0x2", FILE_ATTRIBUTE_ARCHIVE, ""},
      {"kept.txt", false, samba, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY, samba},
      {"Folder", true, "", FILE_ATTRIBUTE_DIRECTORY, ""},
      {"Hidden folder", true, "", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN, "0x2"},
  };
  TemporaryFolder temp;
  // Opened before any entry exists, so each SetAttributes below also shows that entries created
  // after opening are still reached by name.
  auto folder = UnixFolder::Open(temp.path());
  for (const Case& c : kCases) {
    const std::string path = temp.path() + "/" + c.name;
    MakeEntry(path, c.folder, c.before);
    EXPECT_TRUE(folder->SetAttributes(c.name, c.set)) << c.name;
    // DosAttrib keeps any bytes after a NUL, so this checks the exact value left on disk.
    EXPECT_EQ(DosAttrib(path), c.after) << c.name;
  }
}

TEST(UnixFolder, DosAttributeValuesAsWineAndSambaWriteThem) {
  struct Case {
    std::string value;
    std::optional<std::uint32_t> bits;
  };
  const Case kCases[] = {{"0x22", 0x22},
                         {"0X4", 0x4},
                         {"0x0", 0},
                         {std::string("0x2\0\x04\x00garbage", 13), 0x2},
                         {"", std::nullopt},
                         {"22", std::nullopt},
                         {"0xZZ", std::nullopt}};
  // The prefix may be 0x or 0X, and parsing stops at a NUL. An empty value, a value without the
  // prefix, or one with no hex digit after the prefix gives no bits.
  for (const Case& c : kCases) EXPECT_EQ(ParseDosAttrib(c.value), c.bits) << c.value;
}

// Names given to a folder are exact: a name that differs only by case is another entry, and one
// that is gone is never taken for it. Typed names find their entry through FindName.
TEST(UnixFolder, NamesAreExactWhileFindNameMatchesWithoutRegardToCase) {
  TemporaryFolder temp;
  WriteUnixFile(temp.path() + "/~A.txt", "upper");
  WriteUnixFile(temp.path() + "/~a.txt", "lower");
  WriteUnixFile(temp.path() + "/Old/keep.txt", "old upper");
  WriteUnixFile(temp.path() + "/old/keep.txt", "old lower");
  std::filesystem::create_directory(temp.path() + "/Empty");
  std::filesystem::create_directory(temp.path() + "/empty");
  std::filesystem::create_directory(temp.path() + "/été");
  auto folder = UnixFolder::Open(temp.path());

  // An exact match wins over one that ignores case, so each twin finds itself. With no exact
  // match, case folding reaches beyond ASCII, so ÉTÉ finds été.
  EXPECT_EQ(folder->FindName("~a.txt"), "~a.txt");
  EXPECT_EQ(folder->FindName("~A.txt"), "~A.txt");
  EXPECT_EQ(folder->FindName("ÉTÉ"), "été");
  EXPECT_EQ(folder->FindName("missing"), std::nullopt);

  ASSERT_TRUE(folder->DeleteFile("~a.txt"));
  // Once ~a.txt is gone, the exact-name calls fail instead of falling back to its twin ~A.txt,
  // whose content and attribute stay untouched.
  EXPECT_FALSE(folder->DeleteFile("~a.txt"));
  EXPECT_FALSE(folder->Attributes("~a.txt").has_value());
  EXPECT_FALSE(folder->SetAttributes("~a.txt", FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(ReadUnixFile(temp.path() + "/~A.txt"), "upper");
  EXPECT_EQ(DosAttrib(temp.path() + "/~A.txt"), "");
  EXPECT_EQ(folder->FindName("~a.txt"), "~A.txt");  // a typed name still finds the twin

  // RemoveFolder is exact too: removing Empty leaves empty in place, and a second call fails.
  ASSERT_TRUE(folder->RemoveFolder("Empty"));
  EXPECT_FALSE(folder->RemoveFolder("Empty"));
  EXPECT_TRUE(std::filesystem::exists(temp.path() + "/empty"));

  std::filesystem::remove_all(temp.path() + "/Old");
  // With Old gone, OpenFolder does not open its case twin old.
  EXPECT_EQ(folder->OpenFolder("Old"), nullptr);
  EXPECT_EQ(ReadUnixFile(temp.path() + "/old/keep.txt"), "old lower");
}

// A name Windows cannot spell is listed by its short name, which leads back to exactly its
// entry; the name itself reaches nothing, so it can never be taken for a path.
TEST(UnixFolder, NamesWindowsCannotSpellShowAsShortNamesThatLeadBackToThem) {
  TemporaryFolder temp;
  WriteUnixFile(temp.path() + "/a\\b.tmp", "odd");
  WriteUnixFile(temp.path() + "/a/b.tmp", "plain");
  std::filesystem::create_directory(temp.path() + "/x:y");
  WriteUnixFile(temp.path() + "/x:y/inside.txt", "in");
  auto folder = UnixFolder::Open(temp.path());

  std::map<std::string, bool> listed;
  folder->List([&](const FolderEntry& entry) {
    listed[std::string(entry.name())] = entry.isFolder();
    return true;
  });
  // The three entries are the folder a that the a/b.tmp path created, and the short names of the
  // file a\b.tmp and of the folder x:y. The file b.tmp itself lies inside a.
  ASSERT_EQ(listed.size(), 3u);
  std::string file;
  std::string sub;
  for (const auto& [name, isFolder] : listed) {
    // a is a name Windows can spell, so it shows as it is and is left out of the checks.
    if (name == "a") continue;
    EXPECT_EQ(name.find_first_of("\\:"), std::string::npos) << name;
    (isFolder ? sub : file) = name;
  }
  // Short names carry an uppercase extension, so the file's ends in .TMP.
  ASSERT_TRUE(file.ends_with(".TMP")) << file;

  // A short name typed in lowercase still finds the listed spelling.
  EXPECT_EQ(folder->FindName(ToLowerAscii(file)), file);
  // The Unix name itself reaches nothing, for reading or for deleting.
  EXPECT_FALSE(folder->Attributes("a\\b.tmp").has_value());
  EXPECT_FALSE(folder->DeleteFile("a\\b.tmp"));
  auto opened = folder->OpenFolder(sub);
  ASSERT_NE(opened, nullptr);
  // Inside the folder opened by its short name, names resolve as usual.
  EXPECT_EQ(opened->FindName("INSIDE.TXT"), "inside.txt");
  EXPECT_EQ(folder->OpenFolder("x:y"), nullptr);
  // A name holding a character Windows cannot spell cannot be created.
  EXPECT_FALSE(folder->CreateFolder("new?"));

  ASSERT_TRUE(folder->DeleteFile(file));
  EXPECT_FALSE(std::filesystem::exists(temp.path() + "/a\\b.tmp"));
  // Deleting by short name removes the file with a backslash in its name. The file at a/b.tmp,
  // which that name would spell as a path, stays.
  EXPECT_EQ(ReadUnixFile(temp.path() + "/a/b.tmp"), "plain");
}

TEST(UnixFolder, LinksAreFilesThatAreNeverEntered) {
  TemporaryFolder temp;
  TemporaryFolder outside;
  WriteUnixFile(outside.path() + "/keep.txt", "keep");
  std::filesystem::create_directory(temp.path() + "/real");
  std::filesystem::create_directory_symlink(outside.path(), temp.path() + "/link");
  std::filesystem::create_symlink(outside.path() + "/keep.txt", temp.path() + "/file-link");
  auto folder = UnixFolder::Open(temp.path());

  // Starts true so that the check below fails if link is never listed.
  bool linkIsFolder = true;
  std::map<std::string, std::uint64_t> sizes;
  folder->List([&](const FolderEntry& entry) {
    if (entry.name() == "link") linkIsFolder = entry.isFolder();
    sizes[std::string(entry.name())] = entry.size();
    return true;
  });
  EXPECT_FALSE(linkIsFolder);
  // A link holds no bytes of its own, whatever it leads to.
  EXPECT_EQ(sizes,
            (std::map<std::string, std::uint64_t>{{"file-link", 0}, {"link", 0}, {"real", 0}}));
  // A link to a directory shows REPARSE_POINT and not DIRECTORY. value_or(0) would let a missing
  // entry pass this check, but the next check then fails.
  EXPECT_EQ(folder->Attributes("link").value_or(0) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_NE(folder->Attributes("link").value_or(0) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
  EXPECT_EQ(folder->Attributes("real").value_or(0) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
  // Neither OpenFolder nor RemoveFolder treats the link as a folder. DeleteFile removes the link
  // itself and leaves the file behind it in place.
  EXPECT_EQ(folder->OpenFolder("link"), nullptr);
  EXPECT_NE(folder->OpenFolder("real"), nullptr);
  EXPECT_FALSE(folder->RemoveFolder("link"));
  EXPECT_TRUE(folder->DeleteFile("link"));
  EXPECT_FALSE(std::filesystem::exists(temp.path() + "/link"));
  EXPECT_TRUE(std::filesystem::exists(outside.path() + "/keep.txt"));
}

TEST(UnixFolder, AnOpenFolderStaysTheFolderItWasWhenItsNameIsSwappedForALink) {
  TemporaryFolder temp;
  TemporaryFolder outside;
  WriteUnixFile(outside.path() + "/victim.tmp", "precious");
  WriteUnixFile(temp.path() + "/scan/junk.tmp", "junk");
  auto root = UnixFolder::Open(temp.path());
  auto scanned = root->OpenFolder("scan");
  ASSERT_TRUE(scanned);

  // The name scan now leads outside the temporary folder, while scanned still holds the directory
  // it opened, which is now at moved.
  std::filesystem::rename(temp.path() + "/scan", temp.path() + "/moved");
  std::filesystem::create_directory_symlink(outside.path(), temp.path() + "/scan");

  // junk.tmp is found in the moved directory, and victim.tmp, which sits only behind the new link,
  // is never reached.
  EXPECT_TRUE(scanned->DeleteFile("junk.tmp"));
  EXPECT_FALSE(scanned->DeleteFile("victim.tmp"));
  EXPECT_TRUE(std::filesystem::exists(outside.path() + "/victim.tmp"));
  // Opening the name afresh finds a link and refuses it.
  EXPECT_EQ(root->OpenFolder("scan"), nullptr);
}

}  // namespace
