#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "reader/util/c5_object.h"

class CUtStreamString;

// One member block of an annotation object ("AnnotBloc", "TTRSBloc",
// "ViewBloc", "DimMath" ...): a block name, a data type name and the values
// that its type prescribes, read from the process-wide tagged object stream,
// and two lists of object ids that the annotation object's body adds to it.
class CC5TpsObject : public CC5Object {
public:
    CC5TpsObject() = default;  // empty; nothing is read
    ~CC5TpsObject() override;
    CC5TpsObject(const CC5TpsObject&) = delete;
    CC5TpsObject& operator=(const CC5TpsObject&) = delete;

    // Reads one member block at the tagged stream's cursor and leaves the cursor
    // after it. Returns 1.
    int read();
    // The type code of its data type name: 1 to 33 and 1001 to 1008 for blocks
    // that carry one or two link lists, -1 to -34 for blocks without links, 0
    // for a name that is none of the known ones (nothing more is read).
    int getTypeCode() const { return typeCode_; }
    const char* getName() const;      // the block name; null when none
    const char* getTypeName() const;  // null when none
    void addLinkedObjectId(int32_t id) { linkedObjectIds_.push_back(id); }
    void addLinkBlockId(int32_t id) { linkBlockIds_.push_back(id); }

    // Accessors. getInt and getDouble expect an index within the list (and give
    // 0 outside it); the others answer null or -1 outside it.
    int getIntCount() const { return static_cast<int>(integers_.size()); }
    int32_t getInt(int i) const { return inRange(i, getIntCount()) ? integers_[size_t(i)] : 0; }
    int getDoubleCount() const { return static_cast<int>(doubles_.size()); }
    double getDouble(int i) const { return inRange(i, getDoubleCount()) ? doubles_[size_t(i)] : 0.0; }
    int getReferenceCount() const { return static_cast<int>(references_.size()); }
    const char* getReference(int i) const;
    // The four stored bytes of raw integer i (blocks of type 1006).
    const uint8_t* getRawIntBytes(int i) const
    {
        return inRange(i, static_cast<int>(rawIntBytes_.size() / 4)) ? rawIntBytes_.data() + 4 * size_t(i) : nullptr;
    }
    int getLinkIdCount() const { return static_cast<int>(linkedObjectIds_.size()); }
    int32_t getLinkId(int i) const { return inRange(i, getLinkIdCount()) ? linkedObjectIds_[size_t(i)] : -1; }
    int getBlockIdCount() const { return static_cast<int>(linkBlockIds_.size()); }
    int32_t getBlockId(int i) const { return inRange(i, getBlockIdCount()) ? linkBlockIds_[size_t(i)] : -1; }

private:
    static bool inRange(int i, int count) { return i >= 0 && i < count; }
    void readBody(const char* grammar);
    int32_t readCount();
    void readIntegers();
    void readIntegers(int32_t n);
    void readRawIntegers();
    void readDoubles(int32_t n);
    void readReferences(bool kept);
    void readTargetGroups();
    void readFlagNoteItems();
    void readViewTransformation();

    CUtStreamString* name_ = nullptr;      // interned
    CUtStreamString* typeName_ = nullptr;  // interned
    int typeCode_ = 0;
    std::vector<int32_t> integers_;
    std::vector<uint8_t> rawIntBytes_;  // four stored bytes per raw integer
    std::vector<double> doubles_;
    std::vector<CUtStreamString*> references_;  // interned, not owned
    std::vector<int32_t> linkedObjectIds_;
    std::vector<int32_t> linkBlockIds_;
};

// The type code of a data type name (exact, case-sensitive); 0 when unknown.
int classifyTpsType(const char* typeName);
