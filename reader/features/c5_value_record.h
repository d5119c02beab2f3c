#pragma once

#include <cstdint>

#include "reader/util/c5_object.h"
#include "reader/util/ptr_vector.h"

class CUtStreamString;

// The value of a literal feature (a parameter): an integer, real or string
// value with an optional magnitude, read from the process-wide tagged stream.
class CC5ValueRecord : public CC5Object {
public:
    CC5ValueRecord();  // reads one record at the cursor
    CC5ValueRecord(const CC5ValueRecord&) = delete;
    CC5ValueRecord& operator=(const CC5ValueRecord&) = delete;

    bool isInteger() const { return isInteger_ != 0; }
    bool isReal() const { return isReal_ != 0; }
    bool isString() const { return isString_ != 0; }
    bool hasMagnitude() const { return hasMagnitude_ != 0; }
    int32_t getIntValue() const { return intValue_; }
    double getRealValue() const { return realValue_; }
    const char* getStringValue() const;    // null when there is none
    const char* getMagnitudeName() const;  // null when there is none
    int32_t getValueKind() const { return valueKind_; }

private:
    CUtStreamString* magnitudeName_ = nullptr;  // interned
    CUtStreamString* stringValue_ = nullptr;    // interned
    CUtTPtrVector<int32_t> leadingValues_;
    int32_t intValue_ = 0;
    double realValue_ = 0.0;
    int32_t valueKind_ = 0;
    uint8_t isInteger_ = 0;
    uint8_t isReal_ = 0;
    uint8_t isString_ = 0;
    uint8_t hasMagnitude_ = 0;
};
