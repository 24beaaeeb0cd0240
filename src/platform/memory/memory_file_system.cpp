/*
 * Keeps a tree of shared Nodes under an unnamed machine node whose children are the drives, named
 * like "C:". Find and Make walk backslash-separated paths and match each part without regard to
 * case; Make also creates what is missing. MemoryFolder wraps one node and carries out the folder
 * operations, looking names up exactly except in FindName and CreateFolder. Whether an entry is a
 * folder rests on its folder flag; the directory bit is added on reading and stripped where
 * attributes are stored by AddFolder and SetAttributes.
 */
#include "platform/memory/memory_file_system.h"

#include <algorithm>
#include <stdexcept>

#include "platform/unicode.h"

namespace platform {

// locked only stops DeleteFile; denied stops listing the folder and opening it; parent points at
// the node above and is cleared when the node is removed.
struct MemoryFileSystem::Node {
  std::string name;
  bool folder = false;
  bool link = false;
  bool locked = false;
  bool denied = false;
  std::uint32_t attributes = 0;
  std::uint64_t size = 0;
  std::vector<std::shared_ptr<Node>> children;
  Node* parent = nullptr;

  // The child of exactly that name.
  std::shared_ptr<Node> Exact(std::string_view childName) const {
    for (const auto& child : children) {
      if (child->name == childName) return child;
    }
    return nullptr;
  }
  // The child a typed name means: the one equal to it without regard to case.
  std::shared_ptr<Node> Child(std::string_view childName) const {
    // Scans in listing order and returns the first match, so with names unique without regard to
    // case at most one can match.
    for (const auto& child : children) {
      if (EqualsFolded(child->name, childName)) return child;
    }
    return nullptr;
  }
};

namespace {

using Node = MemoryFileSystem::Node;

// Splits on backslashes and drops empty parts: "C:\\Windows\" gives "C:" and "Windows", while ""
// or "\" gives nothing.
std::vector<std::string> Components(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Holds a reference to the node, so it must not outlive it; List keeps the nodes alive through its
// copy of the children.
class MemoryEntry : public FolderEntry {
 public:
  explicit MemoryEntry(const Node& node) : node_(node) {}
  std::string_view name() const override { return node_.name; }
  bool isFolder() const override { return node_.folder; }
  std::uint32_t attributes() const override {
    return node_.attributes | (node_.folder ? FILE_ATTRIBUTE_DIRECTORY : 0);
  }
  // A folder reports size 0 whatever its stored size.
  std::uint64_t size() const override { return node_.folder ? 0 : node_.size; }

 private:
  const Node& node_;
};

class MemoryFolder : public Folder {
 public:
  explicit MemoryFolder(std::shared_ptr<Node> node) : node_(std::move(node)) {}

  bool List(const std::function<bool(const FolderEntry&)>& each) override {
    // A denied folder fails without calling each at all.
    if (node_->denied) return false;
    // A copy, so the caller may change the folder while it lists.
    std::vector<std::shared_ptr<Node>> children = node_->children;
    for (const auto& child : children) {
      // A false from each only ends the listing early; List still succeeds.
      if (!each(MemoryEntry(*child))) break;
    }
    return true;
  }

  // Gives the stored spelling of a name typed in another case, such as "Windows" for "WINDOWS".
  std::optional<std::string> FindName(std::string_view name) override {
    std::shared_ptr<Node> child = node_->Child(name);
    if (!child) return std::nullopt;
    return child->name;
  }

  std::unique_ptr<Folder> OpenFolder(std::string_view name) override {
    std::shared_ptr<Node> child = node_->Exact(name);
    if (!child || !child->folder || child->denied) return nullptr;
    return std::make_unique<MemoryFolder>(child);
  }

  std::optional<std::uint32_t> Attributes(std::string_view name) override {
    std::shared_ptr<Node> child = node_->Exact(name);
    if (!child) return std::nullopt;
    return MemoryEntry(*child).attributes();
  }

  std::uint32_t OwnAttributes() override { return MemoryEntry(*node_).attributes(); }

  bool SetAttributes(std::string_view name, std::uint32_t attributes) override {
    std::shared_ptr<Node> child = node_->Exact(name);
    if (!child) return false;
    child->attributes = attributes & ~FILE_ATTRIBUTE_DIRECTORY;
    return true;
  }

  bool DeleteFile(std::string_view name) override {
    std::shared_ptr<Node> child = node_->Exact(name);
    if (!child || child->folder || child->locked) return false;
    // A read-only file is refused, but a link is deleted whatever its attributes say.
    if (!child->link && (child->attributes & FILE_ATTRIBUTE_READONLY)) return false;
    Remove(child);
    return true;
  }

  bool RemoveFolder(std::string_view name) override {
    std::shared_ptr<Node> child = node_->Exact(name);
    // Only an empty folder without the read-only bit goes; lock does not affect folders.
    if (!child || !child->folder || !child->children.empty() ||
        (child->attributes & FILE_ATTRIBUTE_READONLY)) {
      return false;
    }
    Remove(child);
    return true;
  }

  bool CreateFolder(std::string_view name) override {
    if (node_->Child(name)) return false;  // unique without regard to case, as on Windows
    auto child = std::make_shared<Node>();
    child->name = std::string(name);
    child->folder = true;
    child->parent = node_.get();
    node_->children.push_back(child);
    return true;
  }

 private:
  // Erasing drops the folder's own reference; the node lives on while others, such as the caller's
  // child, still hold it.
  void Remove(const std::shared_ptr<Node>& child) {
    std::erase(node_->children, child);
    child->parent = nullptr;
  }

  std::shared_ptr<Node> node_;
};

}  // namespace

MemoryFileSystem::MemoryFileSystem() : machine_(std::make_shared<Node>()) {
  // The machine node must be a folder, or Find would refuse to step into any drive.
  machine_->folder = true;
}

MemoryFileSystem::~MemoryFileSystem() = default;

std::shared_ptr<Node> MemoryFileSystem::Find(std::string_view path) const {
  std::shared_ptr<Node> node = machine_;
  for (const std::string& part : Components(path)) {
    if (!node->folder) return nullptr;
    node = node->Child(part);
    if (!node) return nullptr;
  }
  // An empty path, or one of only backslashes, leaves node at the machine node, which is not an
  // entry, so it counts as not found; so does a path that runs through a file.
  return node == machine_ ? nullptr : node;
}

std::shared_ptr<Node> MemoryFileSystem::Make(std::string_view path, bool folder) {
  std::vector<std::string> parts = Components(path);
  // An empty path would name the machine node itself, which may not be made.
  if (parts.empty()) throw std::logic_error("no path");
  std::shared_ptr<Node> node = machine_;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::shared_ptr<Node> child = node->Child(parts[i]);
    if (!child) {
      child = std::make_shared<Node>();
      child->name = parts[i];
      // Every part above the last becomes a folder; the last is one only when asked. An entry
      // already there keeps its kind: AddFile on an existing folder's path sets that folder's
      // size.
      child->folder = i + 1 < parts.size() || folder;
      child->parent = node.get();
      node->children.push_back(child);
    }
    node = child;
  }
  return node;
}

std::unique_ptr<Folder> MemoryFileSystem::OpenFolder(std::string_view path) {
  std::shared_ptr<Node> node = Find(path);
  if (!node || !node->folder || node->denied) return nullptr;
  return std::make_unique<MemoryFolder>(node);
}

void MemoryFileSystem::AddFolder(std::string_view path, std::uint32_t attributes) {
  Make(path, true)->attributes = attributes & ~FILE_ATTRIBUTE_DIRECTORY;
}

void MemoryFileSystem::AddFile(std::string_view path, std::uint64_t size,
                               std::uint32_t attributes) {
  std::shared_ptr<Node> node = Make(path, false);
  node->size = size;
  // Stored as given; a directory bit passed here is not stripped.
  node->attributes = attributes;
}

void MemoryFileSystem::AddLink(std::string_view path) {
  std::shared_ptr<Node> node = Make(path, false);
  node->link = true;
  // A link always gets archive and reparse-point attributes, replacing any of an entry already at
  // that path.
  node->attributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT;
}

bool MemoryFileSystem::Exists(std::string_view path) const {
  return Find(path) != nullptr;
}

std::vector<std::string> MemoryFileSystem::Names(std::string_view folder) const {
  std::vector<std::string> names;
  // A missing path, or a file, which has no children, gives an empty list.
  if (std::shared_ptr<Node> node = Find(folder)) {
    for (const auto& child : node->children) names.push_back(child->name);
  }
  return names;
}

void MemoryFileSystem::Lock(std::string_view path) {
  // Lock and Deny do nothing when the path is not there.
  if (std::shared_ptr<Node> node = Find(path)) node->locked = true;
}

void MemoryFileSystem::Deny(std::string_view folder) {
  if (std::shared_ptr<Node> node = Find(folder)) node->denied = true;
}

}  // namespace platform
