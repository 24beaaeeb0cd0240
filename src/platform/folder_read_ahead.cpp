#include "platform/folder_read_ahead.h"

#include <algorithm>

#include "platform/text.h"

namespace platform {

namespace {

// Folders read and not yet taken; each holds an open folder, so this also bounds the handles a
// walk keeps open beyond its own path.
constexpr std::size_t kMostAhead = 128;

}  // namespace

class FolderReadAhead::Node {
 public:
  enum class State { Waiting, Reading, Read, Gone };

  std::string name;
  std::string path;
  State state = State::Waiting;
  // Let go while a worker was reading it.
  bool dropped = false;
  // Read by a worker and counted among the folders read ahead.
  bool counted = false;
  // Where it is opened from, until it is read; the first folder comes open.
  std::shared_ptr<Folder> parent;
  std::unique_ptr<Folder> opened;
  FolderReadAhead::Read read;
  std::exception_ptr error;
};

FolderReadAhead::FolderReadAhead(FileSystem& files, Reader reader)
    : files_(files), reader_(std::move(reader)) {
  const int threads = files_.ReadAheadThreads();
  for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

FolderReadAhead::~FolderReadAhead() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  workToDo_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

FolderReadAhead::Handle FolderReadAhead::Start(std::unique_ptr<Folder> folder,
                                               const std::string& path) {
  auto node = std::make_shared<Node>();
  node->path = path;
  node->opened = std::move(folder);
  std::lock_guard lock(mutex_);
  waiting_.push_back(node);
  if (idleWorkers_ > 0) workToDo_.notify_one();
  return node;
}

FolderReadAhead::Read FolderReadAhead::Take(const Handle& handle) {
  Node& node = *handle;
  std::unique_lock lock(mutex_);
  if (node.state == Node::State::Waiting) {
    // Nobody has begun it: read it here rather than wait.
    waiting_.erase(std::find(waiting_.rbegin(), waiting_.rend(), handle).base() - 1);
    node.state = Node::State::Reading;
    lock.unlock();
    ReadNode(node);
    lock.lock();
    Finish(node);
  } else {
    // A worker is reading it: read the next folder meanwhile rather than sleep, as a worker
    // would; a sleep and a wake-up cost more than a small folder.
    while (node.state == Node::State::Reading && !waiting_.empty()) ReadNext(lock);
    walkWaiting_ = true;
    folderRead_.wait(lock, [&] { return node.state != Node::State::Reading; });
    walkWaiting_ = false;
  }
  if (node.counted) {
    node.counted = false;
    Taken();
  }
  node.state = Node::State::Gone;
  if (node.error) std::rethrow_exception(node.error);
  return std::move(node.read);
}

void FolderReadAhead::Drop(const Handle& handle) {
  std::lock_guard lock(mutex_);
  DropLocked(*handle);
}

void FolderReadAhead::Taken() {
  --ahead_;
  if (full_ && ahead_ <= kMostAhead / 2) {
    full_ = false;
    workToDo_.notify_all();
  }
}

void FolderReadAhead::DropLocked(Node& node) {
  switch (node.state) {
    case Node::State::Waiting:
      waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                    [&](const Handle& waiting) { return waiting.get() == &node; }),
                     waiting_.end());
      node.parent.reset();
      node.opened.reset();
      node.state = Node::State::Gone;
      break;
    case Node::State::Reading:
      node.dropped = true;
      break;
    case Node::State::Read:
      if (node.counted) {
        node.counted = false;
        Taken();
      }
      for (auto& [name, sub] : node.read.subfolders) DropLocked(*sub);
      node.read = {};
      node.state = Node::State::Gone;
      break;
    case Node::State::Gone:
      break;
  }
}

void FolderReadAhead::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idleWorkers_;
    workToDo_.wait(lock, [&] { return ending_ || (!waiting_.empty() && !full_); });
    --idleWorkers_;
    if (ending_) return;
    ReadNext(lock);
  }
}

void FolderReadAhead::ReadNext(std::unique_lock<std::mutex>& lock) {
  Handle node = std::move(waiting_.back());
  waiting_.pop_back();
  node->state = Node::State::Reading;
  lock.unlock();
  ReadNode(*node);
  lock.lock();
  if (!node->dropped) {
    node->counted = true;
    if (++ahead_ >= kMostAhead) full_ = true;
  }
  Finish(*node);
}

void FolderReadAhead::ReadNode(Node& node) {
  try {
    std::unique_ptr<Folder> folder =
        node.opened ? std::move(node.opened) : node.parent->OpenFolder(node.name);
    node.parent.reset();
    if (!folder) return;
    std::vector<std::string> names;
    node.read.contents = reader_(*folder, node.path, names);
    node.read.folder = std::move(folder);
    node.read.subfolders.reserve(names.size());
    const std::string parent = AddTrailingBackslash(node.path);
    for (std::string& name : names) {
      auto sub = std::make_shared<Node>();
      sub->name = name;
      sub->path = parent + name;
      sub->parent = node.read.folder;
      node.read.subfolders.emplace_back(std::move(name), std::move(sub));
    }
  } catch (...) {
    node.error = std::current_exception();
    node.read = {};
  }
}

void FolderReadAhead::Finish(Node& node) {
  if (node.dropped) {
    node.read = {};
    node.state = Node::State::Gone;
  } else {
    node.state = Node::State::Read;
    for (auto sub = node.read.subfolders.rbegin(); sub != node.read.subfolders.rend(); ++sub) {
      waiting_.push_back(sub->second);
    }
    if (!node.read.subfolders.empty() && idleWorkers_ > 0 && !full_) workToDo_.notify_all();
  }
  if (walkWaiting_) folderRead_.notify_one();
}

}  // namespace platform
