/*
 * Reads a flag note's hyperlinks by matching the ids in its "FlagNoteBloc" record against the
 * document's link table. Each count call rebuilds the id list, and getHyperlink runs it first, so
 * callers need not ask for the count beforehand.
 */
#include "reader/annotations/c5_annotation_flag_note.h"

#include <cstring>

#include "reader/annotations/annotation_slots.h"
#include "reader/annotations/c5_tps_object.h"
#include "reader/features/c5_data_object.h"
#include "reader/product/c5_link_table.h"

namespace {

// An item of the flag note's list that names no document.
constexpr int32_t kNoLinkItem = 254;

}  // namespace

CC5AnnotationFlagNote::CC5AnnotationFlagNote(const CC5DataObject* dataObject)
    : CC5BlockAnnotation(kAnnotationFlagNote, dataObject)
{
}

int CC5AnnotationFlagNote::getShowState(int& state) const
{
    state = 1;
    return CC5BlockAnnotation::getShowState(state);
}

int CC5AnnotationFlagNote::getComponentCount(int& count) const
{
    count = 0;
    return CC5BlockAnnotation::getComponentCount(count);
}

int CC5AnnotationFlagNote::getHyperlinkCount(int& count)
{
    count = 0;
    const CC5LinkTable* links = annotationSlots().linkTable;
    const CC5DataObject* object = dataObject();
    if (!object || !links)
        return kAnnotationNoData;
    const CC5TpsObject* items = object->findTpsObject("FlagNoteBloc");
    if (!items)
        return kAnnotationOk;
    // Ids that pass are packed together, so a hyperlink index is not an item index: items 254, 7
    // with a usable path for 7 put id 7 at slot 0. The limit on count keeps writes inside the
    // array.
    for (int i = 0; i < items->getIntCount() && count < kMaxHyperlinks; ++i) {
        const int32_t id = items->getInt(i);
        if (id == kNoLinkItem)
            continue;
        const char* path = links->getLinkDocumentName(id);
        if (!path || !*path || std::strcmp(path, "CATUnloadable") == 0)
            continue;
        hyperlinkIds_[size_t(count++)] = id;
    }
    return kAnnotationOk;
}

int CC5AnnotationFlagNote::getHyperlink(std::optional<std::string>& path, int index)
{
    path.reset();
    int count = 0;
    // The result is not needed: a failure leaves count at 0, and then every index is out of range.
    getHyperlinkCount(count);
    if (index < 0 || index >= count)
        return kAnnotationOutOfRange;
    const CC5LinkTable* links = annotationSlots().linkTable;
    if (!dataObject() || !links)
        return kAnnotationNoData;
    // The id was stored only after this lookup gave a non-empty path.
    path = std::string(links->getLinkDocumentName(hyperlinkIds_[size_t(index)]));
    return kAnnotationOk;
}
