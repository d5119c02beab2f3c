#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "reader/cgm/cgm_record.h"

// The attribute block at the end of a "CGMGeom" stream: a table of attribute
// types and a table of attribute instances, each instance naming the tag of the
// record it belongs to and its type by 1-based position.

struct CC5CgmAttributeType {
    int32_t word0 = 0;
    int16_t short0 = 0;
    int16_t short1 = 0;
    int32_t word1 = 0;
    std::vector<uint8_t> firstName;      // as stored
    std::vector<uint8_t> attributeName;  // as stored
    int32_t word2 = 0;
};

struct CC5CgmAttributeInstance {
    int32_t tag = 0;
    int16_t typeCode = 0;
    int16_t short0 = 0;
    int32_t length = 0;     // of the type index and the data together
    int32_t typeIndex = 0;  // 1-based position in the type table
    std::vector<uint8_t> data;
};

struct CC5CgmAttributeBlock {
    std::vector<CC5CgmAttributeType> types;
    std::vector<CC5CgmAttributeInstance> instances;
};

// Attribute name of the axis-system instances.
constexpr const char* kCoordSystemAttributeName = "CATCGMCoordSystemBodyAttr";

// Reads the block from length bytes. When the bytes read differ from the
// length (a block that runs past its bytes keeps the entries read whole), the
// warning line is printed and the tables are used all the same. Returns the
// number of bytes read.
int64_t readCgmAttributeBlock(const uint8_t* bytes, int64_t length, CC5CgmAttributeBlock& block);

// One record per instance of the axis-system attribute type, in table order:
// the instance's type code and tag, and its data without the first 4 bytes.
// Instances with fewer than 4 data bytes make no record.
int buildAxisSystemRecords(const CC5CgmAttributeBlock& block, std::vector<std::unique_ptr<CC5CgmRecord>>& records);
