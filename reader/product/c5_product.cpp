/*
 * Wraps a node of a product tree in a handle whose getters forward to the node, or give a fixed
 * fallback when there is none. Opening by path makes a reader, reads the document and takes its
 * root node, and getChild then walks down by wrapping child nodes. Root handles nest like a stack
 * over the shared registry and open flag, so they have to be destroyed in the reverse order of
 * opening for each to put back the right state.
 */
#include "reader/product/c5_product.h"

#include "reader/annotations/c5_annotation_set.h"
#include "reader/product/c5_product_node.h"
#include "reader/product/c5_product_properties.h"
#include "reader/product/link_paths.h"
#include "reader/storage/reader_state.h"

namespace {

int& productOpenFlag()
{
    static int flag = 0;
    return flag;
}

constexpr const char* kUnknownVersion = "Unknown Version";

}  // namespace

CC5Product::CC5Product() = default;

CC5Product::CC5Product(const char* path)
{
    // Returning here leaves ownedReader_ null, so the destructor restores nothing. status_ keeps
    // its initial 1, which is why isOpen tests node_ as well.
    if (!path || !fileExists(path))
        return;
    // Saved before the new reader exists, so what is kept is the state of the enclosing document.
    previousLoaded_ = CC5ProductReader::saveLoadedProducts();
    previousOpenFlag_ = productOpenFlag();
    path_ = path;
    ownedReader_ = std::make_unique<CC5ProductReader>(path_);
    reader_ = ownedReader_.get();
    status_ = static_cast<uint8_t>(reader_->readRootDocument());
    node_ = reader_->getRoot();
    // Raised only after reading, so during readRootDocument isProductOpen still gives the
    // enclosing handle's value.
    productOpenFlag() = 1;
}

CC5Product::CC5Product(CC5ProductReader* reader, CC5ProductNode* node) : reader_(reader), node_(node) {}

CC5Product::~CC5Product()
{
    if (!ownedReader_)
        return;
    // The reader is destroyed before the enclosing registry returns. With B opened while A is
    // open, B saved flag 1 and puts back 1; A saved 0 and puts back 0.
    ownedReader_.reset();
    CC5ProductReader::restoreLoadedProducts(std::move(previousLoaded_));
    productOpenFlag() = previousOpenFlag_;
}

int CC5Product::isProductOpen()
{
    return productOpenFlag();
}

int CC5Product::getChildCount() const
{
    return node_ ? node_->getChildCount() : 0;
}

CC5Product* CC5Product::getChild(int i) const
{
    // The child's own reader is passed on, not reader_. The new handle points into the root
    // handle's tree, so it must not be used once the root handle is gone.
    CC5ProductNode* child = node_ ? node_->getChild(i) : nullptr;
    return child ? new CC5Product(child->getReader(), child) : nullptr;
}

const char* CC5Product::getFileName() const
{
    return node_ ? node_->getFileName() : nullptr;
}

const char* CC5Product::getInstanceName() const
{
    return node_ ? node_->getInstanceName() : nullptr;
}

const char* CC5Product::getPartNumber() const
{
    return node_ ? node_->getPartNumber() : nullptr;
}

const char* CC5Product::getDescription() const
{
    return node_ ? node_->getDescription() : nullptr;
}

int32_t CC5Product::getObjectId() const
{
    return node_ ? node_->getObjectId() : -1;
}

int CC5Product::getKind() const
{
    return node_ ? node_->getKind() : kProductKindNone;
}

void CC5Product::getTransformation(double m[12]) const
{
    if (node_) {
        node_->getTransformation(m);
        return;
    }
    // Elements 0, 4 and 8 are the diagonal of the three axes; 9 to 11, the origin, stay 0.
    for (int i = 0; i < 12; ++i)
        m[i] = (i == 0 || i == 4 || i == 8) ? 1.0 : 0.0;
}

int CC5Product::getColor(int rgb[3]) const
{
    if (node_) {
        node_->getColor(rgb);
        return node_->getAssemblyVisualFlag();
    }
    rgb[0] = rgb[1] = rgb[2] = 255;
    return 0;
}

int CC5Product::getLayer() const
{
    return node_ ? node_->getLayer() : -1;
}

int CC5Product::isFileFound() const
{
    return node_ ? node_->isFileFound() : 0;
}

const std::vector<std::string>& CC5Product::getFileLookupPlaces() const
{
    // Static, so the returned reference outlives the call.
    static const std::vector<std::string> none;
    return node_ ? node_->getLookupPlaces() : none;
}

const std::vector<CC5UnreadDocument>& CC5Product::getUnreadSubProducts() const
{
    static const std::vector<CC5UnreadDocument> none;
    return reader_ ? reader_->getUnreadSubProducts() : none;
}

int CC5Product::getShowFlag() const
{
    return node_ ? node_->getShowFlag() : 0;
}

int CC5Product::getSecondShowFlag() const
{
    return node_ ? node_->getSecondShowFlag() : 0;
}

int CC5Product::isActive() const
{
    return node_ ? node_->isActive() : 0;
}

const char* CC5Product::getVersionText() const
{
    return node_ ? node_->getVersionText() : kUnknownVersion;
}

int CC5Product::getPreview(const uint8_t*& data) const
{
    data = nullptr;
    return node_ ? node_->getPreview(data) : 0;
}

CC5ProductProperties* CC5Product::getProperties() const
{
    if (!reader_ || !node_ || getReaderError() != 0)
        return nullptr;
    // A node whose part number object id is still -1 gets the properties of the container's root
    // feature, as ids below 1 select it.
    return new CC5ProductProperties(&reader_->getProductContainer(), node_->getPartNumberObjectId());
}

std::unique_ptr<CC5AnnotationSet> CC5Product::getAnnotationSet() const
{
    if (!node_ || getReaderError() != 0)
        return nullptr;
    if (!node_->getDrawingContainer() || !node_->getTolerancingContainer() || !node_->getLinkTable())
        return nullptr;
    return std::make_unique<CC5AnnotationSet>(node_->getDrawingContainer(), node_->getTolerancingContainer(),
                                              node_->getLinkTable());
}
