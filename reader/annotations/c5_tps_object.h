#pragma once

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
    int32_t getInt(int i) const;
    int getDoubleCount() const { return static_cast<int>(doubles_.size()); }
    double getDouble(int i) const;
    int getReferenceCount() const { return static_cast<int>(names_.size()); }
    const char* getReference(int i) const;
    // The four stored bytes of integer value i.
    const uint8_t* getRawIntBytes(int i) const;
    int getLinkIdCount() const { return static_cast<int>(linkedObjectIds_.size()); }
    int32_t getLinkId(int i) const;
    int getBlockIdCount() const { return static_cast<int>(linkBlockIds_.size()); }
    int32_t getBlockId(int i) const;

private:
    std::vector<int32_t> integers_;
    std::vector<uint8_t> integerBytes_;  // four stored bytes per integer value
    std::vector<double> doubles_;
    std::vector<std::string> names_;
    std::vector<int32_t> linkedObjectIds_;
    std::vector<int32_t> linkBlockIds_;
};
