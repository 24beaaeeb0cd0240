#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_system.h"

namespace platform {

// Reads the folders of a depth-first walk ahead of it, on worker threads where the file system
// allows (FileSystem::ReadAheadThreads), so the walk mostly finds a folder read when it gets
// there. The walk itself keeps its order: it takes each folder when it comes to it, and a folder
// no worker has begun is read there and then, on the walk's own thread; without workers every
// folder is read so, at the moment the walk takes it. Workers take the folders the walk will
// need first, and stop reading once a bounded number wait unread by the walk. The workers end
// when the read-ahead does, so a walk that stops leaves no thread behind.
class FolderReadAhead {
 public:
  // What reading one folder gave; the walk's reader makes it.
  struct Contents {
    virtual ~Contents() = default;
  };
  // Reads an open folder, found at `path`, on any thread: makes its contents and names, in
  // order, the subfolders the walk may enter, which are then read ahead. Called for one folder
  // at a time per thread, so it may use only what is safe to share between threads.
  using Reader = std::function<std::unique_ptr<Contents>(Folder& folder, const std::string& path,
                                                         std::vector<std::string>& subfolders)>;

  class Node;
  // A folder of the walk, read or not yet.
  using Handle = std::shared_ptr<Node>;

  // One folder, read.
  struct Read {
    // Null when the folder could not be opened.
    std::shared_ptr<Folder> folder;
    std::unique_ptr<Contents> contents;
    // The subfolders the reader named, in its order, each with its name.
    std::vector<std::pair<std::string, Handle>> subfolders;
  };

  FolderReadAhead(FileSystem& files, Reader reader);
  ~FolderReadAhead();
  FolderReadAhead(const FolderReadAhead&) = delete;
  FolderReadAhead& operator=(const FolderReadAhead&) = delete;

  // A folder the walk enters, open already, at a Windows path; its subfolders' paths follow.
  Handle Start(std::unique_ptr<Folder> folder, const std::string& path);
  // The folder read, waiting for a worker that is reading it, or reading it here. Each handle
  // is taken or dropped once. A reader's error comes out here.
  Read Take(const Handle& handle);
  // The walk will not enter this folder: it and what was read ahead below it are let go.
  void Drop(const Handle& handle);

 private:
  void Work();
  // With the lock held: reads the folder the walk will need first of those waiting, as a read
  // ahead.
  void ReadNext(std::unique_lock<std::mutex>& lock);
  void ReadNode(Node& node);
  // With the lock held: a node is read; its subfolders wait for a worker, the first on top.
  void Finish(Node& node);
  void DropLocked(Node& node);

  FileSystem& files_;
  Reader reader_;
  // With the lock held: one folder read ahead fewer.
  void Taken();

  std::mutex mutex_;
  // Workers wait on the one, the walk on the other; each is woken only when it has something
  // to do, as folders are small and wake-ups would cost more than reading them.
  std::condition_variable workToDo_;
  std::condition_variable folderRead_;
  // Folders waiting to be read; the walk needs the last one first.
  std::vector<Handle> waiting_;
  // Folders read by workers and not yet taken or dropped.
  std::size_t ahead_ = 0;
  // Workers rest once the walk is far enough behind, until it has caught up half the way.
  bool full_ = false;
  int idleWorkers_ = 0;
  bool walkWaiting_ = false;
  bool ending_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace platform
