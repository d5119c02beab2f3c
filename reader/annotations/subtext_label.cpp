/*
 * Reaches an annotation's label through two linked-feature lookups, making the second only when
 * the first finds something.
 */
#include "reader/annotations/subtext_label.h"

#include "reader/features/c5_feature.h"

CC5SubtextLabel findSubtextLabel(const CC5Feature& annotation, int i)
{
    CC5SubtextLabel label;
    label.subtext = annotation.getLinkedFeature("SubtextList", i);
    if (label.subtext)
        label.text = label.subtext->getLinkedFeature("TextString", 0);
    return label;
}
