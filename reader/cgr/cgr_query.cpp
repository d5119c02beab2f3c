/*
 * Answers questions about loaded annotation blocks by copying values out of a record tree it
 * neither owns nor changes. A CC5CgrQuery publishes its two lists in queryLists() and indexes the
 * text blocks of the first; an index into them yields a CC5CgrTextAnnotation, which walks down to
 * the first 137, P and Q records of its block. Placements come straight from the second list.
 * Calls that can fail reset their outputs before any check, so a failure leaves zero, empty or
 * null values behind.
 */
#include "reader/cgr/cgr_query.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTextLeafKind = 69;
// Turns the radians of std::acos into degrees, as 180 times 1/pi, about 57.2958.
constexpr double kDegreesPerHalfTurn = 180.0 * 0.31830988619288864;

CC5CgrTextAnnotation* makeAnnotation(const CC5CgrBlock* block)
{
    const CC5CgrTextSource source(block);
    return source.createTextAnnotation();
}

}  // namespace

// The new object is not kept here; it passes to whoever asked for it.
CC5CgrTextAnnotation* CC5CgrTextSource::createTextAnnotation() const
{
    if (!block_ || block_->blockKind != 1)
        return nullptr;
    return new CC5CgrTextAnnotation(block_);
}

// Each step depends on the one before, so a missing record leaves its own pointer and the deeper
// ones null. The generation is noted now because the cached pointers hold only as long as this
// tree does.
CC5CgrTextAnnotation::CC5CgrTextAnnotation(const CC5CgrBlock* block) : block_(block), generation_(mainDataGeneration())
{
    if (!block_)
        return;
    if (!block_->records137.empty())
        first137_ = block_->records137.front().get();
    if (first137_ && !first137_->pRecords.empty())
        firstP_ = first137_->pRecords.front().get();
    if (firstP_ && !firstP_->qRecords.empty())
        firstQ_ = firstP_->qRecords.front().get();
}

// The cached record pointers lie in the same tree as block_, so a method must get a non-null
// answer here before it follows any of them.
const CC5CgrBlock* CC5CgrTextAnnotation::liveBlock() const
{
    return generation_ == mainDataGeneration() ? block_ : nullptr;
}

int CC5CgrTextAnnotation::getObjectType(int& type)
{
    type = objectType_;
    return kCgrApiDone;
}

int CC5CgrTextAnnotation::getModeFlag(int& flag)
{
    flag = 0;
    if (!liveBlock())
        return kCgrApiNothingLoaded;
    flag = block_->isModeLow();
    return kCgrApiDone;
}

int CC5CgrTextAnnotation::getPlacement(CC5CgrPlacement& placement)
{
    placement = CC5CgrPlacement();
    if (!liveBlock())
        return kCgrApiNothingLoaded;
    // Elements 0-2, 4-6 and 12-14 fill f[6] to f[14]; for example k = 3 copies m[4] to f[9] and k
    // = 6 copies m[12] to f[12].
    if (first137_ && first137_->hasMatrix == 1) {
        const float* m = first137_->matrix;
        const int from[9] = {0, 1, 2, 4, 5, 6, 12, 13, 14};
        for (int k = 0; k < 9; ++k)
            placement.f[6 + k] = m[from[k]];
    }
    // No P record still counts as done: f[0] to f[5] and the angle stay zero.
    if (!firstP_)
        return kCgrApiDone;
    if (firstP_->hasMatrix == 1) {
        const float* p = firstP_->matrix;
        placement.f[4] = p[12];
        placement.f[5] = p[13];
        // Float rounding may put the cosine just outside [-1, 1].
        const double cosine = std::clamp<double>(p[0], -1.0, 1.0);
        // Element 0 is taken as the cosine of the angle, so the result lies between 0 and 180
        // degrees; 0.5 gives 60.
        placement.angle = std::acos(cosine) * kDegreesPerHalfTurn;
    }
    // With fewer than four values none is copied, and f[0] to f[3] stay zero.
    if (firstP_->values.size() >= 4)
        for (int k = 0; k < 4; ++k)
            placement.f[k] = firstP_->values[static_cast<size_t>(k)];
    return kCgrApiDone;
}

// Counts the text leaves of the first Q record only; without such a record the answer is done with
// a count of 0.
int CC5CgrTextAnnotation::getTextCount(int& count)
{
    count = 0;
    if (!liveBlock())
        return kCgrApiNothingLoaded;
    if (firstQ_)
        count = firstQ_->countLeavesOfKind(kTextLeafKind);
    return kCgrApiDone;
}

int CC5CgrTextAnnotation::getText(int index, std::string& text)
{
    text.clear();
    int count = 0;
    if (getTextCount(count) != kCgrApiDone)
        return kCgrApiNothingLoaded;
    if (index < 0 || index >= count)
        return kCgrApiOutOfRange;
    // An index that passed the range check means count is above 0, hence firstQ_ is set and needs
    // no test of its own.
    const CC5CgrLeafRecord* leaf = firstQ_->getLeafOfKind(kTextLeafKind, index);
    // String 0 is the font file name, string 1 the text. A leaf without string 1 gives an empty
    // text and still answers done.
    if (leaf && leaf->getString(1))
        text = leaf->getString(1);
    return kCgrApiDone;
}

int CC5CgrTextAnnotation::getTextStyle(CC5CgrTextStyle& style)
{
    style = CC5CgrTextStyle();
    if (!liveBlock())
        return kCgrApiNothingLoaded;
    // The first text leaf speaks for the whole annotation; with no text leaf the style keeps its
    // defaults and the call is done.
    const CC5CgrLeafRecord* leaf = firstQ_ ? firstQ_->getLeafOfKind(kTextLeafKind, 0) : nullptr;
    if (!leaf)
        return kCgrApiDone;
    if (leaf->floats.size() >= 3)
        style.height = leaf->floats[2];
    if (leaf->getString(0))
        style.fontName = leaf->getString(0);
    // The bytes are handed out in reverse: 10, 20, 30 in the leaf become styleByte0 = 30,
    // styleByte1 = 20 and styleByte2 = 10.
    if (leaf->styleBytes.size() >= 3) {
        style.styleByte0 = leaf->styleBytes[2];
        style.styleByte1 = leaf->styleBytes[1];
        style.styleByte2 = leaf->styleBytes[0];
    }
    return kCgrApiDone;
}

CC5CgrQuery::CC5CgrQuery(CC5CgrBlockList* first, CC5CgrBlockList* second)
{
    // These lists are shared by the whole process: a later query replaces them, and the end of any
    // query clears them, so queries must not overlap.
    queryLists().first = first;
    queryLists().second = second;
    if (!first)
        return;
    for (const auto& block : first->blocks) {
        if (block->blockKind != 1)
            continue;
        // Only blocks of kind 1 get this far, so 1 is the only key the map ever holds.
        textBlocksByKind_.emplace(block->blockKind, block.get());
        textBlocks_.push_back(block.get());
    }
}

CC5CgrQuery::~CC5CgrQuery()
{
    queryLists() = CC5CgrQueryLists();
}

int CC5CgrQuery::getObjectType(int& type)
{
    type = objectType_;
    return kCgrApiDone;
}

int CC5CgrQuery::countTextBlocks(int kind, int& count)
{
    count = 0;
    if (!queryLists().first)
        return kCgrApiNothingLoaded;
    // Kind 0 is answered with 1 without a lookup; kinds other than 0 and 1 count 0.
    count = kind == 0 ? 1 : static_cast<int>(textBlocksByKind_.count(kind));
    return kCgrApiDone;
}

int CC5CgrQuery::getTextAnnotationOfKind(int kind, int index, CC5CgrTextAnnotation*& annotation)
{
    annotation = nullptr;
    if (!queryLists().first)
        return kCgrApiNothingLoaded;
    if (kind == 0)
        return kCgrApiBadArgument;
    // A multimap keeps equal keys in insertion order, so the index follows the order of the blocks
    // in the first list.
    const auto range = textBlocksByKind_.equal_range(kind);
    const auto count = std::distance(range.first, range.second);
    if (index < 0 || index >= count)
        return kCgrApiOutOfRange;
    annotation = makeAnnotation(std::next(range.first, index)->second);
    return annotation ? kCgrApiDone : kCgrApiNothingMade;
}

int CC5CgrQuery::getTextBlockCount(int& count)
{
    count = 0;
    if (!queryLists().first)
        return kCgrApiNothingLoaded;
    count = static_cast<int>(textBlocks_.size());
    return kCgrApiDone;
}

int CC5CgrQuery::getTextAnnotation(int index, CC5CgrTextAnnotation*& annotation)
{
    annotation = nullptr;
    // The release clears the shared lists, so this test also guards the raw block pointers in
    // textBlocks_.
    if (!queryLists().first)
        return kCgrApiNothingLoaded;
    if (index < 0 || static_cast<size_t>(index) >= textBlocks_.size())
        return kCgrApiOutOfRange;
    const CC5CgrBlock* block = textBlocks_[static_cast<size_t>(index)];
    if (!block)
        return kCgrApiNothingLoaded;
    annotation = makeAnnotation(block);
    return annotation ? kCgrApiDone : kCgrApiNothingMade;
}

int CC5CgrQuery::getPlacementCount(int& count)
{
    count = 0;
    if (!queryLists().second)
        return kCgrApiNothingLoaded;
    count = static_cast<int>(queryLists().second->blocks.size());
    return kCgrApiDone;
}

int CC5CgrQuery::getPlacement(int index, float out[9], int& flag)
{
    std::fill(out, out + 9, 0.0f);
    flag = 0;
    const CC5CgrBlockList* second = queryLists().second;
    if (!second)
        return kCgrApiNothingLoaded;
    if (index < 0 || static_cast<size_t>(index) >= second->blocks.size())
        return kCgrApiOutOfRange;
    const CC5CgrBlock& block = *second->blocks[static_cast<size_t>(index)];
    const auto& records = block.records137;
    // The first record's matrix wins; the second is consulted only when the first has none. If
    // neither has one, out stays all zero and the call is still done.
    if (!records.empty() && records[0]->hasMatrix == 1) {
        const float* m = records[0]->matrix;
        const int from[9] = {0, 1, 2, 4, 5, 6, 12, 13, 14};
        for (int k = 0; k < 9; ++k)
            out[k] = m[from[k]];
    } else if (records.size() > 1 && records[1]->hasMatrix == 1) {
        // Taken from the second record: elements 4, 5, 6, 8 and 9, then the translation.
        const float* m = records[1]->matrix;
        const int from[5] = {4, 5, 6, 8, 9};
        for (int k = 0; k < 5; ++k)
            out[k] = m[from[k]];
        out[6] = m[12];
        out[7] = m[13];
        out[8] = m[14];
    }
    flag = block.isModeLow();
    return kCgrApiDone;
}
