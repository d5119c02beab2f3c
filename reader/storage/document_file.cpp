/*
 * Loads a whole regular file into memory and closes the descriptor at once, so later reads need no
 * system call. Opening either succeeds completely or leaves the object closed and empty.
 */
#include "reader/storage/document_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

CC5DocumentFile::~CC5DocumentFile() = default;

bool CC5DocumentFile::open(const std::string& path)
{
    // Drops the earlier bytes first, so a failed open cannot leave them behind.
    close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (read) {
        bytes_.resize(static_cast<size_t>(info.st_size));
        size_t filled = 0;
        while (read && filled < bytes_.size()) {
            const ssize_t got = ::read(fd, bytes_.data() + filled, bytes_.size() - filled);
            // A read interrupted by a signal is repeated.
            if (got < 0 && errno == EINTR)
                continue;
            // Zero bytes before the expected size means that the file became shorter, which fails
            // the open.
            read = got > 0;
            if (read)
                filled += static_cast<size_t>(got);
        }
    }
    ::close(fd);
    if (!read) {
        close();
        return false;
    }
    open_ = true;
    return true;
}

void CC5DocumentFile::close()
{
    open_ = false;
    std::vector<uint8_t>().swap(bytes_);
}

void reportDocumentFileUnreadable()
{
    std::printf("ERROR: Could not Open the CATIA File...");
    std::fflush(stdout);
}
