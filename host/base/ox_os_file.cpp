/*
 * Answers file status queries with POSIX stat and access. Failure comes back as the returned
 * error, with the status left at its defaults.
 */
#include "host/base/ox_os_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace oxOS {

oxUtil::Error File::query(const Filename& file, FileStatus& status) {
  status = FileStatus();
  const std::string& path = file.getName().asMultibyte();
  struct stat info;
  if (path.empty() || ::stat(path.c_str(), &info) != 0) {
    // An empty path skips stat, so errno would be stale; ENOENT takes its place.
    int code = path.empty() ? ENOENT : errno;
    return oxUtil::Error(code, std::string("cannot query ") + path + ": " + std::strerror(code));
  }
  status.exists = true;
  status.isRegular = S_ISREG(info.st_mode);
  status.isReadable = ::access(path.c_str(), R_OK) == 0;
  status.isWritable = ::access(path.c_str(), W_OK) == 0;
  status.size = static_cast<int64_t>(info.st_size);
  return oxUtil::Error();
}

}  // namespace oxOS
