/*
 * Stores what is known of one product tree node and guards the access to it: texts remember
 * whether they were set, and child indices are checked before use. Whoever builds the tree fills a
 * node through the setters and links it with addChild. Children, preview bytes, containers, link
 * table and reader are held as plain pointers that are never freed here, so they must outlive
 * their use through the node.
 */
#include "reader/product/c5_product_node.h"

#include <algorithm>
#include <utility>

namespace {

constexpr size_t kLongestVersionText = 255;

}  // namespace

CC5ProductNode::CC5ProductNode() = default;

CC5ProductNode::CC5ProductNode(const char* fileName)
{
    setFileName(fileName);
}

CC5ProductNode::CC5ProductNode(const char* fileName, const double placement[12])
{
    setFileName(fileName);
    setPlacement(placement);
}

CC5ProductNode::CC5ProductNode(const CC5ProductNode& other) : CC5Object(other)
{
    // Copied by hand because some members must keep their defaults. A member added to the class
    // has to be added here too, or copies will silently carry its default value.
    previewSize_ = other.previewSize_;
    assembly_ = other.assembly_;
    fileFound_ = other.fileFound_;
    lookupPlaces_ = other.lookupPlaces_;
    internalDefinition_ = other.internalDefinition_;
    assemblyVisual_ = other.assemblyVisual_;
    std::copy(other.placement_, other.placement_ + 12, placement_);
    std::copy(other.color_, other.color_ + 3, color_);
    layer_ = other.layer_;
    fileName_ = other.fileName_;
    instanceName_ = other.instanceName_;
    objectName_ = other.objectName_;
    partNumber_ = other.partNumber_;
    description_ = other.description_;
    hasFileName_ = other.hasFileName_;
    hasInstanceName_ = other.hasInstanceName_;
    hasObjectName_ = other.hasObjectName_;
    hasPartNumber_ = other.hasPartNumber_;
    hasDescription_ = other.hasDescription_;
    versionText_ = other.versionText_;
    previewData_ = other.previewData_;
    kind_ = other.kind_;
    showFlag_ = other.showFlag_;
    secondShowFlag_ = other.secondShowFlag_;
    active_ = other.active_;
    referenceId_ = other.referenceId_;
    instanceNumber_ = other.instanceNumber_;
    unreadable_ = other.unreadable_;
    // These pointers are shared: the copy and the original refer to the same objects.
    drawing_ = other.drawing_;
    tolerancing_ = other.tolerancing_;
    linkTable_ = other.linkTable_;
    reader_ = other.reader_;
    partNumberObjectId_ = other.partNumberObjectId_;
}

void CC5ProductNode::setText(std::string& value, bool& set, const char* text)
{
    if (!text)
        return;
    value = text;
    // An empty text also counts as set, so its getter then returns "" and not null.
    set = true;
}

void CC5ProductNode::setPlacement(const double placement[12])
{
    std::copy(placement, placement + 12, placement_);
}

void CC5ProductNode::getTransformation(double placement[12]) const
{
    std::copy(placement_, placement_ + 12, placement);
}

void CC5ProductNode::getColor(int rgb[3]) const
{
    std::copy(color_, color_ + 3, rgb);
}

void CC5ProductNode::setColor(const int rgb[3])
{
    std::copy(rgb, rgb + 3, color_);
}

void CC5ProductNode::setVersionText(const char* text)
{
    if (!text)
        return;
    versionText_ = text;
    // A text of 300 characters keeps its first 255; one of exactly 255 is left whole.
    if (versionText_.size() > kLongestVersionText)
        versionText_.resize(kLongestVersionText);
}

const char* CC5ProductNode::getVersionText() const
{
    // A text set on a node that is not an assembly is kept but hidden until setAssembly(true). An
    // assembly without a text gives "", not the fallback.
    return assembly_ ? versionText_.c_str() : "Unknown Version";
}

void CC5ProductNode::setPreview(const uint8_t* data, int size)
{
    previewData_ = data;
    previewSize_ = size;
}

int CC5ProductNode::getPreview(const uint8_t*& data) const
{
    data = previewData_;
    return previewSize_;
}

CC5ProductNode* CC5ProductNode::getChild(int i) const
{
    return i >= 0 && i < getChildCount() ? children_[size_t(i)] : nullptr;
}

void CC5ProductNode::swapChildren(int i, int j)
{
    if (i >= 0 && j >= 0 && i < getChildCount() && j < getChildCount())
        std::swap(children_[size_t(i)], children_[size_t(j)]);
}

void CC5ProductNode::removeChild(int i)
{
    if (i >= 0 && i < getChildCount())
        children_.erase(children_.begin() + i);
}
