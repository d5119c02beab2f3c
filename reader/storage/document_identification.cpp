/*
 * Decides what kind of document a path holds and which release wrote it, going by the content and
 * using the suffix only as a cross-check. A few leading bytes settle the older tessellated files;
 * other files must carry the container magic and are then opened as streams, whose names give the
 * kind and whose content gives the release. The file is read once and handed on to the stream
 * layer, which has to be closed again before the answer is returned.
 */
#include "reader/storage/document_identification.h"

#include <cstring>
#include <memory>
#include <vector>

#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_release.h"
#include "reader/storage/container_state.h"
#include "reader/storage/document_file.h"
#include "reader/storage/logical_streams.h"

namespace {

constexpr size_t kMaxExtensionLength = 255;
constexpr char kContainerMagic[] = "V5_CFV2";
constexpr int kFirstAcceptedRelease = 6;
// Bytes of a stream read beyond its size, so that byte 4 of a short
// "CATProdCont" stream reads as 0.
constexpr size_t kStreamReadSlack = 100;

struct VersionByteEntry {
    int versionByte;
    int code;
    bool needsV;  // the code holds only for a file beginning with 'V'
};

// Searched by version byte alone, so each byte value may appear only once.
const VersionByteEntry kVersionBytes[] = {
    {54, 11, false}, {56, 10, false}, {250, 10, false}, {0, 12, true},
    {28, 13, true},  {118, 14, true}, {198, 15, true},  {42, 16, true},
};

// Starts at index 1 because the text begins with the extension's dot. Only ASCII letters change,
// whatever the locale.
std::string upperFromSecond(std::string text)
{
    for (size_t k = 1; k < text.size(); ++k)
        if (text[k] >= 'a' && text[k] <= 'z')
            text[k] = static_cast<char>(text[k] - 'a' + 'A');
    return text;
}

bool hasContainerMagic(const CC5DocumentFile& file)
{
    const std::vector<uint8_t>& bytes = file.bytes();
    // Leaves out the string's closing zero, so 7 bytes are compared.
    const size_t length = sizeof kContainerMagic - 1;
    return bytes.size() >= length && std::memcmp(bytes.data(), kContainerMagic, length) == 0;
}

int sniffVersionOf(const CC5DocumentFile& file, int* code)
{
    if (code)
        *code = -1;
    const std::vector<uint8_t>& bytes = file.bytes();
    if (bytes.empty())
        return -1;
    const uint8_t first = bytes[0];
    int versionByte = 0;
    // The first byte tells where the version byte lies. Any other first byte leaves versionByte at
    // 0, which matches the table's 0 entry: the result is then 1 but the code stays -1, as that
    // entry needs a 'V'.
    const size_t offset = first == 'V' ? 65 : first == 1 ? 101 : first == 0 ? 104 : 0;
    if (offset > 0) {
        if (offset >= bytes.size())
            return -1;  // too short to be an older tessellated file
        versionByte = bytes[offset];
    }
    for (const VersionByteEntry& entry : kVersionBytes) {
        if (entry.versionByte != versionByte)
            continue;
        // A file that begins with 1 and has 54 at byte 101 gets code 11; with 28 there it gets -1,
        // though the version byte is known.
        if (code)
            *code = !entry.needsV || first == 'V' ? entry.code : -1;
        return 1;
    }
    return -1;
}

// The release that the streams name, and whether the mark was one no table knows.
struct ReleaseScan {
    int release = kReleaseNotDetermined;
    bool unknownMark = false;

    void set(int value, bool unknown)
    {
        release = value;
        unknownMark = unknown;
    }
    // A release below 6 is reported as too old, unless no table knew its mark.
    void normalise()
    {
        if (release < kFirstAcceptedRelease && !unknownMark)
            release = kReleaseTooOld;
    }
};

// The index from readCgmRelease is two above the release: 8 gives release 6, while 7 gives 5,
// which normalise() then turns into too old. Index 0 is a mark without a release, and a negative
// index leaves the scan as it was.
int partReleaseFromGeometry(const std::vector<uint8_t>& bytes, ReleaseScan& scan)
{
    const int index = readCgmRelease(bytes.data(), bytes.size());
    if (index == 0)
        scan.set(kReleaseNotDetermined, true);
    else if (index > 0)
        scan.set(index - 2, false);
    return 0;
}

// Goes through all the streams without stopping, so a later stream of the wanted name replaces the
// release of an earlier one.
int scanRelease(int kind)
{
    ReleaseScan scan;
    std::string name;
    std::vector<uint8_t> bytes;
    for (int i = 0; i < getStreamCount(); ++i) {
        getStreamName(i, name);
        const bool wanted = kind == kFileKindProduct ? name == "CATProdCont" : name == "CGMGeom";
        if (wanted && readStream(i, bytes) > 0) {
            if (kind == kFileKindProduct) {
                // Makes byte 4 readable for any stream: one of 3 bytes reads 0 there and counts as
                // too old.
                bytes.resize(bytes.size() + kStreamReadSlack, 0);
                const int release = productReleaseFromByte(bytes[4]);
                // The unknown mark is recorded because normalise() still runs for the streams that
                // follow and must leave this result alone.
                scan.set(release, release == kReleaseNotDetermined);
                continue;  // a product release is kept as it is
            }
            partReleaseFromGeometry(bytes, scan);
        }
        scan.normalise();
    }
    return scan.release;
}

// One "CATPrtCont" stream makes the document a part, even beside product streams. Without it the
// answer is product, whatever the other streams are.
int findKind()
{
    std::string name;
    for (int i = 0; i < getStreamCount(); ++i) {
        getStreamName(i, name);
        if (name == "CATPrtCont")
            return kFileKindPart;
    }
    return kFileKindProduct;
}

}  // namespace

int fileKindFromSuffix(const char* path)
{
    if (!path)
        return kFileKindUnknown;
    // The dot is looked for only after the last slash, so "a.b/part" has no extension.
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    const char* dot = std::strrchr(name, '.');
    if (!dot || std::strlen(dot) > kMaxExtensionLength)
        return kFileKindUnknown;
    const std::string extension = upperFromSecond(dot);
    if (extension == ".CATPART")
        return kFileKindPart;
    if (extension == ".CATPRODUCT")
        return kFileKindProduct;
    if (extension == ".MODEL")
        return kFileKindTessellated;
    return kFileKindUnknown;
}

int sniffCgrVersion(const char* path, int* code)
{
    if (code)
        *code = -1;
    CC5DocumentFile file;
    if (!path || !file.open(path))
        return -1;
    return sniffVersionOf(file, code);
}

// Maps ranges of the mark byte to releases. The steps are uneven: 144 gives 7 and 145 gives 9, so
// no byte gives 8.
int productReleaseFromByte(int byte4)
{
    if (byte4 < 141)
        return kReleaseTooOld;
    if (byte4 <= 142)
        return 6;
    if (byte4 <= 144)
        return 7;
    if (byte4 <= 150)
        return byte4 - 136;  // 145 is release 9 ... 150 release 14
    if (byte4 == 153)
        return 15;
    if (byte4 == 154)
        return 16;
    // 151, 152 and everything from 155 on are marks of releases no table knows.
    return kReleaseNotDetermined;
}

int isDrawingDocument(const char* path)
{
    auto file = std::make_unique<CC5DocumentFile>();
    if (!path || !file->open(path) || !hasContainerMagic(*file))
        return 0;
    bool drawing = false;
    bool partOrProduct = false;
    // Only a plain directory, result 0, is searched; a tessellated one returns 2 and is never
    // reported as a drawing.
    if (openContainerStreams(path, std::move(file)) == 0) {
        std::string name;
        for (int i = 0; i < getStreamCount(); ++i) {
            getStreamName(i, name);
            drawing = drawing || name == "CATDrwCont";
            partOrProduct = partOrProduct || name == "CATPrtCont" || name == "CATProdCont";
        }
    }
    // Runs after a failed open as well, so that nothing of this check stays in the stream layer.
    closeContainerStreams();
    return drawing && !partOrProduct ? 1 : 0;
}

int identifyDocument(const char* path, int* release, int* extensionOk)
{
    int releaseValue = kReleaseNotDetermined;
    int extension = 1;
    // Captures by reference, so each return reports the release and extension as they stand at
    // that moment. Null outputs are skipped, and a failure code below kFileKindPart does not
    // overwrite the stored file kind.
    const auto answer = [&](int kind) {
        if (release)
            *release = releaseValue;
        if (extensionOk)
            *extensionOk = extension;
        if (kind >= kFileKindPart)
            containerState().fileKind = kind;
        return kind;
    };
    if (!path)
        return answer(kDocumentCannotOpen);

    // The file is read once: the checks below and the container layer share its bytes.
    auto file = std::make_unique<CC5DocumentFile>();
    if (!file->open(path))
        return answer(kDocumentCannotOpen);
    int code = -1;
    // Container files begin with 'V' too and can match codes 12 to 16, so only 10 and 11 settle
    // the kind here.
    if (sniffVersionOf(*file, &code) == 1 && (code == 10 || code == 11)) {
        releaseValue = code;
        return answer(kFileKindTessellated);
    }
    if (!hasContainerMagic(*file))
        return answer(kDocumentUnreadable);

    const int streams = openContainerStreams(path, std::move(file));
    // Result 2 means that the directory has a "SceneGraph" stream: the kind is known without a
    // scan, and the release stays undetermined.
    if (streams < 0 || streams == 2) {
        closeContainerStreams();
        return answer(streams < 0 ? kDocumentUnreadable : kFileKindTessellated);
    }
    const int kind = findKind();
    // Has to come before the streams are closed, because it reads their content.
    releaseValue = scanRelease(kind);
    closeContainerStreams();
    releaseGeometryTable();
    // A mismatch is only reported and does not change the kind: a file "x.bin" with a "CATPrtCont"
    // stream is still a part, with extensionOk at -1.
    if (fileKindFromSuffix(path) != kind)
        extension = -1;
    return answer(kind);
}
