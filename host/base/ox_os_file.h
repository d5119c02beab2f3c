#pragma once
// File status queries of the operating-system layer.

#include <cstdint>

#include "host/base/ox_os_filename.h"
#include "host/base/ox_util_error.h"

namespace oxOS {

struct FileStatus {
  bool exists = false;
  bool isRegular = false;  // a plain file, not a folder or device
  bool isReadable = false;
  bool isWritable = false;
  int64_t size = 0;

  // What a reader of the file needs: present, a plain file, readable.
  bool isReadableFile() const { return exists && isRegular && isReadable; }
};

class File {
 public:
  // Fills status for the file; the error is set when the file cannot be
  // queried (missing, or a folder on its path is not searchable).
  static oxUtil::Error query(const Filename& file, FileStatus& status);
};

}  // namespace oxOS
