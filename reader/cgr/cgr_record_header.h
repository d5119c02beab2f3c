#pragma once

#include <cstdint>
#include <memory>

#include "reader/util/c5_object.h"

// The value group of a record's header block.
class CC5CgrValuesBase : public CC5Object {};

class CC5CgrHeaderValues : public CC5CgrValuesBase {
public:
    virtual float getValue1() const { return value1; }
    virtual float getValue2() const { return value2; }
    virtual const float* getPoint() const { return point; }

    float value1 = 0.0f;
    float value2 = 0.0f;  // 0 where the block has no second float
    float point[3] = {0.0f, 0.0f, 0.0f};
};

class CC5CgrHeaderBase : public CC5Object {};

// The header block of one record. The readers only store its fields.
class CC5CgrRecordHeader : public CC5CgrHeaderBase {
public:
    CC5CgrRecordHeader() = default;
    CC5CgrRecordHeader(const CC5CgrRecordHeader& other);
    CC5CgrRecordHeader& operator=(const CC5CgrRecordHeader& other);

    virtual const CC5CgrHeaderValues* getValues() const { return values_.get(); }
    virtual int32_t getIdA() const { return idA; }
    virtual int32_t getIdB() const { return idB; }
    virtual int32_t getViewFlag() const { return viewFlag; }
    // Keeps a copy; the caller keeps its own.
    void setValues(const CC5CgrHeaderValues& values);

    int32_t idA = 0;
    int32_t idB = 0;
    int32_t idC = 0;
    int32_t smallValue = 0;
    int32_t viewFlag = 0;
    int16_t shortValue = 0;

private:
    std::unique_ptr<CC5CgrHeaderValues> values_;
};

class CC5CgrItemBase : public CC5Object {};

// An item of an open-body ('d') record of kind 'P' or 'V'.
class CC5CgrItemRecord : public CC5CgrItemBase {
public:
    virtual const CC5CgrRecordHeader* getHeader() const { return header_.get(); }
    void setHeader(const CC5CgrRecordHeader& header) { header_ = std::make_unique<CC5CgrRecordHeader>(header); }
    // The record's value is handed to every item; no item keeps it.
    void setItemValue(int32_t) {}

    int32_t itemWord = 0;
    float itemFloats[10] = {};
    int32_t itemBytes[4] = {};  // the bytes of a 'V' item, last read first

private:
    std::unique_ptr<CC5CgrRecordHeader> header_;
};
