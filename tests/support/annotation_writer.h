#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/feature_section_writer.h"
#include "tests/support/product_document_writer.h"
#include "tests/support/tag_stream_writer.h"

// Writers of 3D annotation fixtures: member blocks (TPS records) of every data
// type, annotation data objects with their link lists, drawing features, and a
// document that loads a drawing section and an annotation section.
namespace cv5test {

// One member block. The values go to the first steps of the type's body that
// take them (integers, doubles, names); every other step writes a zero. Link
// entries are written in the body pass for the types that have link lists:
// entry i carries blockIds[i] in a block in front of it when there is one.
struct TpsRecord {
    TpsRecord(std::string blockName = "", std::string dataType = "", std::vector<int32_t> integers = {},
              std::vector<double> reals = {})
        : name(std::move(blockName)), typeName(std::move(dataType)), ints(std::move(integers)), doubles(std::move(reals))
    {
    }

    std::string name;
    std::string typeName;
    std::vector<int32_t> ints;
    std::vector<double> doubles;
    std::vector<std::string> refs;
    std::vector<int32_t> linkIds;
    std::vector<int32_t> blockIds;
    bool wideInts = false;  // integers in their four-byte form (colours)
};

// The 70 data type names that have a body, in the order of their table.
const std::vector<std::string>& tpsTypeNames();
// How many link lists the body pass reads for a type: 0, 1 or 2.
int tpsLinkListCount(const std::string& typeName);
// The two names and the body of a record.
void writeTpsRecord(TagStreamWriter& w, const TpsRecord& record);
// The link lists of a record in the body pass.
void writeTpsLinks(TagStreamWriter& w, const TpsRecord& record);

// A block of the body pass that carries an object id at offset 25.
std::vector<uint8_t> linkBlock(int32_t id);

// An annotation data object (directory kind 3): named by name (empty: by its
// type), of type typeName, with its member blocks and integer entries
// ("EditorVisu", "TPSDisplayParallelOnScreen" ...) in its extension.
struct AnnotationObject {
    AnnotationObject(std::string objectType = "", int32_t objectId = 0, std::vector<TpsRecord> blocks = {})
        : typeName(std::move(objectType)), id(objectId), records(std::move(blocks))
    {
    }

    std::string name;
    std::string typeName;
    int32_t id = 0;
    int32_t owner = 0;
    std::vector<TpsRecord> records;
    std::vector<std::pair<std::string, int32_t>> entries;
};
SectionObject annotationObject(const AnnotationObject& object);

// Attributes of drawing features (links: linkAttribute of the product writer).
SectionAttribute intAttribute(const std::string& name, std::vector<int32_t> values);
SectionAttribute realAttribute(const std::string& name, std::vector<double> values);
// Names (value type 18), any number of them.
SectionAttribute referenceAttribute(const std::string& name, std::vector<std::string> values);
// A visual value with data bytes after its tag (237: seven bytes, the size a
// "VPLine" has).
SectionVisu visuData(const std::string& name, std::vector<uint8_t> data);

// A drawing feature: name, id, parents and attributes.
SectionFeature drawingFeature(const std::string& name, int32_t id, std::vector<int32_t> parents = {},
                              std::vector<SectionAttribute> attributes = {});

// A drawing section and an annotation section for one test.
struct AnnotationDocument {
    FeatureSectionWriter drawing;
    FeatureSectionWriter annotations;

    AnnotationDocument& add(const SectionFeature& feature)
    {
        drawing.addFeature(feature);
        return *this;
    }
    AnnotationDocument& add(const AnnotationObject& object)
    {
        annotations.add(annotationObject(object));
        return *this;
    }
    // Releases every section, switches annotation reading on and loads the
    // drawing section and the annotation section as the tolerancing section.
    void load();

    std::vector<uint8_t> drawingBytes;
    std::vector<uint8_t> annotationBytes;
};

}  // namespace cv5test
