#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Walks a whole section of the tagged object stream object by object, in the
// order and with the readers that a section load uses (header, directory,
// bodies, extensions), and reports what it met. The walk ends with the first
// format error, whose message and offset it reports.
namespace cv5test {

struct SectionWalk {
    int version = 0;          // the stream version byte
    bool bigEndian = false;   // the byte-order flag
    int32_t objectCount = 0;  // announced by the header
    int directoryObjects = 0; // objects whose header was read
    int dataObjects = 0;
    int typeDefinitions = 0;
    int recognisedCatalogs = 0;
    int attributes = 0;
    int visuValues = 0;
    // Every pass ran and only the section's closing end marker was left.
    bool reachedEnd = false;
    int32_t endOffset = 0;
    int32_t size = 0;
    std::string error;        // empty when no format error stopped the walk
    std::vector<int> catalogsSeen;  // catalog index of every type definition
};

SectionWalk walkSection(const std::vector<uint8_t>& bytes);

}  // namespace cv5test
