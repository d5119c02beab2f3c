// Feeds arbitrary bytes to the container file reader: the directory parsed from
// memory, then the whole file path (directory, container table, every logical
// stream). Nothing may read outside the bytes, allocate beyond them, or hang.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "reader/storage/container_directory.h"
#include "reader/storage/container_state.h"
#include "reader/storage/logical_streams.h"
#include "reader/util/cgr_exception.h"

namespace {

// One document file per fuzzing process, rewritten for each input. It is
// unlinked at once (libFuzzer ends without running exit handlers) and reached
// through its descriptor.
int documentDescriptor()
{
    static const int fd = [] {
        const char* folder = std::getenv("TMPDIR");
        std::string name = std::string(folder && *folder ? folder : "/tmp") + "/cv5-fuzz-XXXXXX";
        std::vector<char> buffer(name.begin(), name.end());
        buffer.push_back('\0');
        const int made = mkstemp(buffer.data());
        if (made < 0)
            std::abort();
        ::unlink(buffer.data());
        return made;
    }();
    return fd;
}

const std::string& documentPath()
{
    static const std::string path = "/proc/self/fd/" + std::to_string(documentDescriptor());
    return path;
}

void writeDocument(const uint8_t* data, size_t size)
{
    const int fd = documentDescriptor();
    if (::ftruncate(fd, 0) != 0)
        std::abort();
    off_t at = 0;
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, at);
        if (n <= 0)
            std::abort();
        data += n;
        at += n;
        size -= static_cast<size_t>(n);
    }
}

void parseFromMemory(const uint8_t* data, size_t size)
{
    try {
        CUtByteCursor cursor(data, size);
        const CC5ContainerHeader header = parseContainerHeader(cursor);
        cursor.seek(header.directoryOffset);
        parseDirectory(cursor, static_cast<int64_t>(size));
    } catch (const CC5CgrException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    parseFromMemory(data, size);

    writeDocument(data, size);
    if (openContainerStreams(documentPath().c_str()) == 0) {
        std::vector<uint8_t> bytes;
        std::string name;
        for (int i = 0; i < getStreamCount(); ++i) {
            const int read = readNamedStream(i, name, bytes);
            if (read != getStreamSize(i) || bytes.size() != static_cast<size_t>(read) || read > static_cast<int>(size))
                std::abort();
        }
        getPreviewData(bytes);
    }
    closeContainerStreams();
    resetContainerState();
    return 0;
}
