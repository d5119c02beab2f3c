#include "reader/storage/document_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

CC5DocumentFile::~CC5DocumentFile()
{
    close();
}

bool CC5DocumentFile::open(const std::string& path)
{
    close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    descriptor_ = fd;
    size_ = static_cast<int64_t>(info.st_size);
    return true;
}

void CC5DocumentFile::close()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
    size_ = 0;
}

bool CC5DocumentFile::readAt(int64_t offset, int64_t length, uint8_t* destination) const
{
    if (descriptor_ < 0 || offset < 0 || length < 0 || length > size_ - offset)
        return false;
    while (length > 0) {
        const ssize_t got = ::pread(descriptor_, destination, static_cast<size_t>(length), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        destination += got;
        offset += got;
        length -= got;
    }
    return true;
}

void reportDocumentFileUnreadable()
{
    std::printf("ERROR: Could not Open the CATIA File...");
    std::fflush(stdout);
}
