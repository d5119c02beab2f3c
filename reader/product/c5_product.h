#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "reader/product/c5_product_reader.h"
#include "reader/util/c5_object.h"

class CC5AnnotationSet;
class CC5ProductNode;
class CC5ProductProperties;

// The translator's view of one node of a product tree: the root of an opened
// ".CATProduct" document, or one of its components. A root handle owns the
// reader of its document and with it the whole tree; a component handle
// (from getChild) owns nothing and may be deleted at any time.
//
// Products convert one inside the other (a sub-product file is opened as a
// root of its own while its parent is open), so a root handle keeps what was
// process-wide before it opened, the registry of loaded sub-products and the
// product-open flag, and puts it back when it closes.
//
// A handle without node (its file did not exist) answers as a product that
// did not read and holds nothing: not open, no children, identity placement,
// null texts.
class CC5Product : public CC5Object {
public:
    // An empty handle.
    CC5Product();
    // Reads the product document at path when that file exists; else empty.
    explicit CC5Product(const char* path);
    ~CC5Product() override;
    CC5Product(const CC5Product&) = delete;
    CC5Product& operator=(const CC5Product&) = delete;

    // 1 from a root handle's opening until its closing, else 0.
    static int isProductOpen();

    int isOpen() const { return node_ && status_ != 0 ? 1 : 0; }
    int getChildCount() const;
    // A new component handle the caller deletes; null at or past the count.
    CC5Product* getChild(int i) const;
    const char* getFileName() const;
    const char* getInstanceName() const;
    const char* getPartNumber() const;
    const char* getDescription() const;
    int32_t getObjectId() const;
    int getKind() const;
    // Three axes, then the origin; the identity when none was read.
    void getTransformation(double m[12]) const;
    // Writes the colour (255, 255, 255 by default); returns the assembly visual flag.
    int getColor(int rgb[3]) const;
    int getLayer() const;
    int isFileFound() const;
    // Where the component's document was looked for, in order (for a
    // document that was not found); empty when its path was not looked up.
    const std::vector<std::string>& getFileLookupPlaces() const;
    // The sub-product files among the components of the document this node
    // was read from that could not be read, each once, with the reason; the
    // tree has no node for them.
    const std::vector<CC5UnreadDocument>& getUnreadSubProducts() const;
    int getShowFlag() const;
    int getSecondShowFlag() const;
    int isActive() const;
    const char* getVersionText() const;
    int getPreview(const uint8_t*& data) const;
    // New objects the caller deletes; null while the reader error code is
    // set, and for an empty handle.
    CC5ProductProperties* getProperties() const;
    // A set over the node's drawing and tolerancing sections and link table,
    // when the node knows all three; null for an empty handle.
    std::unique_ptr<CC5AnnotationSet> getAnnotationSet() const;

private:
    CC5Product(CC5ProductReader* reader, CC5ProductNode* node);

    std::unique_ptr<CC5ProductReader> ownedReader_;  // root handles only
    CC5ProductReader* reader_ = nullptr;
    CC5ProductNode* node_ = nullptr;
    std::string path_;
    uint8_t status_ = 1;
    // What was process-wide before this root handle opened.
    CC5ProductReader::LoadedProducts previousLoaded_;
    int previousOpenFlag_ = 0;
};
