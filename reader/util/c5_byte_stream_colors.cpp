#include "reader/util/c5_byte_stream.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

// Colour records of release codes 14 to 16 stand in runs of one form:
//   short form (points, class 5; edges and curves, class 20): a tag and R, G, B
//   long form (faces, classes '0', ' ', 0xA0, 0xB0): a tag and R, G, B, A
// Little-endian data stores a tag class first (cc 04 FF FF, cc 04 04 FF) and the
// colour reversed; big-endian data stores the class last (FF FF 04 cc,
// FF 04 04 cc) and the colour as is.

namespace {

constexpr int64_t kShortRecordSize = 7;
constexpr int64_t kLongRecordSize = 8;

bool isFaceClass(int c)
{
    return c == kTagClassOther || c == kTagClassFace || c == kTagClassFaceAlt || c == kTagClassOtherAlt;
}

bool isWireClass(int c)
{
    return c == kTagClassPoint || c == kTagClassEdge;
}

bool isNewCodeFamily(int code)
{
    return code >= 14 && code <= 16;
}

}  // namespace

void CC5ByteStream::scanColorRuns(uint32_t start)
{
    scanPosition_ = start;
    const int64_t length = std::min<int64_t>(dataSize_, static_cast<int64_t>(data_.size()));
    // A call that finds no run leaves the position at length - 3, where no
    // record can start: the scan ends there.
    while (static_cast<int64_t>(scanPosition_) < length - 3)
        readColorRun();
}

void CC5ByteStream::readColorRun()
{
    const int64_t length = std::min<int64_t>(dataSize_, static_cast<int64_t>(data_.size()));
    const bool little = byteOrder_ == kStreamLittleEndian;
    const bool big = byteOrder_ == kStreamBigEndian;
    auto at = [this](int64_t p) { return data_[static_cast<size_t>(p)]; };
    // Whether a record of the form starts at p (the class not tested).
    auto hasForm = [&](int64_t p, bool longForm) {
        if (p < 0 || p + 3 >= length)
            return false;
        if (little)
            return at(p + 1) == 4 && at(p + 2) == (longForm ? 4 : 255) && at(p + 3) == 255;
        if (big)
            return at(p + 1) == (longForm ? 4 : 255) && at(p + 2) == 4;
        return false;
    };
    auto classAt = [&](int64_t p) { return little ? at(p) : at(p + 3); };
    const int64_t stop = length - 3;

    int64_t p = scanPosition_;
    bool longForm = false;
    for (; p < stop; ++p) {
        if (big && at(p) != 255)
            continue;  // the first record of a run is tested whole
        const int c = classAt(p);
        if (hasForm(p, false) && isWireClass(c)) {
            longForm = false;
            break;
        }
        if (hasForm(p, true) && isFaceClass(c)) {
            longForm = true;
            break;
        }
    }
    if (p >= stop) {
        scanPosition_ = static_cast<uint32_t>(std::max<int64_t>(stop, 0));
        return;
    }
    const int64_t size = longForm ? kLongRecordSize : kShortRecordSize;
    if (p + size > length) {
        // The record cannot be read: nothing after it can start a run.
        scanPosition_ = static_cast<uint32_t>(stop);
        return;
    }
    const int c = classAt(p);
    std::vector<CC5ColorTables::Rgb>& list = longForm ? colorTables_.faceColorRecords
                                             : c == kTagClassPoint ? colorTables_.pointColorRecords
                                                                   : colorTables_.edgeColorRecords;
    int records = 0;
    while (p + size <= length && hasForm(p, longForm)) {
        const int64_t k = p + 4;
        if (little && longForm)
            list.push_back({at(k + 3), at(k + 2), at(k + 1)});
        else if (little)
            list.push_back({at(k + 2), at(k + 1), at(k)});
        else
            list.push_back({at(k), at(k + 1), at(k + 2)});
        ++records;
        p += size;
    }
    scanPosition_ = static_cast<uint32_t>(p);
    if (longForm)
        colorTables_.faceRunLengths.push_back(records);
}

bool CC5ByteStream::findColorById(int32_t tag, int rgb[3], int kind) const
{
    const CC5ColorTables::Rgb* found = nullptr;
    if (isNewCodeFamily(versionCode_)) {
        auto range = colorTables_.colorsByTag.equal_range(tag);
        if (range.first == range.second)
            return false;
        auto entry = range.first;
        if (kind == 1 && std::next(entry) != range.second)
            ++entry;
        found = &entry->second;
    } else {
        const auto& table = kind == 0 ? colorTables_.solidColors : colorTables_.elementColors;
        if (kind != 0 && kind != 1)
            return false;
        auto entry = table.find(tag);
        if (entry == table.end())
            return false;
        found = &entry->second;
    }
    rgb[0] = (*found)[0];
    rgb[1] = (*found)[1];
    rgb[2] = (*found)[2];
    return true;
}

// Older layouts keep no runs: a face's record holds its tag after a 'P' or 'Q'
// byte, and the record tag that follows it gives the colour. Solid faces take
// the colour of an "other" record, faces of surface sets that of a face record.
bool CC5ByteStream::applyOrderRule(int32_t tag, int64_t q, bool firstTestOnly)
{
    auto solid = colorTables_.solidFaceTags.find(tag);
    auto surface = colorTables_.surfaceFaceTags.find(tag);
    const bool inSolid = solid != colorTables_.solidFaceTags.end();
    const bool inSurface = surface != colorTables_.surfaceFaceTags.end();
    const bool solidFirst = inSolid && (!inSurface || solid->second != 1);
    const auto from = static_cast<uint32_t>(q);
    auto storeSolid = [&]() {
        if (!isNextTagOtherClass(from, dataEnd_))
            return false;
        int rgb[3];
        readTagColorWithDefault(from, rgb, 0);
        colorTables_.solidColors.emplace(tag, CC5ColorTables::Rgb{rgb[0], rgb[1], rgb[2]});
        if (inSolid)
            solid->second = 1;
        return true;
    };
    auto storeElement = [&]() {
        if (!isNextTagSpaceClass(from, dataEnd_))
            return false;
        int rgb[3];
        readTagColorWithDefault(from, rgb, 1);
        colorTables_.elementColors.emplace(tag, CC5ColorTables::Rgb{rgb[0], rgb[1], rgb[2]});
        if (inSurface)
            surface->second = 1;
        return true;
    };
    if (solidFirst)
        return storeSolid() || (!firstTestOnly && storeElement());
    return storeElement() || (!firstTestOnly && storeSolid());
}

void CC5ByteStream::buildColorRecordLists()
{
    const int64_t size = static_cast<int64_t>(data_.size());
    const int64_t end = std::min<int64_t>(dataEnd_, size);  // a header may claim more than the data holds
    const int64_t scanEnd = headerPresent_ ? end : std::min<int64_t>(lastTag_, end);
    const int64_t start = dataStart_;
    // Every occurrence of a collected tag, by position: the look-ahead of an
    // early occurrence then visits the tag's own occurrences only.
    std::map<int32_t, std::vector<int64_t>> occurrences;
    std::vector<std::pair<int64_t, int32_t>> scanned;
    for (int64_t i = start; i + 4 <= end; ++i) {
        const uint8_t* b = &data_[static_cast<size_t>(i)];
        const uint32_t word = byteOrder_ == kStreamBigEndian
                                  ? (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3]
                                  : (uint32_t(b[3]) << 24) | (uint32_t(b[2]) << 16) | (uint32_t(b[1]) << 8) | b[0];
        const auto v = static_cast<int32_t>(word);
        if (!colorTables_.solidFaceTags.count(v) && !colorTables_.surfaceFaceTags.count(v))
            continue;
        occurrences[v].push_back(i);
        if (i < scanEnd)
            scanned.emplace_back(i, v);
    }
    auto afterPOrQ = [this](int64_t p) { return byteAt(p - 1) == 'P' || byteAt(p - 1) == 'Q'; };
    for (const auto& [i, v] : scanned) {
        bool lookedAhead = false;
        if (i < firstTag_) {
            const int64_t from = headerPresent_ ? i + 1 : int64_t(firstTag_);
            const int64_t to = headerPresent_ ? end : std::min<int64_t>(lastTag_, end);
            for (int64_t j : occurrences[v]) {
                if (j < from || j >= to || !afterPOrQ(j))
                    continue;
                if (applyOrderRule(v, j, false)) {
                    lookedAhead = true;
                    break;
                }
            }
        }
        if (afterPOrQ(i))
            applyOrderRule(v, i, lookedAhead);
    }
}
