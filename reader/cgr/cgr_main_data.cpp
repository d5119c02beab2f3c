/*
 * Parses the annotations' main data into two process-wide trees that queries browse. A loader
 * points the shared byte stream at its bytes, makes a fresh list and descends through blocks,
 * groups, 137 records, p and q records down to the leaves. Few values are kept; the others are
 * read just to reach the next tag, so the order and width of the reads are the format itself, and
 * one wrong step shifts whatever follows. A failure ends in load, which records the error code of
 * its list. The two loads share one stream and so must run one after the other.
 */
#include "reader/cgr/cgr_main_data.h"

#include <algorithm>

#include "reader/storage/reader_state.h"
#include "reader/util/c5_byte_stream.h"
#include "reader/util/cgr_exception.h"

// Every read goes through the process-wide byte stream. Groups nest at most
// kMaxGroupDepth deep, and a D record must not move back: a stream that says
// otherwise is a format error, which the loaders record as their error code.

namespace {

constexpr int kMaxGroupDepth = 64;
constexpr int kTagBlock = 'b';
constexpr int kTagD = 'd';
constexpr int kTag137 = 137;
constexpr int kTagP = 'p';
constexpr int kTagQ = 'q';
constexpr int kTextLeaf = 105;

struct MainDataState {
    std::unique_ptr<CC5CgrBlockList> first;
    std::unique_ptr<CC5CgrBlockList> second;
    // Goes up by one at each release of the lists, so a holder of a remembered value can tell that
    // they were freed since.
    uint64_t generation = 0;
};

MainDataState& state()
{
    static MainDataState s;
    return s;
}

CC5ByteStream& stream()
{
    return mainByteStream();
}

// Leaves the whole parse at once, from any depth; load catches the exception and records the
// reader error.
[[noreturn]] void formatError(const char* why)
{
    stream().appendMessage(why);
    CC5CgrException failure;
    stream().makeException(failure);
    throw failure;
}

void escapedSkip()
{
    // Takes one byte, or five when the first is 255 and an int32 follows.
    if (stream().readByte() == 255)
        stream().readInt32();
}

void skipIdsAndFloats(int ints, bool withShort)
{
    CC5ByteStream& s = stream();
    for (int k = 0; k < ints; ++k)
        s.readInt32();
    if (withShort)
        s.readInt16();
    s.skipFloats(5);
}

// The byte c: 255 announces an int16 and a matrix flag (with the matrix when it
// is 1); any other value stands for the first byte of an int32.
void readMatrixOption(int32_t& hasMatrix, float matrix[16])
{
    CC5ByteStream& s = stream();
    if (s.readByte() == 255) {
        s.readInt16();
        // Only the value 1 brings a matrix. With another value, or in the int32 form below, the
        // array stays unfilled, so hasMatrix must be tested before it is used.
        hasMatrix = static_cast<int8_t>(s.readByte());
        if (hasMatrix == 1)
            for (int k = 0; k < 16; ++k)
                matrix[k] = s.readFloat();
        return;
    }
    // The byte just read was part of the int32, so it is given back before the whole value is
    // read.
    s.setOffset(s.getOffset() - 1);
    s.readInt32();
}

void moveForwardTo(std::initializer_list<int> stops)
{
    CC5ByteStream& s = stream();
    const std::vector<uint8_t>& data = s.getData();
    // Stops on the tag without consuming it. Without a match it ends on the last byte, whatever
    // that is: with a length of 10, at offset 9.
    while (s.getOffset() + 1 < s.getLength() &&
           std::find(stops.begin(), stops.end(), data[s.getOffset()]) == stops.end())
        s.setOffset(s.getOffset() + 1);
}

// A text leaf: the font file name, the text, its height among the floats,
// and the three style bytes after the font's own layout.
void readCgrTextRecord(CC5CgrLeafRecord& leaf)
{
    CC5ByteStream& s = stream();
    leaf.kind = 69;
    // The font file name has to come first in strings, because the layout further down is chosen
    // by strings[0].
    leaf.strings.push_back(s.readCountedString(1));
    leaf.strings.push_back(s.readCountedString(2));
    s.readInt16();
    for (int k = 0; k < 3; ++k)
        leaf.floats.push_back(s.readFloat());
    s.skip(22);
    s.skipFloats(6);
    s.readInt16();
    s.skipFloats(2);
    s.skip(4);
    if (s.readByte() == 1)
        s.readByte();
    else
        s.readInt16();
    // The font decides how long the record is: 28 floats and a byte for a stroke font, otherwise
    // 34 floats, two int16 and a byte in the order below. A wrong choice would take the style
    // bytes from the wrong place.
    if (isStrokeFont(leaf.strings[0])) {
        s.skipFloats(28);
        s.readByte();
    } else {
        s.skipFloats(27);
        s.readInt16();
        s.readByte();
        s.skipFloats(7);
        s.readInt16();
    }
    for (int k = 0; k < 3; ++k)
        leaf.styleBytes.push_back(s.readByte());
}

std::unique_ptr<CC5CgrLeafRecord> readLeaf(int tag)
{
    CC5ByteStream& s = stream();
    // Apart from the text leaf, a leaf keeps nothing but its kind; its fields are consumed so that
    // the stream stands on the next tag.
    auto leaf = std::make_unique<CC5CgrLeafRecord>();
    switch (tag) {
    case kTextLeaf:
        readCgrTextRecord(*leaf);
        break;
    case 121:
        leaf->kind = 79;
        s.readInt16();
        s.readInt32();
        s.skipFloats(10);
        s.readInt16();
        s.skipFloats(6);
        break;
    case 129: {
        leaf->kind = 81;
        s.readInt16();
        s.readInt32();
        // A negative count is taken as 0. The 64-bit type keeps 8 * k from overflowing: 300000000
        // gives 2400000000, more than an int32 holds.
        const int64_t k = std::max<int32_t>(s.readEscapedInt(), 0);
        s.readByte();
        // Checked before the move, since the new offset is cut to 32 bits.
        s.require(8 * k);
        s.setOffset(static_cast<uint32_t>(s.getOffset() + 8 * k));
        s.skipFloats(2);
        break;
    }
    case 131: {
        leaf->kind = 83;
        s.readInt16();
        s.readInt32();
        const int a = static_cast<int8_t>(s.readByte());
        const int k = static_cast<int8_t>(s.readByte());
        s.skipFloats(2 * k);
        if (a == 1) {
            s.readByte();
            s.skipFloats(8);
        } else {
            s.skipFloats(2);
        }
        break;
    }
    case 132:
        leaf->kind = 84;
        s.readByte();
        s.readInt16();
        s.skipFloats(5);
        s.readByte();
        s.readInt16();
        s.readInt32();
        break;
    case 135:
        leaf->kind = 87;
        s.readByte();
        s.readInt32();
        s.readInt16();
        s.skipFloats(3);
        s.readByte();
        s.skipFloats(5);
        break;
    default:  // 136
        leaf->kind = 88;
        s.readInt32();
        s.readInt16();
        s.readByte();
        s.skipFloats(3);
        s.readByte();
        s.readInt32();
        s.readInt32();
        break;
    }
    return leaf;
}

bool isLeafTag(int tag)
{
    // Must list the same tags as the cases of readLeaf; a tag added only here would be read with
    // the layout of 136.
    return tag == 105 || tag == 121 || tag == 129 || tag == 131 || tag == 132 || tag == 135 || tag == 136;
}

std::unique_ptr<CC5CgrQRecord> readQ()
{
    CC5ByteStream& s = stream();
    auto q = std::make_unique<CC5CgrQRecord>();
    for (int k = 0; k < 2; ++k) {
        s.readByte();
        s.readInt32();
    }
    skipIdsAndFloats(1, true);
    const int m = s.readByte();
    for (int k = 0; k < m; ++k) {
        const int tag = s.readByte();
        // The length of an unknown leaf cannot be known, so the list ends here even if fewer than
        // m leaves were read. The tag byte stays consumed.
        if (!isLeafTag(tag))
            break;
        q->leaves.push_back(readLeaf(tag));
    }
    return q;
}

std::unique_ptr<CC5CgrPRecord> readP()
{
    CC5ByteStream& s = stream();
    auto p = std::make_unique<CC5CgrPRecord>();
    escapedSkip();
    s.readInt32();
    s.readInt32();
    s.readInt16();
    for (int k = 0; k < 5; ++k)
        p->values.push_back(s.readFloat());
    p->hasMatrix = static_cast<int8_t>(s.readByte());
    if (p->hasMatrix == 1)
        for (float& m : p->matrix)
            m = s.readFloat();
    const int32_t n = s.readEscapedInt();
    s.readByte();
    // An entry takes at least two bytes, its tag and the byte after it, so a count of 1000 needs
    // 2000 bytes. This stops an impossible count before the loop starts.
    if (n > 0)
        s.require(2 * int64_t(n));
    for (int32_t k = 0; k < n; ++k) {
        if (s.readByte() == kTagQ)
            p->qRecords.push_back(readQ());
        s.readByte();
    }
    s.skipFloats(3);
    // Skips what is left of the record and leaves the stream on a tag byte, which the loop in
    // readChildren reads next.
    moveForwardTo({kTagQ, kTag137, kTagBlock});
    return p;
}

std::unique_ptr<CC5Cgr137Record> read137()
{
    CC5ByteStream& s = stream();
    auto r = std::make_unique<CC5Cgr137Record>();
    s.readByte();
    skipIdsAndFloats(2, true);
    s.readInt32();
    s.readByte();
    readMatrixOption(r->hasMatrix, r->matrix);
    s.readByte();
    s.readInt32();
    s.readByte();
    // The tag byte is consumed whether or not a p record follows, and at most one is read.
    if (s.readByte() == kTagP)
        r->pRecords.push_back(readP());
    return r;
}

void readD()
{
    CC5ByteStream& s = stream();
    s.readByte();
    // The length is stored negated and with 6 more: -106 moves 100 bytes, -6 moves none, and 0
    // would give -6 and is refused. Widening first keeps the negation of the smallest int32 from
    // overflowing.
    const int64_t move = -int64_t(s.readInt32()) - 6;
    if (move < 0)
        formatError("D Record Moves Back");
    s.require(move);
    s.setOffset(static_cast<uint32_t>(s.getOffset() + move));
}

// Declared ahead because readGroup and readChildren call each other.
template <typename Owner>
void readChildren(Owner& owner, int32_t count, int depth, bool inGroup);

std::unique_ptr<CC5CgrGroup> readGroup(int depth)
{
    // A block starts at depth 0 and its groups at 1, so 64 levels are read and the next one fails.
    // The limit keeps nested input from exhausting the call stack.
    if (depth > kMaxGroupDepth)
        formatError("Groups Nested Too Deep");
    CC5ByteStream& s = stream();
    auto group = std::make_unique<CC5CgrGroup>();
    escapedSkip();
    skipIdsAndFloats(2, true);
    s.readInt32();
    s.readByte();
    // The matrix of a group is read only to move past it; neither value is kept.
    int32_t hasMatrix = 0;
    float matrix[16];
    readMatrixOption(hasMatrix, matrix);
    s.readByte();
    group->childCount = s.readInt32();
    if (s.readByte() != 0)
        s.readByte();
    if (group->childCount >= 1)
        readChildren(*group, group->childCount, depth, true);
    return group;
}

template <typename Owner>
void readChildren(Owner& owner, int32_t count, int depth, bool inGroup)
{
    CC5ByteStream& s = stream();
    // Ends at the count or near the end of the data, whichever comes first, so childCount can be
    // larger than the number of children stored.
    for (int32_t k = 0; k < count && s.getOffset() + 1 < s.getLength(); ++k) {
        const int tag = s.readByte();
        if (tag == kTagBlock) {
            owner.groups.push_back(readGroup(depth + 1));
        } else if (tag == kTagD) {
            readD();
            owner.dRecords.push_back(std::make_unique<CC5CgrDRecord>());
            // After a D record a group searches forward for the next tag, while a block looks at
            // one byte only: a block tag is given back for the next turn, any other byte is
            // dropped.
            if (inGroup) {
                moveForwardTo({kTagBlock, kTag137});
            } else if (s.readByte() == kTagBlock) {
                s.setOffset(s.getOffset() - 1);
            }
        } else if (tag == kTag137) {
            owner.records137.push_back(read137());
        } else {
            // An unknown tag ends this level without an error; the caller goes on with the byte
            // after it.
            return;
        }
    }
}

bool isTextBlock(const CC5CgrBlock& block)
{
    // Looks only at the first p record of a 137 record and at its first q record. A text block
    // needs one with a leaf of kind 69 and none of kind 83, in a p record of one or two q records.
    for (const auto& r : block.records137) {
        if (r->pRecords.empty())
            continue;
        const CC5CgrPRecord& p = *r->pRecords.front();
        if (p.qRecords.empty() || p.qRecords.size() > 2)
            continue;
        const CC5CgrQRecord& q = *p.qRecords.front();
        if (q.countLeavesOfKind(69) >= 1 && q.countLeavesOfKind(83) == 0)
            return true;
    }
    return false;
}

void load(std::unique_ptr<CC5CgrBlockList>& list, const uint8_t* data, uint32_t size, int byteOrder, int mode,
          int error)
{
    CC5ByteStream& s = stream();
    s.setBuffer(data, size, byteOrder);
    s.setMessage("");
    s.setMode(mode);
    // The old list is freed before the read, so pointers from firstBlockList or secondBlockList do
    // not survive a new load, and a failure leaves a partial list rather than the old one.
    list = std::make_unique<CC5CgrBlockList>();
    try {
        // A wrong block tag comes back as -1 and other failures are thrown; both record the same
        // error code.
        if (list->read() == -1)
            setReaderError(error);
    } catch (...) {
        setReaderError(error);
    }
}

}  // namespace

const char* CC5CgrLeafRecord::getString(int i) const
{
    if (i < 0 || static_cast<size_t>(i) >= strings.size())
        return nullptr;
    return strings[static_cast<size_t>(i)].c_str();
}

int CC5CgrQRecord::countLeavesOfKind(int kind) const
{
    return static_cast<int>(std::count_if(leaves.begin(), leaves.end(), [kind](const auto& l) { return l->kind == kind; }));
}

const CC5CgrLeafRecord* CC5CgrQRecord::getLeafOfKind(int kind, int i) const
{
    if (i < 0 || static_cast<size_t>(i) >= leaves.size())
        return nullptr;
    int seen = 0;
    // The count goes up only for leaves of the wanted kind. With the kinds 69, 83, 69, asking for
    // kind 69 and i = 1 gives the third leaf.
    for (const auto& leaf : leaves)
        if (leaf->kind == kind && seen++ == i)
            return leaf.get();
    return nullptr;
}

int CC5CgrBlock::read()
{
    CC5ByteStream& s = stream();
    escapedSkip();
    modeByte = static_cast<int8_t>(s.readByte());
    s.readInt16();
    s.readByte();
    s.readInt32();
    s.readInt16();
    s.skipFloats(5);
    s.readInt32();
    s.readByte();
    int32_t hasMatrix = 0;
    float matrix[16];
    readMatrixOption(hasMatrix, matrix);
    s.readByte();
    childCount = s.readInt32();
    // Unlike in a group, the extra byte is present only when the count is not 0. A negative count
    // passes this test, but the child loop then does not run.
    if (childCount != 0) {
        if (s.readByte() != 0)
            s.readByte();
        readChildren(*this, childCount, 0, false);
    }
    // Needs the finished children, so it comes last. In other read modes blockKind keeps its
    // initial value.
    if (s.getReadMode() == 0)
        blockKind = isTextBlock(*this) ? 1 : 2;
    return 1;
}

int CC5CgrBlockList::read()
{
    CC5ByteStream& s = stream();
    // The count is a signed byte, so a list has at most 127 blocks; a value below 1 is an empty
    // list and still a success.
    blockCount = static_cast<int8_t>(s.readByte());
    if (blockCount < 1)
        return 1;
    // Starts as a value that is no block tag, so data that ends right after the count gives -1.
    int tag = '1';
    for (int i = 0; i < blockCount; ++i) {
        if (s.getOffset() < s.getLength())
            tag = s.readByte();
        if (tag != kTagBlock)
            return -1;
        auto block = std::make_unique<CC5CgrBlock>();
        block->read();
        // Stored only once it is fully read, so a block whose read throws is not in the list.
        blocks.push_back(std::move(block));
    }
    return 1;
}

void loadFirstMainDataStream(const uint8_t* data, uint32_t size, int byteOrder)
{
    load(state().first, data, size, byteOrder, 0, kReaderErrorMainDataFirst);
}

void loadSecondMainDataStream(const uint8_t* data, uint32_t size, int byteOrder)
{
    load(state().second, data, size, byteOrder, 1, kReaderErrorMainDataSecond);
}

CC5CgrBlockList* firstBlockList()
{
    // Null until the first load and again after a release; the list stays owned by the state.
    return state().first.get();
}

CC5CgrBlockList* secondBlockList()
{
    return state().second.get();
}

void releaseMainDataLists()
{
    state().first.reset();
    state().second.reset();
    // Queries were given plain pointers to the lists just freed and must not use them after this;
    // the query lists are emptied in the same step.
    ++state().generation;
    queryLists() = CC5CgrQueryLists();
}

uint64_t mainDataGeneration()
{
    return state().generation;
}

CC5CgrQueryLists& queryLists()
{
    static CC5CgrQueryLists lists;
    return lists;
}

bool isStrokeFont(const std::string& fontFile)
{
    static const char* const kStrokeFonts[] = {
        "SYM1.font", "SYM2.font", "SYM3.font", "SYM4.font", "SSS1.font", "SSS2.font",
        "SSS3.font", "SSS4.font", "GOTH.font", "KANJ.font", "KOHG.font", "LINE.font",
        "ROM1.font", "ROM2.font", "ROM3.font", "SICH.font", "TRCH.font", "SYM2_Italic.font"};
    // The name must match exactly, including case and ending; any other name makes
    // readCgrTextRecord take the longer layout.
    return std::any_of(std::begin(kStrokeFonts), std::end(kStrokeFonts),
                       [&fontFile](const char* font) { return fontFile == font; });
}
