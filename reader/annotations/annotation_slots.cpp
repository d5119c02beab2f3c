/*
 * Holds the single process-wide record of the sections in use, together with a counter that tells
 * older objects whether their pointers still count. Taking or emptying the slots moves the
 * counter, and CC5HeldSections compares the value it noted at construction with the current one
 * before it gives out a section.
 */
#include "reader/annotations/annotation_slots.h"

CC5AnnotationSlots& annotationSlots()
{
    static CC5AnnotationSlots slots;
    return slots;
}

void holdAnnotationSections(const CC5AnnotationSet* owner, CC5FeatureContainer* drawing, CC5FeatureContainer* data)
{
    CC5AnnotationSlots& slots = annotationSlots();
    // A set over the sections already held leaves the objects made over them
    // readable.
    if (slots.drawing != drawing || slots.data != data)
        ++slots.generation;
    slots.owner = owner;
    slots.drawing = drawing;
    slots.data = data;
    slots.linkTable = nullptr;
}

void emptyAnnotationSlots()
{
    CC5AnnotationSlots& slots = annotationSlots();
    // Read before the reset below, which would put the counter back to 0 and let an old noted
    // value match again: 5 must become 6.
    const uint64_t next = slots.generation + 1;
    slots = CC5AnnotationSlots();
    slots.generation = next;
}

void forgetAnnotationSection(const CC5FeatureContainer* section)
{
    const CC5AnnotationSlots& slots = annotationSlots();
    // Emptied slots hold null, so a null section would match them without the first test.
    if (section && (slots.drawing == section || slots.data == section))
        emptyAnnotationSlots();
}

void forgetAnnotationLinkTable(const CC5LinkTable* linkTable)
{
    if (linkTable && annotationSlots().linkTable == linkTable)
        emptyAnnotationSlots();
}

CC5HeldSections::CC5HeldSections() : generation_(annotationSlots().generation) {}

bool CC5HeldSections::isHeld() const
{
    return annotationSlots().generation == generation_;
}

CC5FeatureContainer* CC5HeldSections::drawing() const
{
    return isHeld() ? annotationSlots().drawing : nullptr;
}

CC5FeatureContainer* CC5HeldSections::data() const
{
    return isHeld() ? annotationSlots().data : nullptr;
}
