#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/container_file_writer.h"
#include "tests/support/product_document_writer.h"

namespace cv5test {

// A product document to be written into a test folder: its product section
// and the links to the files its components name, stored as bare names (so
// they resolve beside the document).
struct ProductFile {
    ProductSectionBuilder section;
    LinkStreamWriter links{"C:\\proj\\asm.CATProduct"};
    std::vector<uint8_t> preview;
    uint8_t versionByte = 150;
    int32_t nextLink = 500;

    // The link id of a file the document names.
    int32_t link(const std::string& fileName)
    {
        LinkRecordFixture record;
        record.storedPath = fileName;
        links.addRecord(record);
        links.addId(nextLink);
        return nextLink++;
    }

    void write(const std::string& path) const
    {
        ProductDocumentFixture document;
        document.section = section.build(versionByte);
        document.linkStream = links.buildStored();
        document.preview = preview;
        writeProductDocument(path, document);
    }
};

inline void writeEmptyFile(const std::string& path)
{
    std::ofstream(path) << "part";
}

// Visual values: the first number 1, then the value's tag byte and bytes.
inline SectionVisu visu(const std::string& name, std::vector<uint8_t> tagAndBytes)
{
    tagAndBytes.insert(tagAndBytes.begin(), 0x82);
    return SectionVisu{name, tagAndBytes};
}

// A "VPGlobal" value: byte 1 selects the show code, byte 2 the layer.
inline SectionVisu globalVisu(uint8_t byte1, uint8_t layer)
{
    return visu("VPGlobal", {233, 0x84, byte1, layer});
}

// A "VPAsm" value with a colour tag, shown or not by its last byte.
inline SectionVisu assemblyColour(uint8_t r, uint8_t g, uint8_t b, bool shown)
{
    return visu("VPAsm", {239, 0x84, 0x3B, r, g, b, 0xFF, 0x01, 0x02, uint8_t(shown ? 1 : 0)});
}

}  // namespace cv5test
