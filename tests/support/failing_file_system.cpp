/*
 * Wraps each reader and writer from the inner file system in an object that keeps a reference to
 * its FailingFileSystem. The fields and callbacks are read at every call, so a test can change
 * them while files are open. Open and Create call the inner system first and hand out a wrapper
 * only when it succeeds. The FailingFileSystem must outlive every file it returned.
 */
#include "support/failing_file_system.h"

#include <utility>

namespace testing_support {

namespace {

class Reader : public pc::FileReader {
 public:
  Reader(FailingFileSystem& owner, std::unique_ptr<pc::FileReader> inner)
      : owner_(owner), inner_(std::move(inner)) {}
  int Read(void* buf, size_t size, size_t* got) override {
    *got = 0;
    // before_read runs even when read_error then fails the read, so the callback can set
    // read_error itself.
    if (owner_.before_read) owner_.before_read();
    if (owner_.read_error) return owner_.read_error;
    return inner_->Read(buf, size, got);
  }
  uint64_t Size() const override { return inner_->Size(); }

 private:
  FailingFileSystem& owner_;
  std::unique_ptr<pc::FileReader> inner_;
};

class Writer : public pc::FileWriter {
 public:
  Writer(FailingFileSystem& owner, std::unique_ptr<pc::FileWriter> inner)
      : owner_(owner), inner_(std::move(inner)) {}
  int Write(const void* buf, size_t size, size_t* done) override {
    *done = 0;
    // Cuts a write so that the file holds at most write_error_after bytes. With 10 bytes written,
    // a limit of 16 and a 10-byte write, 6 bytes go through and the inner result is returned; the
    // next write has no room left and fails.
    if (owner_.write_error && written_ + size > owner_.write_error_after) {
      size = owner_.write_error_after > written_ ? owner_.write_error_after - written_ : 0;
      if (size == 0) return owner_.write_error;
    }
    int e = inner_->Write(buf, size, done);
    // Counts only the bytes the inner writer reports as done.
    written_ += *done;
    if (owner_.after_write) owner_.after_write(written_);
    return e;
  }
  bool WaitWritable(int ms) override { return inner_->WaitWritable(ms); }
  int Commit(bool durable) override {
    // A failing commit never reaches the inner writer.
    if (owner_.commit_error) return owner_.commit_error;
    return inner_->Commit(durable);
  }
  bool replaces() const override { return inner_->replaces(); }

 private:
  FailingFileSystem& owner_;
  std::unique_ptr<pc::FileWriter> inner_;
  uint64_t written_ = 0;
};

}  // namespace

int FailingFileSystem::OpenForReading(const std::string& path,
                                      std::unique_ptr<pc::FileReader>* file) {
  std::unique_ptr<pc::FileReader> inner;
  // An inner error is returned unchanged and *file is not set.
  if (int e = inner_.OpenForReading(path, &inner)) return e;
  *file = std::make_unique<Reader>(*this, std::move(inner));
  return 0;
}

int FailingFileSystem::Create(const std::string& path, std::unique_ptr<pc::FileWriter>* file) {
  // Checked before the inner Create, so no file is made.
  if (create_error) return create_error;
  std::unique_ptr<pc::FileWriter> inner;
  if (int e = inner_.Create(path, &inner)) return e;
  *file = std::make_unique<Writer>(*this, std::move(inner));
  return 0;
}

}  // namespace testing_support
