#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/feature_section_writer.h"
#include "tests/support/link_stream_writer.h"

// Writers of product documents for tests: a product section laid out as CATIA
// lays its objects, the link stream and the preview, in a container file.
//
// In the section every instance object is also its own reference: its parent
// ids are (owner, product it hangs under), and its bag's are (link, instance).
// For a component in a file of its own the owner and the link are both the
// link id of the file; for an instance of an internal product the owner is
// that product and the link its "3DIC" bag, whose one parent is the product.
namespace cv5test {

class ProductSectionBuilder {
public:
    // The root product ("IsRoot") with its bag; it defines the product type.
    explicit ProductSectionBuilder(const std::string& rootName = "Root");

    int32_t rootId() const { return kRootId; }
    // An instance, under productId, of the file with that link id; its bag
    // holds the placement when one is given. Returns the instance id.
    int32_t addFileInstance(int32_t productId, const std::string& name, int32_t instance, int32_t linkId,
                            const std::vector<double>& placement = {});
    // A product defined inside the document, with its bag.
    int32_t addInternalProduct(const std::string& name);
    // An instance, under productId, of an internal product.
    int32_t addInternalInstance(int32_t productId, int32_t internalProductId, const std::string& name,
                                int32_t instance, const std::vector<double>& placement = {});

    // An entry of an instance's own "_Component" list, which names, for an
    // instance of a product, each of that product's components again.
    int32_t addInstanceEntry(int32_t instanceId, const std::string& name, int32_t instance,
                             std::vector<int32_t> parents);

    // The object of that id, to add attributes, visual values or parents.
    SectionFeature& object(int32_t id);
    int32_t bagOf(int32_t id) const { return bags_.at(id); }
    // A further object of the section, returned for adjustment.
    SectionFeature& addObject(const std::string& name);

    // The section, with each product's "_Component" list in the order its
    // instances were added (unless a test set the list itself).
    std::vector<uint8_t> build(uint8_t versionByte = 150) const;

private:
    static constexpr int32_t kRootId = 2;
    SectionFeature& newObject(const std::string& name);
    int32_t addBag(int32_t ownerId, std::vector<int32_t> parents, const std::vector<double>& placement);

    int32_t nextId_ = kRootId;
    std::vector<SectionFeature> objects_;
    std::map<int32_t, size_t> indexById_;
    std::map<int32_t, std::vector<int32_t>> components_;
    std::map<int32_t, int32_t> bags_;
};

// The attribute of value type 26 that links these ids.
SectionAttribute linkAttribute(const std::string& name, std::vector<int32_t> ids);
// A reference (value type 18) attribute with one text.
SectionAttribute textAttribute(const std::string& name, const std::string& text);

struct ProductDocumentFixture {
    std::vector<uint8_t> section;  // "CATProdCont"; none when empty
    std::vector<uint8_t> linkStream;  // stored form; none when empty
    std::vector<uint8_t> preview;     // "_CATPreview"; none when empty
    std::vector<uint8_t> propertySets;  // "_CATPropertySets"; none when empty
    std::vector<uint8_t> drawing;     // "CATDrwCont"; none when empty
    std::vector<uint8_t> tolerancing;  // "CATTTRSCont"; none when empty
};

// Writes the document into a container file at path.
void writeProductDocument(const std::string& path, const ProductDocumentFixture& document);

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
