/*
 * Turns the bytes of a tessellated document into a record stream and drives the reading of it. The
 * constructor sets the start offset and, for codes 9 to 11, reads the bytes directly; for later or
 * unknown codes it looks up "Describe" and the record stream in the container directory. read()
 * then calls the record reader of the release until it answers -1, and turns exceptions into a
 * result and a message. readMainDataStreams comes after that and fills process-wide lists, which
 * createQuery hands to a query.
 */
#include "reader/cgr/cgr_document.h"

#include <algorithm>
#include <cstring>

#include "reader/cgr/cgr_main_data.h"
#include "reader/cgr/cgr_query.h"
#include "reader/storage/container_file.h"
#include "reader/storage/container_state.h"
#include "reader/storage/reader_state.h"
#include "reader/util/cgr_exception.h"

namespace {

constexpr size_t kMessageCapacity = 49;
constexpr size_t kMaxNameCharacters = 40000;

// The release code of a version byte named by "Describe"; others stay.
int describedCode(int value)
{
    // The bytes do not rise with the codes: 42 gives 16, while 118 and 198 give 14 and 15. A byte
    // that already is a code, such as 14, passes unchanged.
    switch (value) {
    case 0:
        return 12;
    case 28:
        return 13;
    case 42:
        return 16;
    case 118:
        return 14;
    case 198:
        return 15;
    default:
        return value;
    }
}

std::string cutMessage(const char* text)
{
    std::string message = text ? text : "";
    if (message.size() > kMessageCapacity)
        message.resize(kMessageCapacity);
    return message;
}

// The 8-bit text of an entry name: the low byte of each character.
std::string narrowName(const CC5DirectoryEntry& entry)
{
    std::string name;
    // The zero test is made on the low byte alone, so a character such as 0x0100 ends the name
    // too.
    for (size_t k = 0; k < entry.nameUnits.size() && k < kMaxNameCharacters; ++k) {
        const auto c = static_cast<char>(entry.nameUnits[k] & 0xFF);
        if (c == 0)
            break;
        name.push_back(c);
    }
    return name;
}

}  // namespace

CC5CgrDocument::CC5CgrDocument()
{
    std::copy(kCgrIdentity, kCgrIdentity + 16, currentTransform_);
}

CC5CgrDocument::CC5CgrDocument(const uint8_t* bytes, uint32_t size, int releaseCode, int byteOrder)
    : releaseCode_(releaseCode), byteOrder_(byteOrder)
{
    std::copy(kCgrIdentity, kCgrIdentity + 16, currentTransform_);
    if (bytes)
        data_.assign(bytes, bytes + size);
    // A code below 9 gets no record stream. -1 goes on to the default case below, where "Describe"
    // may still name the release.
    if (releaseCode < 9 && releaseCode != -1)
        return;
    switch (releaseCode) {
    case 9:
        startOffset_ = 169;
        break;
    case 10: {
        // The place of the version byte depends on the byte order. If it lies past the end,
        // recordStream_ stays null and read() answers -1.
        const size_t at = byteOrder == kStreamLittleEndian ? 101 : 104;
        if (at >= data_.size())
            return;  // the version byte lies outside the document
        const int version = data_[at];
        if (version == 56) {
            compactLayout_ = 1;
            startOffset_ = 120;
        } else {
            startOffset_ = 170;  // 250 and 230, and any other version
        }
        break;
    }
    case 11:
        startOffset_ = 170;
        break;
    default:
        chooseRecordStream();
        break;
    }
    // Tests the code that was passed in, not releaseCode_, which chooseRecordStream may have
    // changed. For a container the stream has been made from one directory entry and must not be
    // replaced by the whole file.
    if (releaseCode >= 9 && releaseCode <= 11)
        recordStream_ = std::make_unique<CC5ByteStream>(data_.data(), static_cast<uint32_t>(data_.size()), byteOrder);
    if (recordStream_) {
        recordStream_->setMessage("NO ERROR");
        messageText_.clear();
        recordStream_->setVersionCode(releaseCode);
        recordStream_->setByteOrder(byteOrder);
    }
}

void CC5CgrDocument::chooseRecordStream()
{
    // Kept because byteOrder_ is overwritten from "Describe" below, while the record stream is
    // still built with the order the caller gave.
    const int givenOrder = byteOrder_;
    readDirectory();
    const int describe = findStreamByName("Describe");
    std::vector<uint8_t> bytes;
    // getStreamData answers the size plus 1, so 2 is the least result of a stream that has bytes,
    // and bytes[0] exists from here on.
    if (describe < 0 || getStreamData(describe, bytes) < 2)
        return;  // no "Describe": the release cannot be known
    const int order = bytes[0];
    byteOrder_ = order;
    // The appended 0 byte counts in bytes.size(). More than 2 therefore means that index 1 is a
    // real byte of the stream, and more than 5 means the same for index 4.
    if (order == 1 && bytes.size() > 2)
        releaseCode_ = bytes[1];
    else if (order == 0 && bytes.size() > 5)
        releaseCode_ = bytes[4];
    else if (order == 0 || order == 1)
        return;  // the code byte lies outside the stream
    releaseCode_ = describedCode(releaseCode_);
    describedRelease_ = releaseCode_;
    describedByteOrder_ = byteOrder_;

    // Stays -1 for codes outside 12 to 16 and for a name that is not found; no record stream is
    // made then, and read() reports the release as not supported.
    int records = -1;
    if (releaseCode_ == 12) {
        startOffset_ = 5;
        records = findStreamByName("SceneGraph");
    } else if (releaseCode_ == 13) {
        startOffset_ = 0;
        records = findStreamByName("MainDataStream");
    } else if (releaseCode_ >= 14 && releaseCode_ <= 16) {
        startOffset_ = 0;
        // Several entries can carry this name, and the releases differ in which one holds the
        // records: 13 takes the last match, 14 to 16 the third from the start.
        records = findThirdStreamByName("MainDataStream");
    }
    if (records < 0 || getStreamData(records, bytes) <= 0 || bytes.empty())
        return;
    recordStream_ = std::make_unique<CC5ByteStream>(bytes.data(), static_cast<uint32_t>(bytes.size()), givenOrder);
}

void CC5CgrDocument::readDirectory()
{
    // The directory of the copy, read with the container layer's own checks; a
    // directory they refuse leaves the document without entries.
    try {
        CUtByteCursor cursor(data_);
        const CC5ContainerHeader header = parseContainerHeader(cursor);
        cursor.seek(header.directoryOffset);
        directory_ = parseDirectory(cursor, static_cast<int64_t>(data_.size()));
    } catch (const CC5CgrException&) {
        directory_ = CC5Directory();
    }
}

CC5CgrDocument::~CC5CgrDocument()
{
    // The instances that were merged are deleted here, which is why the loop below starts at
    // instancesMerged_; from 0 it would delete them twice.
    partBodies_.clear();
    // Merged instances went with partBodies_; the list itself only holds pointers.
    for (size_t i = instancesMerged_; i < instances_.count(); ++i)
        delete instances_[i];
    ownedBodies_.clear();
    headers_.clear();
    items_.clear();
    transformStack_.clear();
}

int CC5CgrDocument::getStreamData(int entry, std::vector<uint8_t>& out) const
{
    // Cleared before the checks, so a refused entry does not leave the bytes of an earlier call in
    // a reused vector.
    out.clear();
    if (entry < 0 || static_cast<size_t>(entry) >= directory_.entries.size())
        return 0;
    const CC5DirectoryEntry& e = directory_.entries[static_cast<size_t>(entry)];
    // Zero or a negative size is passed on as it is, so callers test for a result above 0 rather
    // than for one that is not 0.
    if (e.streamSize < 1)
        return e.streamSize;
    if (gatherStreamBytes(e, data_, out) != e.streamSize)
        return 0;  // an extent outside the document: no bytes
    // A stream of 10 bytes gives 11 bytes and the result 11. Callers that need the true length
    // must take off 1.
    out.push_back(0);
    return e.streamSize + 1;
}

int CC5CgrDocument::findStreamByName(const char* text) const
{
    // Searches backwards for a name that contains the text, so the last match wins. Entry 0 is not
    // looked at.
    for (int i = getDirectoryCount() - 1; i >= 1; --i)
        if (narrowName(directory_.entries[static_cast<size_t>(i)]).find(text) != std::string::npos)
            return i;
    return -1;
}

int CC5CgrDocument::findThirdStreamByName(const char* text) const
{
    int seen = 0;
    // Unlike findStreamByName this counts from the front and includes entry 0; the counter goes up
    // only on a match.
    for (int i = 0; i < getDirectoryCount(); ++i)
        if (narrowName(directory_.entries[static_cast<size_t>(i)]).find(text) != std::string::npos && ++seen == 3)
            return i;
    return -1;
}

int CC5CgrDocument::findStreamAfterName(const char* name, int mode) const
{
    // The whole name must match here. The result is not checked against the directory: with 10
    // entries and a match at 8, mode 1 gives 10, which getStreamData then refuses. 0 stands for no
    // match.
    for (int i = getDirectoryCount() - 2; i >= 1; --i)
        if (narrowName(directory_.entries[static_cast<size_t>(i)]) == name)
            return i + (mode == 1 ? 2 : 3);
    return 0;
}

int CC5CgrDocument::hasAnnotationStreams(int& flag) const
{
    // The flag is written only on a hit, so the caller has to set it to 0 first.
    for (int i = getDirectoryCount() - 1; i >= 1; --i) {
        const std::string name = narrowName(directory_.entries[static_cast<size_t>(i)]);
        if (name.find("CATTPSCont") != std::string::npos || name.find("CATTPSViewCont") != std::string::npos ||
            name.find("CATTPSTTRSCont") != std::string::npos) {
            flag = 1;
            return 1;
        }
    }
    return 0;
}

CC5CgrPartBody* CC5CgrDocument::getPartBody(int i) const
{
    if (i < 0 || static_cast<size_t>(i) >= partBodies_.count())
        return nullptr;
    return partBodies_[static_cast<size_t>(i)];
}

const CC5CgrRecordHeader* CC5CgrDocument::getHeader(int i) const
{
    if (i < 0 || static_cast<size_t>(i) >= headers_.count())
        return nullptr;
    return headers_[static_cast<size_t>(i)];
}

const CC5CgrItemRecord* CC5CgrDocument::getItem(int i) const
{
    if (i < 0 || static_cast<size_t>(i) >= items_.count())
        return nullptr;
    return items_[static_cast<size_t>(i)];
}

const CC5CgrHeaderValues* CC5CgrDocument::getFirstHeaderValues() const
{
    if (headers_.count() == 0 || !headers_[0])
        return nullptr;
    return headers_[0]->getValues();
}

int CC5CgrDocument::read(int mode)
{
    // An old release holds no records (a part's colours are searched in its
    // bytes); a code left at -1 is a release that could not be known.
    if (releaseCode_ < 9 && releaseCode_ != -1)
        return 1;
    // Set after the release check, so a document of an old release keeps the read mode it had, -1
    // at first.
    readMode_ = mode;
    if (!recordStream_) {
        // Without records (no "Describe", no record stream, or a release it
        // does not describe) there is nothing this reader can read.
        messageText_ = kNotSupported;
        return -1;
    }
    // Three outcomes of a throw: the contact message gives 0 and its text is kept, another
    // CC5CgrException gives -1 with an empty text, and anything else also records
    // kReaderErrorTessellated, which makes buildCgrDocument leave out the main data.
    try {
        return readCgrRecords();
    } catch (const CC5CgrException& e) {
        messageText_ = cutMessage(e.getMessage());
        if (std::strcmp(e.getMessage(), kContactMessage) == 0)
            return 0;
        messageText_.clear();
        return -1;
    } catch (...) {
        recordStream_->appendMessage("Unknown Error");
        messageText_ = cutMessage(recordStream_->getMessage());
        setReaderError(kReaderErrorTessellated);
        return -1;
    }
}

int CC5CgrDocument::readCgrRecords()
{
    recordStream_->setOffset(static_cast<uint32_t>(std::max(startOffset_, 0)));
    // State that one record leaves for a later one is reset, so a second read does not start with
    // leftovers of the first.
    pendingViewFlag_ = 0;
    hasInstances_ = 0;
    recordReference_ = 0;
    referenceUsed_ = 0;
    multiBodyPending_ = 0;
    if (releaseCode_ >= 9 && releaseCode_ <= 16) {
        auto readRecord = [this]() {
            if (releaseCode_ >= 14)
                return readCgrRecordV14();
            return releaseCode_ >= 12 ? readCgrRecordV12() : readCgrRecordV9();
        };
        // -1 from a record reader means the end of the data, not a failure; failures leave this
        // loop as exceptions.
        while (readRecord() != -1) {
        }
        messageText_ = cutMessage(recordStream_->getMessage());
        return 1;
    }
    recordStream_->setMessage(kNotSupported);
    messageText_ = kNotSupported;
    return -1;
}

int CC5CgrDocument::readMainDataStreams()
{
    // The result is 1 on every path. Whether a load failed shows only in getReaderError.
    if (!isMainDataStreamReadingEnabled() || containerState().fileKind != kFileKindTessellated || releaseCode_ < 14)
        return 1;
    int flag = 0;
    if (!hasAnnotationStreams(flag))
        return 1;
    const int first = findStreamAfterName("MainDataStream", 1);
    const int second = findStreamAfterName("MainDataStream", 2);
    // An index of 0 is no entry: nothing is loaded from it.
    std::vector<uint8_t> data;
    if (first > 0 && getStreamData(first, data) > 0 && !data.empty())
        loadFirstMainDataStream(data.data(), static_cast<uint32_t>(data.size()), byteOrder_);
    // A failed first load skips the second, so its error code is not replaced by one from the
    // second list.
    if (getReaderError() != kReaderErrorMainDataFirst && second > 0 && getStreamData(second, data) > 0 &&
        !data.empty())
        loadSecondMainDataStream(data.data(), static_cast<uint32_t>(data.size()), byteOrder_);
    return 1;
}

CC5CgrQuery* CC5CgrDocument::createQuery() const
{
    // Checked before the lists, because a failed load leaves its list in place with the blocks
    // read up to the failure.
    const int error = getReaderError();
    if (error == kReaderErrorMainDataFirst || error == kReaderErrorMainDataSecond)
        return nullptr;
    CC5CgrBlockList* first = firstBlockList();
    CC5CgrBlockList* second = secondBlockList();
    const bool firstHasBlocks = first && !first->blocks.empty();
    const bool secondHasBlocks = second && !second->blocks.empty();
    if (!firstHasBlocks && !secondHasBlocks)
        return nullptr;
    // One list with blocks is enough; the other may be null or empty. The query gets plain
    // pointers, as the lists belong to the main data state.
    return new CC5CgrQuery(first, second);
}
