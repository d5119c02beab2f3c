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
    std::vector<uint8_t> propertySets;
    std::vector<uint8_t> drawing;      // "CATDrwCont"; none when empty
    std::vector<uint8_t> tolerancing;  // "CATTTRSCont"; none when empty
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
        document.propertySets = propertySets;
        document.drawing = drawing;
        document.tolerancing = tolerancing;
        writeProductDocument(path, document);
    }
};

inline void writeEmptyFile(const std::string& path)
{
    std::ofstream(path) << "part";
}

}  // namespace cv5test
