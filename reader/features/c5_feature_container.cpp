/*
 * Loads one section's features and data objects from the process-wide tagged stream and answers
 * lookups over them. loadContainer makes three passes, directory, bodies and extensions, each
 * starting where the previous one left the cursor and keeping the directory order, so every read
 * must consume exactly its own bytes. From the attributes read this way it then derives the part,
 * the main tool, the root and the trees of the bodies. The walk over boolean operands records for
 * each operand the chain of bodies leading to it; the path queries later copy such a chain into
 * the same member the walk used as its working path. The result bodies are collected by a separate
 * call that relies on the part feature found during loading.
 */
#include "reader/features/c5_feature_container.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "reader/features/c5_attribute.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_tree.h"
#include "reader/features/feature_catalogs.h"
#include "reader/storage/reader_state.h"
#include "reader/util/stream_string.h"
#include "reader/util/tag_stream.h"

namespace {

constexpr int32_t kSectionHeaderOffset = 4;
// Header versions (version byte - 129) whose header carries two names more.
constexpr int32_t kNamedHeaderVersionA = 24;
constexpr int32_t kNamedHeaderVersionB = 25;
constexpr uint8_t kEndByte = 0xFE;
constexpr uint8_t kDirectoryEnd = 222;
// The product section of a part holds the catalog manager, written inline: its
// count byte (a length of 14) and its 14 characters.
constexpr uint8_t kCatalogManagerCount = 0x0F;
constexpr char kCatalogManager[] = "catalogManager";
constexpr int32_t kCatalogManagerLength = static_cast<int32_t>(sizeof kCatalogManager) - 1;
// Descents of the operand walk: bodies can reach one another through many
// boolean operations, and a document that links them as a lattice would
// otherwise be walked along every one of its exponentially many paths.
constexpr int64_t kOperandDescentLimit = 100000;

// These are the kind bytes as they stand in the stream. The first, second and fourth are read the
// same way, as full features.
enum DirectoryKind : uint8_t {
    kDirectoryFeature = 0,
    kDirectoryFeatureB = 2,
    kDirectoryDataObject = 3,
    kDirectoryFeatureC = 7,
    kDirectoryShortFeature = 8,
};

// When the first read yields no number, one more is made, and its result is taken whatever it is.
int32_t readNumberOrNext()
{
    CUtTagStream& stream = tagStream();
    bool present;
    const int32_t value = stream.readTaggedValue(present);
    return present ? value : stream.readTaggedValue();
}

// "VisuOnOff" 0 (or no integer in it) hides a body with its operands.
bool hidesOperands(const CC5Feature& body)
{
    const CC5Attribute* visu = body.findAttribute("VisuOnOff");
    // A body without the attribute hides nothing. An attribute without integers hides just as a 0
    // does.
    return visu && (visu->getIntCount() == 0 || visu->getInt(0) == 0);
}

// The body that a boolean operation brings in: through its "ToolList", or its
// "SecondOperand" when the tool list has no element.
CC5Feature* operandBody(const CC5Feature& operation)
{
    const CC5Attribute* operands = operation.findAttribute("ToolList");
    // The fallback depends on the tool list being missing or empty, not on what it holds: a list
    // with elements but no body in it gives null without asking "SecondOperand".
    if (!operands || operands->getBlockIdCount() == 0)
        operands = operation.findAttribute("SecondOperand");
    if (!operands)
        return nullptr;
    CC5Feature* body = operands->findFeatureByCatalogType(kCatalogMechMod, kTypeMechanicalTool);
    return body ? body : operands->findFeatureByCatalogType(kCatalogMechMod, kTypeHybridBody);
}

}  // namespace

// Runs from the users to the used: the trees are rooted in features, so they go before the
// features, and the names go last.
CC5FeatureContainer::~CC5FeatureContainer()
{
    releaseSolidGroups();
    featureTrees_.clear();
    features_.clear();
    dataObjects_.clear();
    names_.clear();
}

void CC5FeatureContainer::loadContainer()
{
    CUtTagStream& stream = tagStream();
    const int kind = stream.getContainerKind();
    // The check moves the cursor, which does no harm because readSectionHeader seeks to its own
    // start.
    if (kind == kProductSectionOfPart && !findCatalogManager()) {
        stream.seek(0);
        status_ = -1;
        return;
    }
    // A negative answer means an unknown directory kind. Objects read before it stay in the lists,
    // so status_ is what tells a failed load.
    if (readObjectDirectory() < 0) {
        stream.seek(0);
        status_ = -1;
        return;
    }
    // The bodies must be read before the extensions, and both before the searches below, which
    // look at types, attributes and visual values.
    readObjectBodies();
    readObjectExtensions();
    if (kind == kDrawingSection && isAnnotationReadingEnabled())
        return;
    findMainTool();
    if (kind == kPartSection || kind == kProductSection || kind == kProductSectionOfPart)
        findRootFeature();
    if (kind == kPartSection)
        buildFeatureTrees();
}

// Steps over the leading header fields, then searches the rest of the section byte by byte for the
// inline name. The cursor is back at 0 afterwards, whatever the result.
bool CC5FeatureContainer::findCatalogManager()
{
    CUtTagStream& stream = tagStream();
    stream.seek(kSectionHeaderOffset);
    stream.readTaggedValue();
    stream.readTaggedValue();
    readNumberOrNext();
    stream.readByte();
    const int32_t size = stream.getSize();
    bool found = false;
    for (int32_t at = stream.tell(); at + 1 < size; ++at) {
        // A cheap test of two bytes picks the candidate. The first position that passes decides
        // the answer, because the loop ends there even if the full name does not match.
        if (*stream.at(at) != kCatalogManagerCount || *stream.at(at + 1) != 'c')
            continue;
        // The length is checked first, so memcmp cannot run past the end: in a section of 100
        // bytes the name must start at 86 or earlier.
        found = at + 1 + kCatalogManagerLength <= size &&
                std::memcmp(stream.at(at + 1), kCatalogManager, kCatalogManagerLength) == 0;
        break;
    }
    stream.seek(0);
    return found;
}

void CC5FeatureContainer::readSectionHeader()
{
    CUtTagStream& stream = tagStream();
    stream.seek(kSectionHeaderOffset);
    headerVersion_ = stream.readTaggedValue();
    byteOrderValue_ = stream.readTaggedValue();
    bool present;
    if (headerVersion_ == kNamedHeaderVersionA || headerVersion_ == kNamedHeaderVersionB) {
        // The two names are read just to move the cursor past them; otherwise the object count
        // below would be taken from the wrong place.
        stream.readObjectReference();
        stream.readObjectReference();
        // An end byte closes this block at once. With another byte, one number, two values or
        // blocks and a final byte follow and are skipped.
        if (stream.readByte() != kEndByte) {
            stream.readTaggedValue();
            stream.readValueOrSkipBlock(present);
            stream.readValueOrSkipBlock(present);
            stream.readByte();
        }
    }
    objectCount_ = readObjectCountValue();
}

// Gives the object count, which stands either alone or behind a list of pairs announced by a 1.
// For example 1, then 3, then six values, then 250 gives 250.
int32_t CC5FeatureContainer::readObjectCountValue()
{
    CUtTagStream& stream = tagStream();
    int32_t count = readNumberOrNext();
    if (count == 1) {
        // A 1 followed by a structure byte (the first directory kind) is the
        // count itself: no pair list follows, and the marker value such a
        // byte reads as is no number of pairs.
        const int32_t before = stream.tell();
        bool pairsFollow;
        const int32_t pairs = stream.readTaggedValue(pairsFollow);
        // Both conditions matter: no number was read and the cursor did not move, so the structure
        // byte is still there for the directory loop to read as its first kind.
        if (!pairsFollow && stream.tell() == before)
            return count;
        // Widened before doubling, since a pair count of 2000000000 gives 4000000000, more than 32
        // bits signed can hold. A negative count skips nothing.
        const int64_t skipped = 2 * int64_t(pairs);
        if (skipped > 0)
            stream.require(skipped);
        bool present;
        for (int64_t i = 0; i < skipped; ++i)
            stream.readValueOrSkipBlock(present);
        count = readNumberOrNext();
    }
    return count;
}

// Creates the objects in stream order and reads their headers. It ends with 1 at the stated count
// or at the end byte, whichever comes first, and with -1 at an unknown kind.
int CC5FeatureContainer::readObjectDirectory()
{
    CUtTagStream& stream = tagStream();
    readSectionHeader();
    // A section without objects is a valid, empty one and not a failure.
    if (objectCount_ < 1)
        return 1;
    // When the count ends the loop, an end byte that follows is still unread; readFirstObjectBody
    // allows for it.
    while (static_cast<int64_t>(objects_.count()) < objectCount_) {
        const int32_t offset = stream.tell();
        const uint8_t kind = stream.readByte();
        CC5SectionObject* object = nullptr;
        switch (kind) {
        case kDirectoryFeature:
        case kDirectoryFeatureB:
        case kDirectoryFeatureC:
        case kDirectoryShortFeature: {
            // The constructor reads the header at the cursor, so the kind byte must already be
            // consumed and the id is known as soon as the object exists.
            auto* feature = kind == kDirectoryShortFeature ? new CC5Feature(this, kObjectShortFeature)
                                                           : new CC5Feature(this);
            features_.append(feature);
            // If an id occurs twice, the map keeps the later feature while the lists keep both.
            // findObjectById then answers the last one and findObjectInList the first.
            featureById_[feature->getId()] = feature;
            object = feature;
            break;
        }
        case kDirectoryDataObject: {
            auto* dataObject = new CC5DataObject(this);
            dataObjects_.append(dataObject);
            dataObjectById_[dataObject->getId()] = dataObject;
            object = dataObject;
            break;
        }
        case kDirectoryEnd:
            return 1;
        // The length of an unknown entry cannot be told, so reading cannot go on behind it.
        default:
            return -1;
        }
        // The header range includes the kind byte: with the kind at 100 and the cursor at 130
        // after the constructor, the offset is 100 and the length 30.
        object->setHeaderOffset(offset);
        object->setHeaderLength(stream.tell() - offset);
        objects_.append(object);
    }
    return 1;
}

void CC5FeatureContainer::readObjectBodies()
{
    CUtTagStream& stream = tagStream();
    if (objects_.count() == 0)
        return;
    for (size_t i = 0; i < objects_.count(); ++i) {
        CC5SectionObject* object = objects_[i];
        const int32_t offset = stream.tell();
        // The first object describes the section and has a body layout of its own, so its readBody
        // is not called.
        if (i == 0)
            readFirstObjectBody();
        else
            object->readBody();
        object->setBodyOffset(offset);
        object->setBodyLength(stream.tell() - offset);
    }
}

void CC5FeatureContainer::readFirstObjectBody()
{
    CUtTagStream& stream = tagStream();
    // The end byte of the directory is still here if the count ended the directory loop. In that
    // case one more byte is read, so that the fixed fields below start at the same place either
    // way.
    if (stream.readByte() == kDirectoryEnd)
        stream.readByte();
    // The values are dropped; the reads serve to bring the cursor to the body of the second
    // object.
    stream.skip(2);
    stream.readObjectReference();
    stream.readTaggedValue();
    stream.readTaggedValue();
    stream.readTaggedValue();
}

void CC5FeatureContainer::readObjectExtensions()
{
    CUtTagStream& stream = tagStream();
    // Includes the first object, which unlike in the body pass has its extension read by its own
    // method.
    for (CC5SectionObject* object : objects_) {
        const int32_t offset = stream.tell();
        object->readExtension();
        object->setExtensionOffset(offset);
        object->setExtensionLength(stream.tell() - offset);
    }
}

CC5Feature* CC5FeatureContainer::findFirstFeatureOfKind(int catalog, int typeIndex) const
{
    // The feature at index 0 describes the section itself.
    for (size_t i = 1; i < features_.count(); ++i)
        if (features_[i]->isOfKind(catalog, typeIndex))
            return features_[i];
    return nullptr;
}

void CC5FeatureContainer::findMainTool()
{
    // A fallback for sections with neither a mechanical part nor a product; either of those
    // replaces it below.
    if (features_.count() > 1)
        partFeature_ = features_[1];
    if (CC5Feature* part = findFirstFeatureOfKind(kCatalogMechMod, kTypeMechanicalPart)) {
        partFeature_ = part;
        // Set for a mechanical part alone, and null when no "MainTool" link leads to an object of
        // the container.
        mainTool_ = part->findLinkedObjectByName("MainTool");
    } else if (CC5Feature* product = findFirstFeatureOfKind(kCatalogProductModel, kTypeProduct)) {
        partFeature_ = product;
    }
}

void CC5FeatureContainer::findRootFeature()
{
    for (size_t i = 1; i < features_.count(); ++i) {
        // hasVisuValue answers false for a feature with 11 or more visual values, so such a
        // feature is not taken as the root.
        if (features_[i]->hasVisuValue("IsRoot")) {
            rootFeature_ = features_[i];
            return;
        }
    }
}

// Marks the body as seen and registers its tree together, so that a body met again gets no second
// tree. The tree is not built yet.
void CC5FeatureContainer::addBodyTree(CC5Feature* body)
{
    seenBodies_.append(body->getId());
    addFeatureTree(new CC5FeatureTree(body));
}

void CC5FeatureContainer::buildFeatureTrees()
{
    // Looked up afresh instead of using partFeature_, which may hold a product or the fallback
    // feature.
    const CC5Feature* part = findFirstFeatureOfKind(kCatalogMechMod, kTypeMechanicalPart);
    const CC5Attribute* members = part ? part->findAttribute("_FtrList") : nullptr;
    if (!members)
        return;
    for (int i = 0; i < members->getIntCount(); ++i) {
        const int32_t id = members->getInt(i);
        CC5Feature* feature = findObjectById(id);
        // A body already reached as an operand of an earlier member is skipped here, along with
        // its walk.
        if (!feature || feature->getCatalogIndex() != kCatalogMechMod || seenBodies_.find(id) >= 0)
            continue;
        if (isBodyFeature(feature)) {
            addBodyTree(feature);
            // A hidden body still has its own tree; what is left out is the walk to its operands.
            if (!hidesOperands(*feature))
                walkOperands(id);
        } else if (feature->getTypeIndex() == kTypeGeometricalSet) {
            // A geometrical set gets no tree and is merely remembered, so that a repeated id is
            // skipped.
            seenBodies_.append(id);
        }
    }
    // Building waits until the walks are over, so all trees are registered before the first one is
    // built.
    for (CC5FeatureTree* tree : featureTrees_)
        tree->build();
}

// Goes from body to operand body depth first and stores for each operand the chain above it,
// outermost first. If body 10 brings in 20 and 20 brings in 30, the path of 20 is (10) and that of
// 30 is (10, 20).
void CC5FeatureContainer::walkOperands(int32_t bodyId)
{
    // The walk keeps its own stack of bodies being walked, so that a deep chain
    // of operands cannot exhaust the call stack; bodyPath_ holds every body of
    // it but the one on top. A body that is already on the stack is not walked
    // again: operands that form a cycle end the branch.
    struct Walked {
        int32_t body;
        const CC5Attribute* members;
        int next;
    };
    auto membersOf = [this](int32_t id) -> const CC5Attribute* {
        const CC5Feature* body = findObjectById(id);
        return body ? body->findAttribute("_FtrList") : nullptr;
    };
    const CC5Attribute* rootMembers = membersOf(bodyId);
    if (!rootMembers)
        return;
    // The length of bodyPath_ on entry. Popping the starting body finds the path back at this
    // length and removes nothing, since that body was pushed without an entry.
    const size_t pathBase = bodyPath_.count();
    std::vector<Walked> stack{{bodyId, rootMembers, 0}};
    int64_t descents = 0;
    while (!stack.empty()) {
        // Refers into the vector, so it must not be used after the push_back below, which may move
        // the elements.
        Walked& top = stack.back();
        if (top.next >= top.members->getIntCount()) {
            stack.pop_back();
            if (bodyPath_.count() > pathBase)
                bodyPath_.removeAt(bodyPath_.count() - 1);
            continue;
        }
        // The index advances before the checks, so a member that is skipped by continue is not met
        // again.
        const CC5Feature* operation = findObjectById(top.members->getInt(top.next++));
        if (!operation || !operation->isBooleanOperation())
            continue;
        CC5Feature* operand = operandBody(*operation);
        if (!operand)
            continue;
        const int32_t operandId = operand->getId();
        // Being seen prevents a second tree but not a second walk: an operand shared by several
        // bodies is walked again along each path, within the descent limit.
        if (seenBodies_.find(operandId) < 0)
            addBodyTree(operand);
        bool onStack = false;
        for (const Walked& walked : stack)
            onStack = onStack || walked.body == operandId;
        // Descents are counted just for operands not on the stack. Past the limit an operand still
        // gets its tree, but no path is stored and its own operands are not visited.
        if (onStack || ++descents > kOperandDescentLimit)
            continue;
        // Appended before the path is stored, so a path ends with the body that directly brings in
        // the operand and does not contain the operand itself.
        bodyPath_.append(top.body);
        pathById_.insert(operandId, bodyPath_);
        // A pushed operand has its parent's entry removed when it is popped. Without a member list
        // nothing is pushed, so the entry must be taken off here or it would stay in later paths.
        if (const CC5Attribute* operandMembers = membersOf(operandId))
            stack.push_back({operandId, operandMembers, 0});
        else
            bodyPath_.removeAt(bodyPath_.count() - 1);
    }
}

// Finds features alone; the id of a data object gives null here and needs findDataObjectById or
// findObjectInList.
CC5Feature* CC5FeatureContainer::findObjectById(int32_t id) const
{
    const auto found = featureById_.find(id);
    return found == featureById_.end() ? nullptr : found->second;
}

CC5DataObject* CC5FeatureContainer::findDataObjectById(int32_t id) const
{
    const auto found = dataObjectById_.find(id);
    return found == dataObjectById_.end() ? nullptr : found->second;
}

// A linear scan over features and data objects together, in directory order.
CC5SectionObject* CC5FeatureContainer::findObjectInList(int32_t id) const
{
    for (CC5SectionObject* object : objects_)
        if (object->getId() == id)
            return object;
    return nullptr;
}

void CC5FeatureContainer::registerName(CUtStreamString* name)
{
    names_.append(name);
}

CUtStreamString* CC5FeatureContainer::getNameAt(int index) const
{
    if (index < 0 || index >= getNameCount())
        return nullptr;
    return names_[static_cast<size_t>(index)];
}

void CC5FeatureContainer::registerTypeObject(CC5Feature* feature)
{
    typeObjects_.append(feature);
}

CC5Feature* CC5FeatureContainer::getTypeObject(int32_t index) const
{
    // Type objects are numbered from 1, unlike the names above: index 1 gives the first one
    // registered, and 0 gives null.
    if (index < 1 || index > getTypeObjectCount())
        return nullptr;
    return typeObjects_[static_cast<size_t>(index - 1)];
}

void CC5FeatureContainer::addFeatureTree(CC5FeatureTree* tree)
{
    featureTrees_.append(tree);
}

void CC5FeatureContainer::registerFeatureNode(int32_t objectId, CC5FeatureNode* node)
{
    featureNodes_.push_back(node);
    // emplace keeps an existing entry, so for an id registered twice findFeatureNode answers the
    // first node, while the list holds both.
    nodeById_.emplace(objectId, node);
}

void CC5FeatureContainer::registerNode(CC5LabelNode* label)
{
    labelNodes_.push_back(label);
}

void CC5FeatureContainer::registerNode(CC5LimitNode* limit)
{
    limitNodes_.push_back(limit);
}

CC5FeatureNode* CC5FeatureContainer::findFeatureNode(int32_t objectId) const
{
    const auto found = nodeById_.find(objectId);
    return found == nodeById_.end() ? nullptr : found->second;
}

CC5FeatureTree* CC5FeatureContainer::findFeatureTree(int32_t bodyId) const
{
    for (CC5FeatureTree* tree : featureTrees_)
        if (tree->getRoot() && tree->getRoot()->getId() == bodyId)
            return tree;
    return nullptr;
}

CC5FeatureTree* CC5FeatureContainer::findFeatureTreeOfObject(int32_t objectId) const
{
    const CC5Feature* feature = findObjectById(objectId);
    return feature ? findFeatureTree(feature->getBodyId()) : nullptr;
}

// Answers the root of the first tree that contains the feature, or the feature itself when no tree
// does, so the result is null just for a null argument.
const CC5Feature* CC5FeatureContainer::findTreeFeatureContaining(const CC5Feature* feature) const
{
    if (!feature)
        return nullptr;
    for (CC5FeatureTree* tree : featureTrees_)
        if (tree->findNode(feature->getId()))
            return tree->getRoot();
    return feature;
}

int CC5FeatureContainer::getObjectIndex(const CC5SectionObject* object) const
{
    if (!object)
        return -1;
    for (size_t i = 0; i < objects_.count(); ++i)
        if (objects_[i]->getId() == object->getId())
            return static_cast<int>(i);
    return -1;
}

// The path is copied into the member bodyPath_, so the pointer returned shows another path after
// the next path query. It must not be called during walkOperands, which keeps its working path
// there.
const CUtTValOrderedVector<int32_t>* CC5FeatureContainer::copyBodyPath(int32_t bodyId)
{
    if (!pathById_.find(bodyId, bodyPath_))
        return nullptr;
    return &bodyPath_;
}

int CC5FeatureContainer::getBodyPathLength(int32_t bodyId)
{
    const CUtTValOrderedVector<int32_t>* path = copyBodyPath(bodyId);
    return path ? static_cast<int>(path->count()) : -1;
}

int32_t CC5FeatureContainer::getBodyPathElement(int32_t bodyId, int i)
{
    const CUtTValOrderedVector<int32_t>* path = copyBodyPath(bodyId);
    // With the path (10, 20), i = 1 gives 20 and i = 2 gives -1.
    if (!path || i < 0 || static_cast<size_t>(i) >= path->count())
        return -1;
    return (*path)(static_cast<size_t>(i));
}

// Tries the path from the outermost body inwards. With the path (10, 20), 10 switched off and 20
// without "VisuOnOff", the answer is 20. The body asked about is not in its own path and is not
// considered.
int32_t CC5FeatureContainer::findVisibleAncestorBody(int32_t bodyId)
{
    const CUtTValOrderedVector<int32_t>* path = copyBodyPath(bodyId);
    for (size_t i = 0; path && i < path->count(); ++i) {
        const CC5Feature* body = findObjectById((*path)(i));
        if (!body)
            continue;
        const CC5Attribute* visu = body->findAttribute("VisuOnOff");
        if (!visu || (visu->getIntCount() > 0 && visu->getInt(0) != 0))
            return body->getId();
    }
    return -1;
}

bool CC5FeatureContainer::isResultId(int32_t id) const
{
    return std::find(resultIds_.begin(), resultIds_.end(), id) != resultIds_.end();
}

// Picks at most one result id for each visible body of the part. The candidate is the body's own
// "ResultOUT" feature when active, otherwise its last active member; the last step decides between
// that candidate and the candidate's own result.
void CC5FeatureContainer::collectResultBodies()
{
    // Emptied first, so a repeated call replaces the ids instead of adding to them.
    resultIds_.clear();
    const CC5Attribute* bodies = partFeature_ ? partFeature_->findAttribute("_FtrList") : nullptr;
    for (int i = 0; bodies && i < bodies->getIntCount(); ++i) {
        const CC5Feature* body = findObjectById(bodies->getInt(i));
        if (!isBodyFeature(body))
            continue;
        const CC5Attribute* visu = body->findAttribute("VisuOnOff");
        // Here an explicit 0 is needed to leave a body out; an attribute without integers keeps it
        // in, unlike in hidesOperands.
        if (visu && visu->getIntCount() > 0 && visu->getInt(0) == 0)
            continue;
        const CC5Feature* chosen = body->getLinkedFeature("ResultOUT", 0);
        if (!chosen || !chosen->getActivity()) {
            chosen = nullptr;
            const CC5Attribute* members = body->findAttribute("_FtrList");
            if (!members)
                continue;
            // Runs backwards, with three members over indices 2, 1 and 0, so the last suitable
            // member wins. Members of the sketch catalog are passed over.
            for (int j = members->getIntCount(); j-- > 0 && !chosen;) {
                const CC5Feature* member = findObjectById(members->getInt(j));
                if (member && member->getCatalogIndex() != kCatalogPartSketch && member->getActivity())
                    chosen = member;
            }
            // A member must have a result of its own to stand for the body; if the last active one
            // has none, the body gives no id and earlier members are not tried.
            if (!chosen || !chosen->getLinkedFeature("ResultOUT", 0))
                continue;
        }
        const CC5Feature* result = chosen->getLinkedFeature("ResultOUT", 0);
        // Without a further result the candidate itself counts. With one, a "ResultIN" link on the
        // candidate selects the result; lacking that link, the result is taken when both have the
        // same solid contents and its group has items, and the candidate otherwise.
        if (!result)
            resultIds_.push_back(chosen->getId());
        else if (chosen->getLinkedFeature("ResultIN", 0))
            resultIds_.push_back(result->getId());
        else if (sameSolidContents(chosen->getId(), result->getId()) && solidGroupHasItems(result->getId()))
            resultIds_.push_back(result->getId());
        else
            resultIds_.push_back(chosen->getId());
    }
}
