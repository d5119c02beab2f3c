/*
 * Confirms that a file is a tessellated document, picks its byte order and version from a few
 * header bytes and hands the whole content to buildCgrDocument. The first byte decides where those
 * header bytes lie.
 */
#include "reader/entities/cgr_document_loading.h"

#include <cstdint>
#include <string>
#include <vector>

#include "reader/cgr/cgr_current_document.h"
#include "reader/storage/container_state.h"
#include "reader/storage/document_file.h"
#include "reader/storage/document_identification.h"

namespace {

// The format code of a version byte; -1 for a version not known.
int cgrFormatCode(int versionByte)
{
    switch (versionByte) {
    case 0:
        return 12;
    case 28:
        return 13;
    case 54:
        return 11;
    case 56:
    case 250:
        return 10;
    case 118:
        return 14;
    case 198:
        return 15;
    default:
        return -1;
    }
}

}  // namespace

int loadCgrDocument(const char* path)
{
    if (!path)
        return kFileKindUnknown;
    // The path is identified as given: file names are case-sensitive here.
    int release = 0;
    int suffixCheck = 0;
    int kind = identifyCatiaFile(path, &release, &suffixCheck);
    if (kind != kFileKindTessellated)
        return kind;

    CC5DocumentFile file;
    // The result tells the kind of the file, not whether it was loaded, so an unreadable or empty
    // file gives the same answer. The size check also makes bytes[0] valid below.
    if (!file.open(path) || file.size() <= 0)
        return kFileKindTessellated;
    const std::vector<uint8_t>& bytes = file.bytes();
    // An offset past the end reads as 0. A file that starts with 1 and is too short for byte 101
    // therefore gets format code 12, not -1.
    auto byteAt = [&bytes](size_t i) { return i < bytes.size() ? bytes[i] : 0; };

    int byteOrder = 0;
    int versionByte = 0;
    switch (bytes[0]) {
    case 'V':
        byteOrder = byteAt(64);
        versionByte = byteAt(65);
        break;
    case 1:
        byteOrder = 1;
        versionByte = byteAt(101);
        break;
    case 0:
        byteOrder = 0;
        versionByte = byteAt(104);
        break;
    default:
        byteOrder = bytes[0];
        versionByte = 0;
        break;
    }
    buildCgrDocument(bytes.data(), file.size(), cgrFormatCode(versionByte), byteOrder);
    return kFileKindTessellated;
}
