#include "reader/annotations/annotation_slots.h"

CC5AnnotationSlots& annotationSlots()
{
    static CC5AnnotationSlots slots;
    return slots;
}
