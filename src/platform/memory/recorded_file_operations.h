#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell_file_operations.h"

namespace platform {

// Remembers every deletion, recycling and emptying of the Recycle Bin the program asked the shell
// for, and answers with chosen results.
class RecordedFileOperations : public ShellFileOperations {
 public:
  struct Emptying {
    std::string rootPath;
    unsigned flags = 0;
  };

  int SHFileOperationA(const ShellFileOperation& operation) override {
    operations.push_back(operation);
    if (perform) perform(operation);
    return result;
  }
  int SHEmptyRecycleBinA(std::string_view rootPath, unsigned flags) override {
    emptyings.push_back({std::string(rootPath), flags});
    return emptyResult;
  }
  void SHAddToRecentDocs(unsigned flags, std::optional<std::string_view> path) override {
    recentDocuments.push_back({flags, path ? std::optional<std::string>(*path) : std::nullopt});
  }
  int RecycleEmptyFolder(std::string_view path) override {
    recycledFolders.emplace_back(path);
    return recycle ? recycle(path) : 0;
  }

  std::vector<ShellFileOperation> operations;  // path, flags and progress title of each
  std::vector<Emptying> emptyings;
  std::vector<std::string> recycledFolders;
  struct RecentDocument {
    unsigned flags = 0;
    std::optional<std::string> path;
  };
  std::vector<RecentDocument> recentDocuments;
  int result = 0;
  int emptyResult = 0;
  // Carries an operation out, when a test wants its effect too.
  std::function<void(const ShellFileOperation&)> perform;
  // Carries out the recycling of an empty folder and tells its result; 0 when unset.
  std::function<int(std::string_view)> recycle;
};

}  // namespace platform
