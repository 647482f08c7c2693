/*
 * Keeps every file and folder in a map keyed by its resolved absolute path; an entry with null
 * bytes is a folder. Readers share the file's bytes through a shared_ptr, so a later commit that
 * replaces the entry leaves an open reader on the old bytes. A writer gathers its bytes in memory
 * and passes them to Commit only when it commits, and Commit gives the path a fresh inode number.
 * Create refuses to replace a file that is unwritable or that NoteRead recorded as read.
 */
#include "pc/files/memory_file_system.h"

#include <cerrno>
#include <cstring>

#include "pc/files/resolved_path.h"

namespace pc {

namespace {

// Expects a resolved path starting with "/": "/a" gives "/" (the slash is at 0), and "/a/b" gives
// "/a".
std::string DirectoryOf(const std::string& normal) {
  size_t slash = normal.rfind('/');
  return slash == 0 ? "/" : normal.substr(0, slash);
}

class Reader : public FileReader {
 public:
  explicit Reader(std::shared_ptr<const std::vector<uint8_t>> bytes) : bytes_(std::move(bytes)) {}
  int Read(void* buf, size_t size, size_t* got) override {
    *got = std::min(size, bytes_->size() - at_);
    if (*got > 0) std::memcpy(buf, bytes_->data() + at_, *got);
    at_ += *got;
    return 0;
  }
  uint64_t Size() const override { return bytes_->size(); }

 private:
  std::shared_ptr<const std::vector<uint8_t>> bytes_;
  size_t at_ = 0;
};

}  // namespace

class MemoryFileSystem::Writer : public FileWriter {
 public:
  Writer(MemoryFileSystem& files, std::string path, bool replaces)
      : files_(files), path_(std::move(path)), replaces_(replaces) {}
  int Write(const void* buf, size_t size, size_t* done) override {
    const auto* bytes = static_cast<const uint8_t*>(buf);
    // Nothing reaches the file system until Commit, so an abandoned writer leaves the old file as
    // it was.
    bytes_.insert(bytes_.end(), bytes, bytes + size);
    *done = size;
    return 0;
  }
  bool WaitWritable(int) override { return true; }
  int Commit(bool) override {
    files_.Commit(path_, std::move(bytes_));
    return 0;
  }
  bool replaces() const override { return replaces_; }

 private:
  MemoryFileSystem& files_;
  std::string path_;
  bool replaces_;
  std::vector<uint8_t> bytes_;
};

std::string MemoryFileSystem::Normal(const std::string& path) { return ResolvedPath(path); }

void MemoryFileSystem::Put(const std::string& path, std::vector<uint8_t> bytes, bool writable) {
  Commit(path, std::move(bytes));
  // Set after Commit because Commit replaces the whole entry and its writable flag falls back to
  // true.
  entries_[Normal(path)].writable = writable;
}

void MemoryFileSystem::AddDirectory(const std::string& path, bool writable) {
  // Replaces whatever was at the path, file or folder; the null bytes mark it a folder.
  entries_[Normal(path)] = {nullptr, {0, next_ino_++}, writable};
}

void MemoryFileSystem::Commit(const std::string& path, std::vector<uint8_t> bytes) {
  // A new inode number for each commit makes a rewritten file a different file from the one read
  // before, and writable returns to true.
  entries_[Normal(path)] = {std::make_shared<const std::vector<uint8_t>>(std::move(bytes)),
                            {0, next_ino_++}};
}

const std::vector<uint8_t>* MemoryFileSystem::Find(const std::string& path) const {
  auto it = entries_.find(Normal(path));
  // A folder answers nullptr, the same as a missing path.
  return it == entries_.end() || !it->second.bytes ? nullptr : it->second.bytes.get();
}

std::vector<std::string> MemoryFileSystem::Files() const {
  std::vector<std::string> names;
  // The map is ordered, so the names come out sorted.
  for (const auto& [name, entry] : entries_)
    if (entry.bytes) names.push_back(name);
  return names;
}

int MemoryFileSystem::OpenForReading(const std::string& path, std::unique_ptr<FileReader>* file) {
  auto it = entries_.find(Normal(path));
  if (it == entries_.end()) return ENOENT;
  if (!it->second.bytes) return EISDIR;
  // The recorded identity is what makes Create refuse to replace this file (EACCES) later in the
  // run.
  NoteRead(it->second.id);
  *file = std::make_unique<Reader>(it->second.bytes);
  return 0;
}

int MemoryFileSystem::Create(const std::string& path, std::unique_ptr<FileWriter>* file) {
  const std::string normal = Normal(path);
  if (normal == "/") return EISDIR;
  const std::string dir = DirectoryOf(normal);
  // The root needs no entry; any other parent must be an added folder that is writable.
  if (dir != "/") {
    auto d = entries_.find(dir);
    if (d == entries_.end()) return ENOENT;
    if (d->second.bytes) return ENOTDIR;
    if (!d->second.writable) return EACCES;
  }
  auto it = entries_.find(normal);
  const bool exists = it != entries_.end();
  if (exists && !it->second.bytes) return EISDIR;
  // A file read this run keeps its identity until it is committed again, so it stays protected
  // until then.
  if (exists && (!it->second.writable || IsRead(it->second.id))) return EACCES;
  *file = std::make_unique<Writer>(*this, normal, exists);
  return 0;
}

int MemoryFileSystem::Erase(const std::string& path) {
  auto it = entries_.find(Normal(path));
  if (it == entries_.end()) return ENOENT;
  if (!it->second.bytes) return EISDIR;
  // Only files are erased; even an empty folder gives EISDIR.
  entries_.erase(it);
  return 0;
}

int MemoryFileSystem::LookUp(const std::string& path) {
  // Folders count as found as well as files, but the root is found only when it was added.
  return entries_.count(Normal(path)) ? 0 : ENOENT;
}

int MemoryFileSystem::List(const std::string& dir, std::vector<std::string>* names) {
  names->clear();
  const std::string normal = Normal(dir);
  if (normal != "/" && !entries_.count(normal)) return ENOENT;
  for (const auto& [name, entry] : entries_)
    if (name != "/" && DirectoryOf(name) == normal)
      names->push_back(name.substr(name.rfind('/') + 1));
  return 0;
}

}  // namespace pc
