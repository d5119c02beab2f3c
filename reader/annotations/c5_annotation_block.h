#pragma once

#include <array>
#include <cstdint>

#include "reader/annotations/annotation_slots.h"
#include "reader/annotations/c5_text_style.h"
#include "reader/util/c5_object.h"

class CC5DataObject;
class CC5Feature;
class CC5FeatureContainer;

// What every annotation of kinds 2 to 10 shares: the tie between its data
// object (the tolerancing side) and its drawing feature, and the lookups over
// both: text style, anchor and position, rotation, the view that shows it and
// the toleranced geometry. Nothing is kept beyond the two pointers, read only
// while the slots hold the sections they come from: each lookup reads the
// feature model when it is called.
class CC5AnnotationBlock : public CC5Object {
public:
    explicit CC5AnnotationBlock(const CC5DataObject* dataObject);

    // Result codes of CC5AnnotationResult. mode 0 takes the underline from the
    // annotation feature; any other mode leaves it 0.
    int getTextStyle(CC5TextStyle& style, int mode) const;
    // anchor = 3h + 3 - v of "HorzAnchor" h and "VertAnchor" v when both are 0
    // to 2, else unchanged.
    int getAnchorPosition(int& anchor, double position[2]) const;
    // 0 when the annotation is turned but no view above it is found.
    int getRotation(double& angle, double axis[3]) const;
    // The id of the view data object that shows the feature; -1 when none.
    int32_t findViewId(const CC5Feature* feature) const;
    // Number of toleranced components; -1 when the chain to them breaks.
    int getComponentCount() const;
    // Cell tag of the geometry of component index; -1 when the chain to the
    // components breaks, 0 when the component or its geometry is missing.
    int32_t getComponentTag(int index) const;

    // Null once the sections it was made over are no longer held.
    const CC5Feature* getAnnotationFeature() const;

private:
    const CC5DataObject* components() const;

    CC5HeldSections held_;
    const CC5DataObject* dataObject_;
    const CC5Feature* feature_;
};

// The annotation feature that the "AnnotBloc" record of a data object names in
// the drawing section in use; null when none.
const CC5Feature* findAnnotationFeature(const CC5DataObject* dataObject);
// The first parent of the feature, in the drawing section in use, whose name
// is exactly name; null when none.
const CC5Feature* findParentNamed(const CC5Feature* feature, const char* name);
// Colour of an integer as a colour attribute or record stores it: black for
// 255, else the stored bytes 3, 2 and 1.
std::array<int32_t, 3> colourOfStoredInteger(int32_t value, const uint8_t* storedBytes);
