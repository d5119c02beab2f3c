/*
 * Ties a data object to the text kind; the base does the reading.
 */
#include "reader/annotations/c5_annotation_text.h"

#include "reader/features/c5_data_object.h"

CC5AnnotationText::CC5AnnotationText(const CC5DataObject* dataObject)
    : CC5BlockAnnotation(kAnnotationText, dataObject)
{
}
