/*
 * Reads a table of document links from a buffer and maps link ids to paths and lookup places. The
 * constructors set folder_ and then call read, which takes the header, the link records and the id
 * list in that order. The first record gives the buffer its own path, against which later records
 * are resolved. Ids and paths come from separate lists and are joined by position. Setting
 * stopped_ ends the records and also skips the id list, so the maps stay empty while paths already
 * read remain available by index.
 */
#include "reader/product/c5_link_table.h"

#include <algorithm>
#include <cctype>

#include "reader/product/c5_product_reader.h"
#include "reader/product/link_paths.h"
#include "reader/storage/container_state.h"
#include "reader/util/byte_buffer.h"

namespace {

constexpr uint8_t kQuote = 34;
constexpr uint8_t kDollar = 36;
constexpr uint8_t kBang = 33;
constexpr uint8_t kHash = 35;
constexpr uint8_t kTailMark = 0x9F;
constexpr uint8_t kNextHead = 0xE0;
constexpr int32_t kLargestSkippedValue = 3000;
constexpr int32_t kReplacedId = 315;
constexpr int64_t kLargestIdStep = 1000;
constexpr int kHeaderTexts = 3;

uint8_t peek(CUtByteBuffer& buffer)
{
    uint8_t b = 0;
    buffer.peekByte(b);
    return b;
}

bool isNameLengthByte(uint8_t b)
{
    return b == 5 || b == 6 || b == 7 || b == 13;
}

// n bytes as they are stored.
std::string readRaw(CUtByteBuffer& buffer, int64_t n)
{
    std::string text;
    buffer.readRawString(text, n);
    return text;
}

std::string readCounted(CUtByteBuffer& buffer)
{
    uint8_t n = 0;
    buffer.readByte(n);
    return readRaw(buffer, n);
}

bool equalsIgnoringCase(const std::string& a, const char* b)
{
    const std::string other(b);
    // The sizes are compared first because std::equal reads as many characters of other as a has.
    // The unsigned char parameters keep bytes above 127 valid for std::tolower.
    return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

}  // namespace

CC5LinkTable::CC5LinkTable(CUtByteBuffer& buffer)
{
    // folder_ has to be set before read runs, since stored paths are resolved against it.
    const CC5ProductReader* reader = CC5ProductReader::getCurrentReader();
    if (buffer.getDocumentKind() == 1 && reader)
        folder_ = linkFolderOfPath(reader->getPath());
    else
        folder_ = linkFolderOfPath(getDocumentPath());
    read(buffer);
}

CC5LinkTable::CC5LinkTable(CUtByteBuffer& buffer, const std::string& folder) : folder_(folder)
{
    read(buffer);
}

const char* CC5LinkTable::getLinkDocumentName(int32_t id) const
{
    // An empty result means either an unknown id or an id that had no path.
    const auto found = pathById_.find(id);
    return found == pathById_.end() ? "" : found->second.c_str();
}

const std::vector<std::string>& CC5LinkTable::getLinkLookupPlaces(int32_t id) const
{
    // The static empty list gives unknown ids something that outlives the call to refer to.
    static const std::vector<std::string> none;
    const auto found = lookupPlacesById_.find(id);
    return found == lookupPlacesById_.end() ? none : found->second;
}

int32_t CC5LinkTable::getId(int i) const
{
    // -1 does not prove that i is out of range, as readIds can also store -1 as an id.
    return i >= 0 && i < getIdCount() ? ids_[size_t(i)] : -1;
}

const char* CC5LinkTable::getPath(int i) const
{
    return i >= 0 && i < getPathCount() ? paths_[size_t(i)].c_str() : nullptr;
}

void CC5LinkTable::read(CUtByteBuffer& buffer)
{
    if (!readHeader(buffer))
        return;
    for (;;) {
        CC5DocLink link;
        link.setFirstRecord(linkCount_ == 0 ? 1 : 0);
        if (!readDocLink(buffer, link))
            break;
        // The first record is counted but not stored, so paths_[0] belongs to the second record
        // and pairs with ids_[0].
        if (linkCount_ > 0) {
            paths_.push_back(link.getPath().text());
            lookupPlaces_.push_back(link.getLookupPlaces());
        }
        ++linkCount_;
    }
    if (!stopped_ && buffer.isOk())
        readIds(buffer);
    // An id beyond the last path gets an empty path and no lookup places. When an id occurs twice,
    // its later position wins.
    for (size_t i = 0; i < ids_.size(); ++i) {
        pathById_[ids_[i]] = i < paths_.size() ? paths_[i] : std::string();
        lookupPlacesById_[ids_[i]] = i < paths_.size() ? lookupPlaces_[i] : std::vector<std::string>();
    }
}

bool CC5LinkTable::readHeader(CUtByteBuffer& buffer)
{
    uint8_t first = 0;
    buffer.readByte(first);
    if (first == 'U')
        buffer.setSwap(1);
    // The bound is inclusive, so four blocks are skipped, each led by its int32 length. A length
    // is checked against the remaining bytes before it moves the position.
    for (int i = 0; i <= kHeaderTexts; ++i) {
        int32_t n = 0;
        buffer.readInt32(n);
        if (n < 0 || n > buffer.getRemaining())
            return false;
        buffer.skip(n);
    }
    static const int kSkips[] = {2, 18, 13};
    for (int skipped : kSkips) {
        buffer.skip(skipped);
        readCounted(buffer);
    }
    return buffer.isOk();
}

bool CC5LinkTable::readDocLink(CUtByteBuffer& buffer, CC5DocLink& link)
{
    if (stopped_ || !buffer.isOk() || buffer.atEnd())
        return false;
    const uint8_t start = peek(buffer);
    // Either byte ends the records. It is only peeked, so readIds still finds it as the tag of its
    // first id.
    if (start == kQuote || start == kDollar)
        return false;
    buffer.skip(1);
    int32_t value = 0;
    readHead(buffer, value);
    // A record with value 0 has no path to read but is still kept, which holds later paths in step
    // with their ids.
    if (value != 0)
        resolveDocLinkPath(buffer, link);
    if (!stopped_)
        readTail(buffer);
    // A record cut short by the end of the bytes is not kept.
    return !stopped_ && buffer.isOk();
}

void CC5LinkTable::readHead(CUtByteBuffer& buffer, int32_t& value)
{
    uint8_t kind = 0;
    buffer.readByte(kind);
    value = 0;
    if (kind != 2 && kind != 3)
        return;
    int32_t unused = 0;
    buffer.readInt32(unused);
    buffer.skip(1);
    buffer.readInt32(value);
    if (kind == 2)
        return;
    // After kind 3 the next byte decides how much more belongs to the head. It is only peeked, so
    // each skip includes it. A tail mark here means no path follows, and it is left for readTail.
    switch (peek(buffer)) {
    case kTailMark:
        value = 0;
        break;
    case 1:
    case 17:
        // For bytes 1 and 17 the extra bytes are skipped only when value is nonzero and at most
        // 3000.
        if (value != 0 && value <= kLargestSkippedValue)
            buffer.skip(peek(buffer) == 1 ? 6 : 22);
        break;
    case 16:
        buffer.skip(21);
        break;
    case 165:
        buffer.skip(20);
        break;
    case 5:
        buffer.skip(10);
        break;
    default:
        break;
    }
}

void CC5LinkTable::readTail(CUtByteBuffer& buffer)
{
    uint8_t mark = 0;
    buffer.readByte(mark);
    if (mark != kTailMark)
        return;
    // Five tags follow the mark: '!' carries two bytes, '"' and '#' four, and other tags none.
    // Five '!' tags therefore take 15 bytes.
    for (int i = 0; i < 5; ++i) {
        uint8_t t = 0;
        buffer.readByte(t);
        if (t == kBang) {
            uint16_t unused = 0;
            buffer.readRawUInt16(unused);
        } else if (t == kQuote || t == kHash) {
            int32_t unused = 0;
            buffer.readInt32(unused);
        }
    }
    buffer.skip(1);
    // A further head may follow the tail. It is read here and its value dropped, so that the next
    // record starts behind it.
    if (buffer.isOk() && peek(buffer) == kNextHead && !buffer.atEnd()) {
        buffer.skip(1);
        int32_t unused = 0;
        readHead(buffer, unused);
    }
}

// Steps forward until a plausible name length is followed by a byte from 1 to 127, then reads the
// name and the block length. A false result with stopped_ unset means the record has no name; with
// stopped_ set, the table cannot be read further.
bool CC5LinkTable::findNameRecord(CUtByteBuffer& buffer, int64_t& blockEnd)
{
    while (buffer.isOk() && buffer.getRemaining() >= 2) {
        uint8_t b = 0;
        buffer.readByte(b);
        const uint8_t next = peek(buffer);
        if (isNameLengthByte(b) && next >= 1 && next <= 127) {
            readRaw(buffer, b);  // the document name
            int32_t length = 0;
            buffer.readInt32(length);
            // The sum is formed in 64 bits so that a large length cannot wrap round and pass the
            // size check.
            blockEnd = int64_t(buffer.getPosition()) + length;
            if (!buffer.isOk() || length < 0 || blockEnd > int64_t(buffer.getSize()))
                stopped_ = true;
            return !stopped_;
        }
        // A small count followed by 0 is jumped over together with its content: b = 3 skips four
        // more bytes. A 0 followed by a nonzero byte ends the search, and other bytes are passed
        // one at a time.
        if (b <= 25 && next == 0)
            buffer.skip(int64_t(1) + b);
        else if (b == 0)
            return false;
    }
    // The bytes ended inside the record.
    stopped_ = true;
    return false;
}

void CC5LinkTable::resolveDocLinkPath(CUtByteBuffer& buffer, CC5DocLink& link)
{
    int64_t blockEnd = -1;
    if (!findNameRecord(buffer, blockEnd))
        return;
    const std::string storageKind = readCounted(buffer);
    CUtString lastText(storageKind.c_str());
    std::string storageName;
    if (storageKind == "CATWin") {
        // This branch does not use blockEnd; readWindowsPath itself leaves the buffer at the tail
        // mark.
        readWindowsPath(buffer, link);
        return;
    }
    if (storageKind == "DocId") {
        uint16_t unused = 0;
        buffer.readRawUInt16(unused);
        uint8_t t = 0;
        buffer.readByte(t);
        if (t == 1) {
            storageName = readCounted(buffer);
            lastText = CUtString(readCounted(buffer).c_str());
        } else {
            // Gives back the 16-bit value and the byte just read, as they belong to what
            // readStoredPath reads next.
            buffer.skip(-3);
        }
    }
    readStoredPath(buffer, link, storageName, lastText);
    if (stopped_ || !buffer.isOk())
        return;
    if (blockEnd < buffer.getPosition()) {
        stopped_ = true;  // a block end behind the path would read the record again
        return;
    }
    buffer.seek(blockEnd);
}

void CC5LinkTable::readStoredPath(CUtByteBuffer& buffer, CC5DocLink& link, const std::string& storageName,
                                  const CUtString& lastText)
{
    const uint32_t at = buffer.getPosition();
    uint16_t length = 0;
    buffer.readRawUInt16(length);
    if (!buffer.isOk())
        return;
    // The value 0x229F is taken as the tail mark and a quote, not as a length of 8863: no path is
    // stored and lastText stands in. The position goes back because the caller stops the table
    // when it lies beyond blockEnd.
    if ((length & 0xFF) == kTailMark && (length >> 8) == kQuote) {
        buffer.seek(at);
        link.setPath(lastText);
        return;
    }
    if (length > buffer.getRemaining()) {
        stopped_ = true;
        return;
    }
    std::string stored = readRaw(buffer, length);
    if (equalsIgnoringCase(storageName, "TEAMPDM")) {
        // Only the part from the last '%' on is cut: "a%b%c" becomes "a%b".
        const size_t percent = stored.rfind('%');
        if (percent != std::string::npos)
            stored.erase(percent);
    }
    stored = toLocalPath(stored);
    if (link.getFirstRecord()) {
        // Later records read this path back through buffer.getPath(), so the first record has to
        // be handled before them.
        buffer.setPath(CUtString(stored.c_str()));
        link.setPath(CUtString(stored.c_str()));
        return;
    }
    const std::string resolved =
        resolveLinkPath(stored, buffer.getPath().text(), folder_, buffer.getDocumentKind() == 1);
    link.setPath(CUtString(resolved.c_str()));
    link.setLookupPlaces(linkLookupPlaces(stored, buffer.getPath().text(), folder_));
}

void CC5LinkTable::readWindowsPath(CUtByteBuffer& buffer, CC5DocLink& link)
{
    uint8_t n = 0;
    buffer.readByte(n);
    // The path starts at the drive letter before the first ":\".
    while (buffer.isOk() && buffer.getRemaining() >= 2) {
        uint8_t b = 0;
        buffer.peekByte(b);
        if (b == ':') {
            buffer.skip(1);
            const uint8_t next = peek(buffer);
            buffer.skip(-1);
            if (next == '\\')
                break;
        }
        buffer.skip(1);
    }
    if (buffer.getRemaining() < 2) {
        stopped_ = true;
        return;
    }
    // The buffer stands on the colon. Three back and two read leaves it one before the colon, on
    // the drive letter: from 20 to 17, then 19. The n bytes of the path start there.
    buffer.skip(-3);
    uint16_t unused = 0;
    buffer.readRawUInt16(unused);
    std::string path = readRaw(buffer, n);
    if (!buffer.isOk()) {
        stopped_ = true;
        return;
    }
    std::transform(path.begin(), path.end(), path.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    link.setPath(CUtString(toLocalPath(path).c_str()));
    // Searches for the tail mark followed by a quote and stays on the mark, which readTail expects
    // to read.
    while (buffer.isOk() && buffer.getRemaining() >= 2) {
        if (peek(buffer) == kTailMark) {
            buffer.skip(1);
            const uint8_t next = peek(buffer);
            buffer.skip(-1);
            if (next == kQuote)
                return;
        }
        buffer.skip(1);
    }
    stopped_ = true;
}

void CC5LinkTable::readIds(CUtByteBuffer& buffer)
{
    int32_t previous = 0;
    for (;;) {
        uint8_t tag = 0;
        buffer.readByte(tag);
        if (!buffer.isOk() || tag == kTailMark)
            return;
        int32_t id = 0;
        buffer.readInt32(id);
        if (!buffer.isOk())
            return;
        const uint8_t next = peek(buffer);
        // A full entry is a tag and four bytes, followed by the same tag or the tail mark.
        // Otherwise the entry is taken as a tag and two bytes: two bytes are given back and the id
        // becomes 315, or -1 once previous has reached 315.
        if (next != tag && next != kTailMark) {
            id = previous >= kReplacedId ? -1 : kReplacedId;
            buffer.skip(-2);
        }
        ids_.push_back(id);
        // A jump of more than 1000 ends the list after the id is stored: 1500 after 10 is kept,
        // but nothing behind it is read. The 64-bit difference cannot overflow.
        if (int64_t(id) - previous > kLargestIdStep)
            return;
        previous = id;
    }
}
