#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/memory/memory_file_system.h"

namespace testing_support {

// A memory file system that lets walks read ahead on worker threads, with folders that can be
// held back: a held folder's listing waits until another folder has been listed, so folders are
// read out of the walk's order. It records the folders listed and the listings under way. The
// memory folders must not change while a walk runs.
class ReadAheadFiles : public platform::FileSystem {
 public:
  explicit ReadAheadFiles(platform::MemoryFileSystem& inner) : inner_(inner) {}

  std::unique_ptr<platform::Folder> OpenFolder(std::string_view path) override {
    return Wrap(inner_.OpenFolder(path), std::string(path));
  }
  int ReadAheadThreads() const override { return 2; }

  // Listing `held` waits until `first` has been listed (five seconds at most, so a walk that
  // needs both on one thread still ends).
  void Hold(std::string held, std::string first) {
    std::lock_guard lock(mutex_);
    held_ = std::move(held);
    first_ = std::move(first);
  }
  std::vector<std::string> Listed() {
    std::lock_guard lock(mutex_);
    return listed_;
  }
  int ListingsUnderWay() {
    std::lock_guard lock(mutex_);
    return underWay_;
  }

 private:
  class Folder : public platform::Folder {
   public:
    Folder(ReadAheadFiles& files, std::unique_ptr<platform::Folder> inner, std::string path)
        : files_(files), inner_(std::move(inner)), path_(std::move(path)) {}

    bool List(const std::function<bool(const platform::FolderEntry&)>& each) override {
      files_.Begin(path_);
      const bool read = inner_->List(each);
      files_.End(path_);
      return read;
    }
    std::optional<std::string> FindName(std::string_view name) override {
      return inner_->FindName(name);
    }
    std::unique_ptr<platform::Folder> OpenFolder(std::string_view name) override {
      const std::string below =
          path_.ends_with('\\') ? path_ + std::string(name) : path_ + "\\" + std::string(name);
      return files_.Wrap(inner_->OpenFolder(name), below);
    }
    std::optional<std::uint32_t> Attributes(std::string_view name) override {
      return inner_->Attributes(name);
    }
    std::uint32_t OwnAttributes() override { return inner_->OwnAttributes(); }
    bool SetAttributes(std::string_view name, std::uint32_t attributes) override {
      return inner_->SetAttributes(name, attributes);
    }
    bool DeleteFile(std::string_view name) override { return inner_->DeleteFile(name); }
    bool RemoveFolder(std::string_view name) override { return inner_->RemoveFolder(name); }
    bool CreateFolder(std::string_view name) override { return inner_->CreateFolder(name); }

   private:
    ReadAheadFiles& files_;
    std::unique_ptr<platform::Folder> inner_;
    std::string path_;
  };

  std::unique_ptr<platform::Folder> Wrap(std::unique_ptr<platform::Folder> inner,
                                         std::string path) {
    if (!inner) return nullptr;
    return std::make_unique<Folder>(*this, std::move(inner), std::move(path));
  }

  void Begin(const std::string& path) {
    std::unique_lock lock(mutex_);
    ++underWay_;
    if (path == held_) {
      listedOne_.wait_for(lock, std::chrono::seconds(5), [&] {
        return std::find(listed_.begin(), listed_.end(), first_) != listed_.end();
      });
    }
  }
  void End(const std::string& path) {
    {
      std::lock_guard lock(mutex_);
      --underWay_;
      listed_.push_back(path);
    }
    listedOne_.notify_all();
  }

  platform::MemoryFileSystem& inner_;
  std::mutex mutex_;
  std::condition_variable listedOne_;
  std::string held_;
  std::string first_;
  std::vector<std::string> listed_;
  int underWay_ = 0;
};

// The threads this process runs now (Linux), so a test can see that a walk left none behind.
inline int RunningThreads() {
  const std::filesystem::directory_iterator tasks("/proc/self/task");
  return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

}  // namespace testing_support
