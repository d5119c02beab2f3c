// The tree of product nodes built from the objects of a product section.
//
// A product object lists its instances in "_Component". An instance's first
// "_BagRepsList" object (its bag) holds the placement and names, through its
// parent ids, the reference and the link; the reference's parent ids name the
// owner and the node the component hangs under. A component is either a file
// of its own (found through the link table) or defined inside the document,
// whose internal product is built once and copied into every instance of it.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "reader/features/c5_attribute.h"
#include "reader/features/c5_feature.h"
#include "reader/product/c5_link_table.h"
#include "reader/product/c5_product_lookup.h"
#include "reader/product/c5_product_node.h"
#include "reader/product/c5_product_reader.h"
#include "reader/product/link_paths.h"
#include "reader/storage/document_identification.h"

namespace {

// File name of the nodes that only fill up a child list.
constexpr const char* kUnretrievedDocument = "Unretrieved Document";
// Internal products nest far less deep in real assemblies; the bound keeps a
// document that nests them without end from exhausting the stack.
constexpr int kDeepestInternalNesting = 256;

void setIdentity(double placement[12])
{
    // A 3 by 3 identity in the first nine values, then three zeros.
    static const double identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::copy(identity, identity + 12, placement);
}

// A null matches nothing, not even another null, so two objects without names are not taken for
// the same.
bool sameText(const char* a, const char* b)
{
    return a && b && std::strcmp(a, b) == 0;
}

// The extension of the path's last component, from its last '.'; empty when none.
std::string extensionOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // In "a.b/part" the last dot is at 1 and the slash at 3, so the dot belongs to a folder and
    // there is no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    return path.substr(dot);
}

bool equalIgnoringCase(const std::string& a, const char* b)
{
    // The lengths are compared first because std::equal reads as many characters of b as a has.
    // The characters are taken as unsigned because tolower is undefined for negative values other
    // than EOF.
    return a.size() == std::strlen(b) && std::equal(a.begin(), a.end(), b, [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

int kindOfExtension(const std::string& extension)
{
    static const struct {
        const char* extension;
        int kind;
    } kinds[] = {{".CATPart", kProductKindPart}, {".CATProduct", kProductKindProduct}, {".model", kProductKindModel},
                 {".igs", kProductKindIgs},      {".iges", kProductKindIges},          {".cgr", kProductKindCgr}};
    // Case does not matter, so ".CATPART" is a part, and ".igs" and ".iges" share one kind. An
    // extension not listed gives none, and the caller then turns to the content.
    for (const auto& entry : kinds) {
        if (equalIgnoringCase(extension, entry.extension))
            return entry.kind;
    }
    return kProductKindNone;
}

// The kind the content of an existing file names; none for anything else.
int kindOfContent(const std::string& path)
{
    if (!fileExists(path))
        return kProductKindNone;
    int release = 0;
    int extensionOk = 0;
    switch (identifyCatiaFile(path.c_str(), &release, &extensionOk)) {
    case 0:
        return kProductKindPart;
    case 1:
        return kProductKindProduct;
    case 2:
        return kProductKindCgr;
    default:
        return kProductKindNone;
    }
}

// Whether node lies in the subtree of top (top included).
bool isInSubtree(const CC5ProductNode* top, const CC5ProductNode* node)
{
    // The nodes still to visit are kept in a vector, so a deep tree costs no call stack.
    std::vector<const CC5ProductNode*> pending = {top};
    std::set<const CC5ProductNode*> seen;
    while (!pending.empty()) {
        const CC5ProductNode* at = pending.back();
        pending.pop_back();
        if (at == node)
            return true;
        // A node reached a second time is not expanded again, so the walk ends even if the links
        // form a loop.
        if (!seen.insert(at).second)
            continue;
        for (int i = 0; i < at->getChildCount(); ++i)
            pending.push_back(at->getChild(i));
    }
    return false;
}

// Gives the id at the place where getReferenceIds finds the attach id: the last of one to three
// parents. A null object, no parents or more than three give 0, which buildProductTree takes as no
// internal product.
int lastParentId(const CC5Feature* object)
{
    const int count = object ? object->getParentCount() : 0;
    return count >= 1 && count <= 3 ? object->getParentId(count - 1) : 0;
}

}  // namespace

CC5Feature* CC5ProductReader::findObject(int32_t id)
{
    return product_.findObjectById(id);
}

// Gives an empty name when there is no link table. In buildProductTree an empty name can mark a
// component as internal.
std::string CC5ProductReader::linkName(int32_t linkId) const
{
    return linkTable_ ? linkTable_->getLinkDocumentName(linkId) : "";
}

// Counts the entries listed, whether or not each leads to an object. The pairing of children with
// entries relies on this number.
int CC5ProductReader::componentCount(const CC5Feature* object) const
{
    const CC5Attribute* components = CC5ProductLookup::findAttributeByName(object, "_Component");
    return components ? components->getIntCount() : 0;
}

bool CC5ProductReader::isBuiltInternalProduct(int32_t productId) const
{
    return std::find(builtInternalProducts_.begin(), builtInternalProducts_.end(), productId) !=
           builtInternalProducts_.end();
}

// Builds the components of one product object and returns its node: root_ for the root product, a
// new definition node for an internal one. Each component becomes a node here, but registerNode
// hangs it under the parent its reference names. Calls itself for internal products, so the
// members it sets on the way, currentLinkId_ and currentOwnerId_, may have changed after the
// nested call.
CC5ProductNode* CC5ProductReader::buildProductTree(int32_t productId)
{
    CC5ProductNode* productNode = root_;
    if (productId != rootId_) {
        productNode = createInternalProductNode(productId);
        if (!productNode)
            return nullptr;
    }
    CC5Feature* product = findObject(productId);
    if (!product)
        return nullptr;
    const int entries = componentCount(product);
    for (int k = 0; k < entries; ++k) {
        CC5Feature* instance = product->getLinkedFeature("_Component", k);
        if (!instance)
            continue;
        // Stays 0 when the bag has no parents; registerNode then leaves the component out of the
        // tree.
        int32_t referenceId = 0;
        bool placed = false;
        double placement[12];
        CC5Feature* bag = getBagOfInstance(instance, referenceId, placed, placement);
        // A skipped entry gets no node. If that leaves fewer children than entries,
        // applyInstanceData does not pair them.
        if (!bag)
            continue;
        int32_t attachId = -1;
        int32_t secondId = -1;
        getReferenceIds(referenceId, attachId, secondId);
        const int32_t ownerId = currentOwnerId_;
        // With two or more parents the bag names the link first and the reference second: parents
        // 40 and 52 give link 40 and reference 52. A single parent is the reference, so the link
        // falls back to the owner that getReferenceIds has just found.
        int32_t linkId = bag->getParentCount() == 1 ? ownerId : bag->getParentId(0);
        // When that owner is 0 as well and the instance has one parent, the bag's only parent
        // serves as link and reference alike.
        if (linkId == 0 && bag->getParentCount() == 1 && instance->getParentCount() == 1)
            linkId = bag->getParentId(0);
        // resolveComponentDocument takes the link from this member, not from a parameter, so it
        // must be set before either way of creating the node below.
        currentLinkId_ = linkId;

        bool internal = false;
        CC5Feature* linked = nullptr;
        // Without an owner apart from the link, a component is internal when the link table has no
        // document name for it. Otherwise the linked object decides: the name "3DIC" means
        // internal, another name means a file, and a missing object drops the entry.
        if (linkId == ownerId || ownerId == 0) {
            internal = linkName(linkId).empty();
            linked = findObject(linkId);
        } else {
            linked = findObject(linkId);
            if (!linked)
                continue;
            internal = sameText(linked->getName(), "3DIC");
        }

        CC5ProductNode* node = nullptr;
        if (!internal) {
            node = resolveComponentDocument(referenceId, placed, placement);
            CC5Feature* reference = findObject(referenceId);
            // The reference in this document may list more components than the file's tree has
            // children; the difference is made up here. Missing and unreadable files are left out,
            // as they have no children to copy.
            if (node && node->getKind() == kProductKindProduct && node->isFileFound() && !node->isUnreadable() &&
                componentCount(reference) > node->getChildCount())
                addDuplicateInstances(reference, node);
        } else {
            node = createInternalComponent(instance, bag->getId(), referenceId);
            // A newly made internal node has no children yet, so this concerns only a node that
            // came through a shape link.
            if (node && node->getChildCount() > 0)
                node->setAssembly(true);
            const int32_t internalProduct = lastParentId(linked);
            CC5ProductNode* definition = nullptr;
            if (internalProduct != 0) {
                if (!isBuiltInternalProduct(internalProduct) && internalProduct != productId) {
                    // Listed before it is built: an internal product that
                    // reaches itself again finds it built.
                    builtInternalProducts_.push_back(internalProduct);
                    // With 256 products open, one inside the other, the next one is not built. It
                    // stays listed as built, so it is not tried again, and this instance gets no
                    // children from it.
                    if (internalDepth_ < kDeepestInternalNesting) {
                        ++internalDepth_;
                        definition = buildProductTree(internalProduct);
                        --internalDepth_;
                    }
                } else {
                    // Also reached for a product that is still being built further out, whose node
                    // then has only the children hung so far. Null when its build was given up
                    // before a node was filed.
                    definition = findNode(internalProduct);
                }
            }
            if (definition && node)
                copySubtree(definition, node, definition->isInternalDefinition());
        }
        // Hung under its parent last. While children are copied into it, the node is still outside
        // the tree they may be taken from; otherwise copySubtree would refuse a source that
        // contains its target.
        registerNode(referenceId, node, attachId);
    }
    // Comes after the loop because children are paired with entries by index, which needs the
    // whole list in place.
    applyInstanceData(productNode, product);
    return productNode;
}

// Returns null when the instance has no bag, and the caller then skips the component. Placement is
// the identity unless the bag stores values, and placed tells the two apart. The reference is the
// bag's only parent or the second of several; with no parents referenceId is left as the caller
// set it.
CC5Feature* CC5ProductReader::getBagOfInstance(CC5Feature* instance, int32_t& referenceId, bool& placed,
                                               double placement[12])
{
    placed = false;
    setIdentity(placement);
    const CC5Attribute* bags = CC5ProductLookup::findAttributeByName(instance, "_BagRepsList");
    if (!bags || bags->getIntCount() < 1)
        return nullptr;
    CC5Feature* bag = instance->getLinkedFeature("_BagRepsList", 0);
    if (!bag)
        return nullptr;
    placed = readPlacementValues(bag->getId(), placement) == 1;
    if (bag->getParentCount() == 1)
        referenceId = bag->getParentId(0);
    else if (bag->getParentCount() > 1)
        referenceId = bag->getParentId(1);
    return bag;
}

// The last parent is the node to hang under, and with two or three the first is the owner. Parents
// 7 give attach 7 and owner 0; parents 3, 7 give owner 3 and attach 7; parents 3, 5, 7 add 5 as
// the second id. The owner goes out through currentOwnerId_. For other counts attachId stays -1,
// an id registerNode does not file.
void CC5ProductReader::getReferenceIds(int32_t referenceId, int32_t& attachId, int32_t& secondId)
{
    attachId = -1;
    secondId = -1;
    const CC5Feature* reference = findObject(referenceId);
    switch (reference ? reference->getParentCount() : 0) {
    case 1:
        currentOwnerId_ = 0;
        attachId = reference->getParentId(0);
        break;
    case 2:
        currentOwnerId_ = reference->getParentId(0);
        attachId = reference->getParentId(1);
        break;
    case 3:
        currentOwnerId_ = reference->getParentId(0);
        secondId = reference->getParentId(1);
        attachId = reference->getParentId(2);
        break;
    default:
        break;
    }
}

// The first attribute that holds doubles decides, even when it is empty. Returns 1 when values
// were read, else 0 with the identity in placement, so the array is filled in either case.
int CC5ProductReader::readPlacementValues(int32_t objectId, double placement[12])
{
    setIdentity(placement);
    const CC5Feature* object = findObject(objectId);
    if (!object)
        return 0;
    for (int i = 0; i < object->getAttributeCount(); ++i) {
        const CC5Attribute* attribute = object->getAttribute(i);
        if (!attribute || attribute->getValueType() != kAttributeDoubles)
            continue;
        // More than 12 values are cut off to fit the array. Fewer replace only the front of the
        // identity: 9 values leave the last three at 0.
        const int count = std::min(attribute->getDoubleCount(), 12);
        if (count == 0)
            return 0;
        // The tagged stream already gave the short tags of 1, 0 and -1 their
        // values; what is left is taken as stored.
        for (int j = 0; j < count; ++j)
            placement[j] = attribute->getDouble(j);
        return 1;
    }
    return 0;
}

// Turns the document of the current link into a node, or returns null when neither its name nor
// its content gives a kind. Only product files are read, once through the registry; the other
// kinds get a node that names the file.
CC5ProductNode* CC5ProductReader::resolveComponentDocument(int32_t referenceId, bool placed,
                                                           const double placement[12])
{
    if (!findObject(referenceId))
        return nullptr;
    std::string name;
    if (currentLinkId_ != 0)
        name = linkName(currentLinkId_);
    int kind = kindOfExtension(extensionOf(name));
    // The extension goes first because it also works for a file that is not there. A missing file
    // with an unlisted extension therefore gets no node.
    if (kind == kProductKindNone)
        kind = kindOfContent(name);
    if (kind == kProductKindNone)
        return nullptr;
    std::string found;
    const bool exists = findExistingFile(name, found);
    // Replaced before the registry is asked: names are compared byte by byte there, so the same
    // file has to arrive under the path it was found at.
    if (exists)
        name = found;

    CC5ProductNode* node = nullptr;
    if (kind == kProductKindProduct) {
        int index = 0;
        if (findLoadedProduct(name, index)) {
            if (const CC5UnreadDocument* unread = findUnreadProduct(index)) {
                node = unreadableNode(*unread);
            } else {
                node = newNode(name.c_str());
                node->setReader(this);
                // No root yet means that the document is still being read further out. The node
                // then stays without children, which is what ends a loop of documents listing each
                // other.
                if (const CC5ProductNode* loaded = findLoadedRoot(index))
                    copySubtree(loaded, node, loaded->isInternalDefinition());
            }
        } else {
            // Registered before it is read: a document that lists itself,
            // directly or further down, meets its name on the way.
            index = registerLoadedProduct(name);
            node = loadSubProduct(name);
            setLoadedRoot(index, node);
            // Remembered so that the destructor can withdraw the root from the registry before the
            // nodes of this reader go.
            loadedRootIndices_.push_back(index);
            if (!node) {
                // Only a sub-reader that refused its document gives no node.
                const CC5ProductReader& sub = *subReaders_.back();
                const CC5UnreadDocument unread{name, sub.getReadFailure(), sub.getSectionVersion()};
                setUnreadProduct(index, unread);
                node = unreadableNode(unread);
            }
        }
        if (node)
            node->setAssembly(true);
    } else {
        node = newNode(name.c_str());
        node->setReader(this);
    }
    if (!node)
        return nullptr;
    if (placed)
        node->setPlacement(placement);
    // For a product, loadSubProduct has returned a bare node named by the path when the file is
    // missing; here it is marked as not found.
    if (!exists) {
        node->setFileFound(false);
        if (currentLinkId_ != 0 && linkTable_)
            node->setLookupPlaces(linkTable_->getLinkLookupPlaces(currentLinkId_));
    }
    // Set for the root of a sub-reader too, which has not set a product kind itself when its
    // document holds no root object.
    node->setKind(kind);
    node->setVersionText(getVersionText());
    return node;
}

// Gives a node for a component defined inside the document. When its bag has a shape link, the
// node comes from the linked document instead, with the kind of that file, and may be null.
CC5ProductNode* CC5ProductReader::createInternalComponent(CC5Feature* instance, int32_t bagId, int32_t referenceId)
{
    double placement[12];
    const bool placed = readPlacementValues(bagId, placement) == 1;
    const int32_t shapeLinkId = CC5ProductLookup::getShapeLinkId(product_, findObject(bagId));
    if (shapeLinkId != 0) {
        const int32_t linkId = currentLinkId_;
        // resolveComponentDocument reads the link from this member, so the shape link takes its
        // place for the one call and the component's own link is put back afterwards.
        currentLinkId_ = shapeLinkId;
        CC5ProductNode* node = resolveComponentDocument(referenceId, placed, placement);
        currentLinkId_ = linkId;
        return node;
    }
    CC5ProductNode* node = newNode(instance->getName());
    if (placed)
        node->setPlacement(placement);
    node->setReader(this);
    node->setInternalDefinition(true);
    node->setKind(kProductKindInternal);
    node->setVersionText(getVersionText());
    return node;
}

// Makes the node that holds an internal product's children until they are copied. Returns null
// when the product or its bag is missing; buildProductTree then gives up on it and its instances
// get no children from it.
CC5ProductNode* CC5ProductReader::createInternalProductNode(int32_t productId)
{
    CC5Feature* product = productId != 0 ? findObject(productId) : nullptr;
    CC5Feature* bag = product ? product->getLinkedFeature("_BagRepsList", 0) : nullptr;
    if (!bag)
        return nullptr;
    double placement[12];
    const bool placed = readPlacementValues(bag->getId(), placement) == 1;
    CC5ProductNode* node = newNode(product->getName());
    if (placed)
        node->setPlacement(placement);
    node->setReader(this);
    node->setKind(kProductKindInternal);
    node->setInternalDefinition(true);
    // A definition hangs under nothing: its instances receive copies of its
    // children, and an entry of the outer product would not match it.
    registerNode(productId, node, -1);
    return node;
}

// Files a node under its reference id and hangs it under the node filed as attachId. A null node
// or a reference of 0 does neither. A reference of -1 skips the filing only.
void CC5ProductReader::registerNode(int32_t referenceId, CC5ProductNode* node, int32_t attachId)
{
    if (!node || referenceId == 0)
        return;
    if (referenceId != -1) {
        node->setReferenceId(referenceId);
        // A later node with the same id takes the place of the earlier one, so components that
        // name this id from then on hang under the later node.
        nodeById_[referenceId] = node;
    }
    CC5ProductNode* parent = findNode(attachId);
    // A node never hangs under itself or under one of its own descendants.
    if (parent && !isInSubtree(node, parent))
        parent->addChild(node);
}

// Appends copies of the source's descendants to the target, level by level, and leaves the source
// as it is. With keepMarked, duplicates are copied and part number object ids carried along;
// without it, duplicates stay behind. A source with children A, B and a duplicate of A gives three
// copies or two. The callers set it when the source is an internal definition.
void CC5ProductReader::copySubtree(const CC5ProductNode* source, CC5ProductNode* target, bool keepMarked)
{
    // A target inside the source would add to the very child lists being walked, and the copying
    // would not end.
    if (!source || !target || isInSubtree(source, target))
        return;
    if (source->getPartNumber())
        target->setPartNumber(source->getPartNumber());
    if (keepMarked)
        target->setPartNumberObjectId(source->getPartNumberObjectId());
    for (int i = 0; i < source->getChildCount(); ++i) {
        const CC5ProductNode* child = source->getChild(i);
        if (!keepMarked && child->isDuplicate())
            continue;
        CC5ProductNode* copy = copyNode(*child);
        target->addChild(copy);
        copySubtree(child, copy, keepMarked);
    }
}

// Name and instance number must both agree. Because of sameText, a node whose object name is not
// set yet matches nothing.
bool CC5ProductReader::matchesInstance(const CC5ProductNode* node, const CC5Feature* instance)
{
    return node && instance && sameText(node->getObjectName(), instance->getName()) &&
           node->getInstanceNumber() == instance->getInstanceNumber();
}

// Adds copies for entries that repeat an earlier one, meaning the same name and the same middle
// parent id. Say entries 0 and 1 are both named Bolt with middle parent 12, and the file gave one
// child matching entry 0: entry 1 finds k = 0, that child is copied, and children and entries both
// count 2.
void CC5ProductReader::addDuplicateInstances(CC5Feature* reference, CC5ProductNode* node)
{
    const int entries = componentCount(reference);
    // Taken before any copy is added, so the search below covers the original children and not the
    // copies.
    const int children = node->getChildCount();
    std::vector<CC5Feature*> instances(size_t(entries), nullptr);
    // Only an instance with exactly three parents has a middle one. The others share -1 and are
    // told apart by name alone.
    std::vector<int32_t> seconds(size_t(entries), -1);
    for (int i = 0; i < entries; ++i) {
        instances[size_t(i)] = reference->getLinkedFeature("_Component", i);
        const CC5Feature* instance = instances[size_t(i)];
        if (instance && instance->getParentCount() == 3)
            seconds[size_t(i)] = instance->getParentId(1);
    }
    for (int i = 1; i < entries; ++i) {
        const CC5Feature* entry = instances[size_t(i)];
        if (!entry)
            continue;
        int j = -1;
        for (int k = 0; k < i && j < 0; ++k) {
            if (seconds[size_t(k)] == seconds[size_t(i)] && instances[size_t(k)] &&
                sameText(instances[size_t(k)]->getName(), entry->getName()))
                j = k;
        }
        if (j < 0)
            continue;
        // An entry whose instance number equals its middle parent id looks for the child that
        // matches itself, not the earlier entry.
        if (entry->getInstanceNumber() == seconds[size_t(i)])
            j = i;
        for (int c = 0; c < children; ++c) {
            const CC5ProductNode* child = node->getChild(c);
            if (matchesInstance(child, instances[size_t(j)])) {
                CC5ProductNode* copy = copyNode(*child);
                copy->setDuplicate(true);
                node->addChild(copy);
                break;
            }
        }
    }
    addUnretrievedPlaceholders(reference, node);
}

// Fills the list until it has one child for each entry, the condition applyInstanceData sets for
// pairing them: 5 entries and 3 children get two placeholders. They are marked as duplicates, so a
// copy made without keepMarked leaves them out.
void CC5ProductReader::addUnretrievedPlaceholders(CC5Feature* reference, CC5ProductNode* node)
{
    const int entries = componentCount(reference);
    while (node->getChildCount() < entries) {
        CC5ProductNode* placeholder = newNode(kUnretrievedDocument);
        placeholder->setDuplicate(true);
        node->addChild(placeholder);
    }
}

// Acts only when there are more children than entries, and drops those that match no entry. The
// rest keep their own order, not that of the entries.
void CC5ProductReader::keepMatchedChildren(CC5ProductNode* node, CC5Feature* object)
{
    const int entries = componentCount(object);
    if (node->getChildCount() <= entries)
        return;
    std::vector<CC5ProductNode*> kept;
    for (int c = 0; c < node->getChildCount(); ++c) {
        CC5ProductNode* child = node->getChild(c);
        for (int k = 0; k < entries; ++k) {
            if (matchesInstance(child, object->getLinkedFeature("_Component", k))) {
                kept.push_back(child);
                // One match is enough; going on could list the same child twice.
                break;
            }
        }
    }
    // If nothing matches, the names may simply not be set yet, so the list is left alone instead
    // of being emptied.
    if (!kept.empty())
        node->setChildren(std::move(kept));
}

// Writes the data of a product or instance onto its node, then goes down to the children, pairing
// child i with entry i of "_Component".
void CC5ProductReader::applyInstanceData(CC5ProductNode* node, CC5Feature* object)
{
    if (!node || !object)
        return;
    // Only what is missing is filled in, so a sub-product keeps the containers and link table its
    // own reader gave it.
    if (node->getKind() == kProductKindProduct) {
        if (!node->getDrawingContainer() && drawingLoaded_)
            node->setDrawingContainer(&drawing_);
        if (!node->getTolerancingContainer() && tolerancingLoaded_)
            node->setTolerancingContainer(&tolerancing_);
        if (!node->getLinkTable())
            node->setLinkTable(linkTable_.get());
    }
    keepMatchedChildren(node, object);
    node->setObjectId(object->getId());
    // With unequal counts an index no longer tells which child belongs to which entry. The node
    // then keeps its object id, but neither its attributes nor its children are touched.
    if (node->getChildCount() != componentCount(object))
        return;
    applyInstanceAttributes(node, object);
    for (int i = 0; i < node->getChildCount(); ++i) {
        CC5Feature* instance = object->getLinkedFeature("_Component", i);
        if (!instance)
            continue;
        CC5ProductNode* child = node->getChild(i);
        const CC5Attribute* bags = instance->findAttribute("_BagRepsList");
        const CC5Feature* bag = bags && bags->getIntCount() > 0 ? instance->getLinkedFeature("_BagRepsList", 0) : nullptr;
        double placement[12];
        // The instance's own bag replaces the child's placement only when it holds values;
        // otherwise the child keeps the one it has.
        if (bag && readPlacementValues(bag->getId(), placement) == 1)
            child->setPlacement(placement);
        applyInstanceData(child, instance);
    }
}

// Part number, description and instance name are filled in only where the node has none. Instance
// number, show flags and object name are written anew on each call.
void CC5ProductReader::applyInstanceAttributes(CC5ProductNode* node, CC5Feature* instance)
{
    int rgb[3];
    instance->getAssemblyColor(rgb);
    int layer = -1;
    instance->getLayer(layer);
    node->setInstanceNumber(instance->getInstanceNumber());

    // Codes 1 and 2 each clear one flag and 3 clears both: 1 gives 0, 1 and 2 gives 1, 0. Other
    // codes leave both set.
    switch (instance->getVisibilityCode()) {
    case 1:
        node->setShowFlags(0, 1);
        break;
    case 2:
        node->setShowFlags(1, 0);
        break;
    case 3:
        node->setShowFlags(0, 0);
        break;
    default:
        node->setShowFlags(1, 1);
        break;
    }
    const bool hasAssemblyVisu = instance->hasVisuValue("VPAsm");
    // A flag that is already non-zero gives way only to an instance that carries a "VPAsm" value
    // of its own.
    if (node->getAssemblyVisualFlag() == 0 || hasAssemblyVisu)
        node->setAssemblyVisualFlag(instance->getAssemblyShowFlag());
    node->setObjectName(instance->getName());

    const CC5Attribute* activation = instance->findAttribute("_ComponentActivationState");
    // Only a stored 0 switches the node off. A missing or empty attribute leaves its state alone,
    // and nothing here switches it on again.
    if (activation && activation->getIntCount() > 0 && activation->getInt(0) == 0)
        node->setActive(false);
    const CC5Attribute* partNumber = instance->findAttribute("_PartNumber");
    if (partNumber && partNumber->getReferenceCount() > 0 && !node->getPartNumber()) {
        node->setPartNumber(partNumber->getReference(0));
        // Set together with the part number, so that the id names the object the text was taken
        // from.
        node->setPartNumberObjectId(instance->getId());
    }
    const CC5Attribute* description = instance->findAttribute("_DescriptionInst");
    if (description && description->getReferenceCount() > 0 && !node->getDescription())
        node->setDescription(description->getReference(0));
    if (!node->getInstanceName()) {
        const CC5Attribute* instanceName = instance->findAttribute("_InstanceName");
        if (instanceName && instanceName->getReferenceCount() > 0) {
            const char* text = instanceName->getReference(0);
            if (text && *text)
                node->setInstanceName(text);
        } else if (!instance->hasVisuValue("IsRoot")) {
            // Built only when the instance stores no name and has no "IsRoot" value: Wheel with
            // number 2 becomes "Wheel.2". The null check is needed because a std::string must not
            // be made from a null pointer.
            const std::string name = std::string(instance->getName() ? instance->getName() : "") + "." +
                                     std::to_string(instance->getInstanceNumber());
            node->setInstanceName(name.c_str());
        }
    }
    // The colour read above is used only when the instance has an assembly visual value; otherwise
    // the node keeps its own.
    if (hasAssemblyVisu)
        node->setColor(rgb);
    // Only 0 is held back. The variable starts at -1, so that value is stored if getLayer leaves
    // it unchanged.
    if (layer != 0)
        node->setLayer(layer);
}
