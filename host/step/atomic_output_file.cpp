/*
 * Writes output through a temporary file that is renamed over the target on commit. The order is
 * open, write to the stream, then commit; a failure once the temporary file exists discards it.
 * The temporary name doubles as the state: while it is not empty, there is a file to commit or
 * remove.
 */
#include "host/step/atomic_output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/base/ox_os_filename.h"

namespace cv5step {

namespace {

oxUtil::Error systemError(const std::string& what, int code) {
  return oxUtil::Error(code, what + ": " + std::strerror(code));
}

// The permissions a newly created file gets under the process's umask.
mode_t defaultFileMode() {
  // umask can only be read by setting it, so the old mask is put back at once. A mask of 022 gives
  // 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

AtomicOutputFile::AtomicOutputFile(std::string path) : path_(std::move(path)) {}

AtomicOutputFile::~AtomicOutputFile() { discard(); }

oxUtil::Error AtomicOutputFile::open() {
  if (path_.empty()) return oxUtil::Error(EINVAL, "no output file name");
  oxOS::Filename target(path_);
  // Placed in the target's folder because rename cannot cross file systems.
  std::string pattern = target.dirName().asMultibyte() + "/." + target.baseName().asMultibyte() + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return systemError("cannot create a temporary file beside " + path_, errno);
  temporary_ = name.data();
  // mkstemp creates the file for its owner alone, which the target would otherwise inherit.
  int modeResult = ::fchmod(fd, defaultFileMode());
  int modeError = errno;
  ::close(fd);
  if (modeResult != 0) {
    discard();
    return systemError("cannot set the permissions of " + temporary_, modeError);
  }
  out_.open(temporary_, std::ios::binary | std::ios::trunc);
  if (!out_) {
    discard();
    return oxUtil::Error(EIO, "cannot open " + temporary_);
  }
  return oxUtil::Error();
}

oxUtil::Error AtomicOutputFile::commit() {
  if (temporary_.empty()) return oxUtil::Error(EINVAL, "the output file was not opened");
  out_.flush();
  bool written = static_cast<bool>(out_);
  out_.close();
  if (!written || out_.fail()) {
    discard();
    return oxUtil::Error(EIO, "cannot write " + temporary_);
  }
  // The stream gives no descriptor to sync, so the file is reopened. Syncing before the rename
  // keeps the target's name from pointing to text not yet on disk.
  int fd = ::open(temporary_.c_str(), O_RDONLY);
  if (fd < 0 || ::fsync(fd) != 0) {
    int code = errno;
    if (fd >= 0) ::close(fd);
    discard();
    return systemError("cannot flush " + temporary_, code);
  }
  ::close(fd);
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
    int code = errno;
    discard();
    return systemError("cannot replace " + path_, code);
  }
  // The file now belongs to the target, so the destructor's discard finds no name and removes
  // nothing.
  temporary_.clear();
  return oxUtil::Error();
}

void AtomicOutputFile::discard() {
  if (out_.is_open()) out_.close();
  if (!temporary_.empty()) {
    std::remove(temporary_.c_str());
    temporary_.clear();
  }
}

}  // namespace cv5step
