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

private:
    std::vector<int32_t> integers_;
    std::vector<uint8_t> integerBytes_;
    std::vector<double> doubles_;
    std::vector<std::string> names_;
    std::vector<int32_t> linkedObjectIds_;
    std::vector<int32_t> linkBlockIds_;
};
