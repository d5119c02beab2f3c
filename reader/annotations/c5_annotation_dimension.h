#pragma once

#include <cstdint>

#include "reader/annotations/c5_block_annotation.h"
#include "reader/annotations/dimension_records.h"

// A dimension (kind 9). Its display data are three data objects of the
// drawing section that its annotation feature leads to: the early dimension
// ("DimensionEarly"), and through its "DimInst" links the dimension lines and
// the dimension value. Every getter sets its presets, then what the records
// hold: a record shorter than a step needs leaves that step's fields alone.
class CC5AnnotationDimension : public CC5BlockAnnotation {
public:
    explicit CC5AnnotationDimension(const CC5DataObject* dataObject);

    // Unknown types (-1, 5 and above) read as 2.
    int getDimensionType(int& type) const;
    int getMainValue(CC5DimValue& value) const;
    int getDualValue(CC5DimValue& value) const;
    int getValueFormat(CC5DimValueFormat& format) const;
    int getValueStyleCode(int& code) const;
    int getDimensionLine(CC5DimLine& line) const;
    int getExtensionLines(CC5DimExtensionLines& lines) const;
    int getMainTolerance(CC5DimTolerance& tolerance) const;
    int getDualTolerance(CC5DimTolerance& tolerance) const;
    // count = 0 before the common count.
    int getComponentCount(int& count) const;

    using CC5BlockAnnotation::getComponentGeometry;
    using CC5BlockAnnotation::getLayer;
    using CC5BlockAnnotation::getRotation;
    using CC5BlockAnnotation::getShowState;
    using CC5BlockAnnotation::getView;

private:
    int readValue(const char* component, CC5DimValue& value) const;
    int readTolerance(const char* record, CC5DimTolerance& tolerance) const;
    // Null once the sections it was made over are no longer held.
    const CC5DataObject* early() const;
    const CC5DataObject* lines() const;
    const CC5DataObject* value() const;

    const CC5DataObject* early_ = nullptr;
    const CC5DataObject* lines_ = nullptr;
    const CC5DataObject* value_ = nullptr;
    int32_t angleSector_ = -1;
    int32_t dimensionType_ = -1;
};
