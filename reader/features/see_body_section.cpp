/*
 * Keeps one process-wide copy of the section's bytes and tests tags for membership in its three
 * lists. Storing does no parsing; each query walks the counts again and searches views that point
 * into the stored bytes. A later store replaces the earlier section, and clearing returns to the
 * state in which each tag is answered with 0.
 */
#include "reader/features/see_body_section.h"

#include <algorithm>
#include <array>

#include "reader/util/byte_order.h"
#include "reader/util/null_id.h"

namespace {

constexpr int kListCount = 3;

struct CC5SeeBodyState {
    bool stored = false;
    std::vector<uint8_t> section;
};

CC5SeeBodyState& seeBodyState()
{
    static CC5SeeBodyState state;
    return state;
}

// The three lists as far as they lie inside the stored bytes.
struct TagList {
    // Points into the stored section without owning it, so a list must not outlive the next store
    // or clear.
    const uint8_t* tags = nullptr;
    int64_t count = 0;
    int32_t at(int64_t k) const { return loadInt32LittleEndian(tags + 4 * k); }
};

// Lists that the section does not reach are empty.
std::array<TagList, kListCount> tagLists(const std::vector<uint8_t>& section)
{
    std::array<TagList, kListCount> lists;
    int64_t position = 0;
    const int64_t size = static_cast<int64_t>(section.size());
    for (TagList& list : lists) {
        if (size - position < 4)
            break;
        const int32_t stated = loadInt32LittleEndian(section.data() + position);
        position += 4;
        list.tags = section.data() + position;
        // A negative count becomes 0 and a large one is cut to the whole tags left. With 14 bytes
        // and a first count of 5, 10 bytes follow the count, so 2 tags are kept; position becomes
        // 12, and the last 2 bytes hold no further count.
        list.count = std::clamp<int64_t>(stated, 0, (size - position) / 4);
        position += 4 * list.count;
    }
    return lists;
}

bool binarySearch(const TagList& list, int32_t tag)
{
    // Needs ascending signed tags; in 5, 1, 9 a search for 5 looks at 1, then 9, and misses it.
    int64_t lo = 0;
    int64_t hi = list.count - 1;
    while (lo <= hi) {
        const int64_t mid = (lo + hi) / 2;
        const int32_t value = list.at(mid);
        if (value == tag)
            return true;
        if (tag < value)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return false;
}

bool linearSearch(const TagList& list, int32_t tag)
{
    for (int64_t k = 0; k < list.count; ++k)
        if (list.at(k) == tag)
            return true;
    return false;
}

}  // namespace

int storeSeeBodySection(const uint8_t* bytes, int32_t size)
{
    if (size < 1 || !bytes)
        return kNullId;
    seeBodyState().section.assign(bytes, bytes + size);
    seeBodyState().stored = true;
    return 0;
}

int isSeeBodyId(int32_t tag)
{
    const CC5SeeBodyState& state = seeBodyState();
    if (!state.stored)
        return 0;
    const auto lists = tagLists(state.section);
    // The lists are normally sorted; an unsorted one is still searched through.
    for (const TagList& list : lists)
        if (binarySearch(list, tag))
            return 1;
    // Reached when the binary passes found nothing, so an absent tag costs a full scan of the
    // three lists.
    for (const TagList& list : lists)
        if (linearSearch(list, tag))
            return 1;
    return 0;
}

void clearSeeBodySection()
{
    seeBodyState() = CC5SeeBodyState();
}
