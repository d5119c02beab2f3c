#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One annotation member block read from the tagged object stream.
class CC5TpsObject {
public:
    CC5TpsObject();  // empty; nothing is read
    virtual ~CC5TpsObject();

    // Reads one member block at the tagged stream's cursor and leaves the cursor after it.
    void read();
    // The annotation type code (1 to 33, 1001 to 1008, -1 to -34) of its type name.
    int getTypeCode() const;
    void addLinkedObjectId(int32_t id);
    void addLinkBlockId(int32_t id);

    // Accessors. getInt and getDouble expect an index within the list (and give
    // 0 outside it); the others answer null or -1 outside it.
    int getIntCount() const { return static_cast<int>(integers_.size()); }
    int32_t getInt(int i) const { return inRange(i, getIntCount()) ? integers_[size_t(i)] : 0; }
    int getDoubleCount() const { return static_cast<int>(doubles_.size()); }
    double getDouble(int i) const { return inRange(i, getDoubleCount()) ? doubles_[size_t(i)] : 0.0; }
    int getReferenceCount() const { return static_cast<int>(names_.size()); }
    const char* getReference(int i) const { return inRange(i, getReferenceCount()) ? names_[size_t(i)].c_str() : nullptr; }
    // The four stored bytes of integer value i.
    const uint8_t* getRawIntBytes(int i) const
    {
        return inRange(i, static_cast<int>(integerBytes_.size() / 4)) ? integerBytes_.data() + 4 * size_t(i) : nullptr;
    }
    int getLinkIdCount() const { return static_cast<int>(linkedObjectIds_.size()); }
    int32_t getLinkId(int i) const { return inRange(i, getLinkIdCount()) ? linkedObjectIds_[size_t(i)] : -1; }
    int getBlockIdCount() const { return static_cast<int>(linkBlockIds_.size()); }
    int32_t getBlockId(int i) const { return inRange(i, getBlockIdCount()) ? linkBlockIds_[size_t(i)] : -1; }

private:
    static bool inRange(int i, int count) { return i >= 0 && i < count; }

    std::vector<int32_t> integers_;
    std::vector<uint8_t> integerBytes_;  // four stored bytes per integer value
    std::vector<double> doubles_;
    std::vector<std::string> names_;
    std::vector<int32_t> linkedObjectIds_;
    std::vector<int32_t> linkBlockIds_;
};
