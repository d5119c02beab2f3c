#pragma once
// An output file that appears whole or not at all: the text is written to a
// temporary file in the target's folder, which replaces the target only when
// everything was written (rename within one file system). A file that is
// never committed is removed again, so a failed run leaves nothing behind.

#include <fstream>
#include <string>

#include "host/base/ox_util_error.h"

namespace cv5step {

class AtomicOutputFile {
 public:
  explicit AtomicOutputFile(std::string path);
  ~AtomicOutputFile();
  AtomicOutputFile(const AtomicOutputFile&) = delete;
  AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;

  // Creates the temporary file.
  oxUtil::Error open();
  // Where to write; valid after a successful open.
  std::ostream& stream() { return out_; }
  // Flushes the text to disk and puts the file in place of the target.
  oxUtil::Error commit();
  // Drops what was written; the target stays as it was.
  void discard();

  const std::string& temporaryPath() const { return temporary_; }

 private:
  std::string path_;
  std::string temporary_;
  std::ofstream out_;
};

}  // namespace cv5step
