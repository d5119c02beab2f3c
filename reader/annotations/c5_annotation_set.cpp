/*
 * Publishes a document's sections and link table in the shared annotation slots, then indexes the
 * annotation objects by kind. The constructor fills the slots, takes its hold on them and builds
 * the index, in that order. Queries go through the hold first, so they stop answering once the
 * slots have moved on. Queries about the set itself use the set object found while indexing;
 * annotations are made on demand from the indexed ids.
 */
#include "reader/annotations/c5_annotation_set.h"

#include <cstring>

#include "reader/annotations/annotation_slots.h"
#include "reader/annotations/c5_annotation_factory.h"
#include "reader/annotations/c5_tps_object.h"
#include "reader/features/c5_attribute.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/feature_sections.h"
#include "reader/product/c5_link_table.h"
#include "reader/util/byte_buffer.h"

namespace {

// The name CATIA gives a set that the user never named, and how it shows it.
constexpr const char* kGeneratedSetName = "f4a2d38f3ddc11d3a929006094b99c4b.1";
constexpr const char* kGeneratedSetTitle = "Annotation Set.1";
// What an unnamed set reports: the type name of sets.
constexpr const char* kUnnamedSet = "CATTPSSet";

}  // namespace

CC5AnnotationSet::CC5AnnotationSet(CC5FeatureContainer* drawing, CC5FeatureContainer* tolerancing,
                                   CC5LinkTable* linkTable)
{
    CC5FeatureContainer* part = getPartContainer();
    // A stand-alone part section takes precedence over the tolerancing section passed in.
    holdAnnotationSections(this, drawing, part && part->isStandAlone() ? part : tolerancing);
    // The member was built before this body ran, when the slots did not yet hold these sections.
    // It has to be taken again here, before buildIndex reads the data section through it.
    held_ = CC5HeldSections();
    buildIndex();
    CC5AnnotationSlots& slots = annotationSlots();
    // Stored even when null, so the table of an earlier set does not stay in the slot.
    slots.linkTable = linkTable;
    if (!linkTable) {
        if (CUtByteBuffer* property = getDocumentProperty()) {
            // The slot only borrows this table; ownLinkTable_ keeps it alive as long as the set.
            ownLinkTable_ = std::make_unique<CC5LinkTable>(*property);
            ownLinkTable_->setOwnedByReader(0);
            slots.linkTable = ownLinkTable_.get();
        }
    }
}

CC5AnnotationSet::~CC5AnnotationSet()
{
    // An older set may be destroyed after a newer one took the slots over; the owner test keeps it
    // from emptying the newer set's slots. Members are destroyed after this body, so the slots are
    // emptied while an own link table still exists.
    if (annotationSlots().owner == this)
        emptyAnnotationSlots();
}

void CC5AnnotationSet::buildIndex()
{
    const CC5FeatureContainer* data = held_.data();
    // Without a data section the loop does not run, and the index and the set object stay empty.
    for (int i = 0; data && i < data->getDataObjectCount(); ++i) {
        const CC5DataObject* object = data->getDataObjectAt(i);
        if (!object || !object->isAnnotation())
            continue;
        const int kind = object->getAnnotationKind();
        // There is no early exit: with several set objects the last one is kept. A set object also
        // goes on to the block test below and is indexed only if it passes.
        if (kind == kAnnotationSet)
            setObject_ = object;
        // Views are indexed without the block test that the other kinds must pass.
        if (kind == kAnnotationView) {
            index_.emplace(kind, object->getId());
            continue;
        }
        const CC5TpsObject* annot = object->findTpsObject("AnnotBloc");
        // An object that names no block is left out, so it is neither counted nor reachable by
        // index. Equal kinds keep the order of the section, because a multimap inserts an equal
        // key after those already there.
        if (annot && annot->getBlockIdCount() > 0)
            index_.emplace(kind, object->getId());
    }
}

const CC5DataObject* CC5AnnotationSet::setObject() const
{
    // The pointer leads into the data section, so it is handed out only while that section is
    // held.
    return held_.data() ? setObject_ : nullptr;
}

const CC5LinkTable* CC5AnnotationSet::getLinkTable() const
{
    return held_.isHeld() ? annotationSlots().linkTable : nullptr;
}

int CC5AnnotationSet::getKind(int& kind) const
{
    if (!setObject())
        return kAnnotationNoData;
    kind = kAnnotationSet;
    return kAnnotationOk;
}

int CC5AnnotationSet::getName(std::optional<std::string>& name) const
{
    name.reset();
    const CC5DataObject* set = setObject();
    if (!set)
        return kAnnotationNoData;
    // The null test comes first because strcmp needs a string. Any name other than the generated
    // one is returned unchanged.
    const char* own = set->getName();
    if (!own)
        name = kUnnamedSet;
    else if (std::strcmp(own, kGeneratedSetName) == 0)
        name = kGeneratedSetTitle;
    else
        name = own;
    return kAnnotationOk;
}

int CC5AnnotationSet::getShowState(int& state) const
{
    const CC5DataObject* set = setObject();
    if (!set)
        return kAnnotationNoData;
    state = set->getShowState();
    return kAnnotationOk;
}

int CC5AnnotationSet::getAnnotationCount(int kind, int& count) const
{
    count = 0;
    if (!held_.isHeld())
        return kAnnotationNoData;
    // A kind that does not occur gives count 0 with answer 1; only lost sections give 4.
    count = static_cast<int>(index_.count(kind));
    return kAnnotationOk;
}

int CC5AnnotationSet::getAnnotation(int kind, int index, std::unique_ptr<CC5AnnotationBase>& annotation) const
{
    if (!held_.isHeld()) {
        annotation.reset();
        return kAnnotationNoData;
    }
    return createIndexedAnnotation(index_, kind, index, annotation);
}

int CC5AnnotationSet::getDrawingStandard(std::optional<std::string>& name) const
{
    name.reset();
    if (!held_.isHeld())
        return kAnnotationNoData;
    const CC5FeatureContainer* drawing = annotationSlots().drawing;
    if (!drawing)
        return kAnnotationFailed;
    // The first feature named "DrwStandard" decides: if its "StandardName" has no readable
    // reference the search ends with 0, and later features are not tried. Features without a name
    // are passed over.
    for (int i = 0; i < drawing->getFeatureCount(); ++i) {
        const CC5Feature* feature = drawing->getFeatureAt(i);
        const char* own = feature ? feature->getName() : nullptr;
        if (!own || std::strcmp(own, "DrwStandard") != 0)
            continue;
        const CC5Attribute* standard = feature->findAttribute("StandardName");
        const char* text = standard && standard->getReferenceCount() > 0 ? standard->getReference(0) : nullptr;
        if (!text)
            return kAnnotationFailed;
        name = std::string(text);
        return kAnnotationOk;
    }
    return kAnnotationOk;
}

int CC5AnnotationSet::isEditorVisible(bool& visible) const
{
    const CC5DataObject* set = setObject();
    if (!set)
        return kAnnotationNoData;
    visible = set->isEditorVisible();
    return kAnnotationOk;
}
