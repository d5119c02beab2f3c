#pragma once

#include <cstdint>

#include "reader/util/c5_object.h"
#include "reader/util/ptr_vector.h"

class CC5Feature;
class CUtStreamString;

// Value types of attribute records that select a reader.
enum CC5AttributeValueType : int {
    kAttributeIntegers = 1,
    kAttributeDoubles = 7,
    kAttributeIntegers8 = 8,
    kAttributeBlockBytes = 10,
    kAttributeBlockList = 11,
    kAttributeNames = 18,
    kAttributeObjectIds = 23,
    kAttributeMixed = 24,
    kAttributeLinks = 26,
    kAttributeIntegers28 = 28,
    kAttributeOneName = 29,
};

// The header marker of a tabular attribute.
constexpr int kTabularMarker = 233;

// A named attribute of a feature object, read from the process-wide tagged
// object stream: a name, a few header bytes, a value type and a list of
// integers, doubles or names. Names belong to the section's name table.
class CC5Attribute : public CC5Object {
public:
    // Reads one record at the cursor of the process-wide stream.
    CC5Attribute();
    CC5Attribute(const CC5Attribute&) = delete;
    CC5Attribute& operator=(const CC5Attribute&) = delete;
    ~CC5Attribute() override;

    const char* getName() const;  // null when there is none
    int32_t getNameId() const { return nameId_; }
    int32_t getValueType() const { return valueType_; }
    int32_t getValueCount() const { return valueCount_; }

    int getIntCount() const { return static_cast<int>(ints_.count()); }
    int32_t getInt(int i) const { return ints_[static_cast<size_t>(i)]; }
    void getFirstInt(int32_t& out) const;  // -1 for an empty list
    int getDoubleCount() const { return static_cast<int>(doubles_.count()); }
    double getDouble(int i) const { return doubles_[static_cast<size_t>(i)]; }
    void getFirstDouble(double& out) const;  // -9999.9999 for an empty list
    int getReferenceCount() const { return static_cast<int>(nameValues_.count()); }
    const char* getReference(int i) const;  // null outside the list
    int getBlockIdCount() const { return static_cast<int>(blockIds_.count()); }
    int32_t getBlockId(int i) const;  // -1 outside the list
    int32_t getBlockByte() const { return blockByte_; }
    int32_t getMarkByte() const { return markByte_; }
    const CUtStreamString* getBlockName() const { return blockName_; }
    // The stored bytes of the last int32 the integer reader read: red, green and
    // blue of a colour are bytes 3, 2 and 1.
    const uint8_t* getRawIntBytes() const { return rawBytes_; }
    // The first of the integers that is the id of a feature of the part
    // section with that catalog and type index; null when none.
    CC5Feature* findFeatureByCatalogType(int catalog, int typeIndex) const;
    int hasCountPrefix() const;  // 0 when the list starts with a count, -1 otherwise
    int isTabular() const;       // 0 for the tabular form, -1 otherwise

    // List readers used by the feature body reader.
    void readValueCount();
    void readValueCountEx();
    void readBlockList();
    void skipNamedValues();

private:
    bool countPrefixed() const;
    // The count of a list and the tagged value after it. Where
    // acceptsPrefixMarker is set, a 253 marker in place of the count is
    // followed by a number and a reference and leaves the list empty.
    void readListCount(bool acceptsPrefixMarker);
    void read();
    void readValues();
    void readTrailer();
    void readIntegerList();
    void readDoubleList();
    void readNameList();
    void readOneName();
    void readMixedList();
    void readMixedElement();
    void readBlockBytes();
    void readTabular();

    CUtStreamString* name_ = nullptr;
    int32_t nameId_ = 0;
    int32_t secondNameId_ = 0;
    int32_t firstValue_ = 0;
    uint8_t marker_ = 0;
    uint8_t flags_ = 0;
    int32_t valueType_ = 0;
    uint8_t subType_ = 0;
    CUtStreamString* secondName_ = nullptr;
    int32_t valueCount_ = 1;
    int32_t blockByte_ = -1;
    int32_t markByte_ = -1;
    uint8_t rawBytes_[4] = {};
    CUtTPtrVector<int32_t> ints_;
    CUtTPtrVector<int32_t> blockIds_;
    CUtTPtrVector<double> doubles_;
    CUtTPtrVector<CUtStreamString*> nameValues_;  // interned, not owned
    CUtStreamString* blockName_ = nullptr;
};
