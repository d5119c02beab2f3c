/*
 * Builds the feature section of a product document and writes documents to container files.
 * ProductSectionBuilder numbers objects as they are created and keeps each one's component list
 * and bag in maps keyed by id. build turns these maps into attributes while it writes the
 * features. writeProductDocument takes finished bytes, such as those from build, and places them
 * in streams and containers.
 */
#include "tests/support/product_document_writer.h"

#include "reader/features/feature_catalogs.h"
#include "tests/support/container_file_writer.h"

namespace cv5test {

namespace {

// The visual value of the root product.
const SectionVisu kIsRoot = {"IsRoot", {0x82, 0x82}};

}  // namespace

SectionAttribute linkAttribute(const std::string& name, std::vector<int32_t> ids)
{
    SectionAttribute attribute;
    attribute.name = name;
    // The value type goes with the member that is filled: 26 with ints here, 18 with names in
    // textAttribute and 7 with doubles in addBag.
    attribute.valueType = 26;
    attribute.ints = std::move(ids);
    return attribute;
}

SectionAttribute textAttribute(const std::string& name, const std::string& text)
{
    SectionAttribute attribute;
    attribute.name = name;
    attribute.valueType = 18;
    attribute.names = {text};
    return attribute;
}

ProductSectionBuilder::ProductSectionBuilder(const std::string& rootName)
{
    // Must be the first object created, because the lines below refer to it as kRootId.
    SectionFeature& root = newObject(rootName);
    root.catalog = kCatalogProductModel;
    root.typeIndex = kTypeProduct;
    root.typeRef = 0;
    root.instance = 0;
    root.visu = {kIsRoot};
    // Creates an empty list, so that build writes a _Component attribute even for a product
    // without components.
    components_[kRootId];
    addBag(kRootId, {kRootId}, {});
}

SectionFeature& ProductSectionBuilder::newObject(const std::string& name)
{
    const int32_t id = nextId_++;
    // Taken before the object is appended, so the size equals its coming position.
    indexById_[id] = objects_.size();
    objects_.emplace_back(name, id);
    objects_.back().typeRef = 1;
    return objects_.back();
}

SectionFeature& ProductSectionBuilder::addObject(const std::string& name)
{
    return newObject(name);
}

SectionFeature& ProductSectionBuilder::object(int32_t id)
{
    // An unknown id throws here instead of creating an entry.
    return objects_.at(indexById_.at(id));
}

int32_t ProductSectionBuilder::addBag(int32_t ownerId, std::vector<int32_t> parents,
                                      const std::vector<double>& placement)
{
    SectionFeature& bag = newObject("3DIC");
    bag.instance = 0;
    bag.parents = std::move(parents);
    // Without a placement the bag has no _Position attribute at all.
    if (!placement.empty()) {
        SectionAttribute position;
        position.name = "_Position";
        position.valueType = 7;
        position.doubles = placement;
        bag.attributes.push_back(position);
    }
    // A second bag for the same owner replaces the first in this map, though both objects stay in
    // the section.
    bags_[ownerId] = bag.id;
    return bag.id;
}

int32_t ProductSectionBuilder::addFileInstance(int32_t productId, const std::string& name, int32_t instance,
                                               int32_t linkId, const std::vector<double>& placement)
{
    SectionFeature& object = newObject(name);
    // The id is copied because addBag appends another object, and the reference is not used after
    // that.
    const int32_t id = object.id;
    object.instance = instance;
    object.parents = {linkId, productId};
    components_[productId].push_back(id);
    addBag(id, {linkId, id}, placement);
    return id;
}

int32_t ProductSectionBuilder::addInternalProduct(const std::string& name)
{
    SectionFeature& product = newObject(name);
    const int32_t id = product.id;
    product.instance = 0;
    // The product starts with an empty list and belongs to no other product until
    // addInternalInstance places it.
    components_[id];
    addBag(id, {id}, {});
    return id;
}

int32_t ProductSectionBuilder::addInternalInstance(int32_t productId, int32_t internalProductId,
                                                   const std::string& name, int32_t instance,
                                                   const std::vector<double>& placement)
{
    SectionFeature& object = newObject(name);
    const int32_t id = object.id;
    object.instance = instance;
    object.parents = {internalProductId, productId};
    components_[productId].push_back(id);
    // The bag's first parent is the internal product's bag, not the product: if the product is 5
    // and its bag 6, instance 7 gets bag 8 with parents 6 and 7. The internal product must already
    // own a bag, or at throws.
    addBag(id, {bags_.at(internalProductId), id}, placement);
    return id;
}

int32_t ProductSectionBuilder::addInstanceEntry(int32_t instanceId, const std::string& name, int32_t instance,
                                                std::vector<int32_t> parents)
{
    SectionFeature& entry = newObject(name);
    entry.instance = instance;
    entry.parents = std::move(parents);
    // The entry is listed under the instance and gets no bag. The first entry also creates the
    // instance's list.
    components_[instanceId].push_back(entry.id);
    return entry.id;
}

std::vector<uint8_t> ProductSectionBuilder::build(uint8_t versionByte) const
{
    FeatureSectionWriter writer(versionByte);
    // Works on a copy, so the attributes added below do not reach the stored objects and build can
    // be called again.
    for (SectionFeature feature : objects_) {
        const bool hasList = [&] {
            for (const SectionAttribute& attribute : feature.attributes)
                if (attribute.name == "_Component")
                    return true;
            return false;
        }();
        const auto components = components_.find(feature.id);
        // A _Component attribute set by the test wins over the collected list. Otherwise the list
        // goes in front of the other attributes, while the bag link goes last.
        if (components != components_.end() && !hasList)
            feature.attributes.insert(feature.attributes.begin(), linkAttribute("_Component", components->second));
        const auto bag = bags_.find(feature.id);
        if (bag != bags_.end())
            feature.attributes.push_back(linkAttribute("_BagRepsList", {bag->second}));
        writer.addFeature(feature);
    }
    return writer.build();
}

void writeProductDocument(const std::string& path, const ProductDocumentFixture& document)
{
    ContainerFileWriter file;
    // Empty data leaves its stream out, and the containers below follow the same rule, so a
    // fixture needs just the parts under test.
    if (!document.linkStream.empty())
        file.addStream("_CATDocumentProperty", document.linkStream);
    if (!document.propertySets.empty())
        file.addStream("_CATPropertySets", document.propertySets);
    if (!document.preview.empty())
        file.addStream("_CATPreview", document.preview);
    ContainerDocumentWriter containers;
    if (!document.section.empty())
        containers.addContainer("CATProdCont", 0x100, document.section);
    if (!document.drawing.empty())
        containers.addContainer("CATDrwCont", 0x101, document.drawing);
    if (!document.tolerancing.empty())
        containers.addContainer("CATTTRSCont", 0x102, document.tolerancing);
    // Has to come before writeTo, as the containers reach the file through this call.
    containers.addTo(file);
    file.writeTo(path);
}

}  // namespace cv5test
