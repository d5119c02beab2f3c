/*
 * Takes a product document apart into its named streams, keeps what each one holds, and after the
 * last stream has the node tree built from the root object of the product section. The same read
 * serves the opened document and its sub-products: readRootDocument starts the shared registry
 * afresh first, while loadSubProduct runs the read in a reader of its own and leaves the registry
 * standing. The tree builder consults that registry before it opens a file and records there the
 * root it got or the reason for a refusal. Nodes belong to the reader that created them and are
 * linked by plain pointers, so sub-readers must live as long as the tree that reaches into them.
 */
#include "reader/product/c5_product_reader.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "reader/annotations/annotation_slots.h"
#include "reader/features/c5_feature.h"
#include "reader/features/feature_sections.h"
#include "reader/product/c5_doc_version.h"
#include "reader/product/c5_link_table.h"
#include "reader/product/c5_product_lookup.h"
#include "reader/product/c5_product_node.h"
#include "reader/product/link_paths.h"
#include "reader/storage/document_identification.h"
#include "reader/storage/logical_streams.h"
#include "reader/storage/reader_state.h"
#include "reader/util/byte_buffer.h"
#include "reader/util/cgr_exception.h"
#include "reader/util/tag_stream.h"

namespace {

// Compared with byte 4 of the product section: 139 is refused, 140 is read.
constexpr int kLowestSectionVersion = 140;
constexpr int kVersionByte = 4;
constexpr size_t kPreviewHeader = 4;

struct ProductReaderState {
    // Alive readers in construction order; the last is the current one. A
    // stack rather than one pointer, so that a reader going away hands the
    // current role back to a reader that still exists.
    std::vector<CC5ProductReader*> readers;
    CC5ProductReader::LoadedProducts loaded;  // roots: registry index -> root of that document
};

ProductReaderState& state()
{
    // Built on first use, so a reader constructed during the start-up of another source file finds
    // it ready.
    static ProductReaderState instance;
    return instance;
}

}  // namespace

// A reader made without a path does not join the stack of alive readers, so it does not become the
// current one.
CC5ProductReader::CC5ProductReader() = default;

CC5ProductReader::CC5ProductReader(const std::string& path) : folder_(folderOfPath(path)), path_(path)
{
    state().readers.push_back(this);
}

CC5ProductReader::~CC5ProductReader()
{
    // An annotation set handed out over these sections may outlive them.
    for (const CC5FeatureContainer* section : {&product_, &drawing_, &tolerancing_})
        forgetAnnotationSection(section);
    forgetAnnotationLinkTable(linkTable_.get());
    // Sub-readers go last to first, each handing back the current role.
    while (!subReaders_.empty())
        subReaders_.pop_back();
    if (registersProducts_)
        clearLoadedProducts();
    // The names stay registered; the roots go with the readers that hold them.
    for (int index : loadedRootIndices_)
        state().loaded.roots.erase(index);
    std::vector<CC5ProductReader*>& readers = state().readers;
    // Removed by value, not by popping the back, because readers need not go away in the reverse
    // order of their construction.
    readers.erase(std::remove(readers.begin(), readers.end(), this), readers.end());
}

CC5ProductReader* CC5ProductReader::getCurrentReader()
{
    const std::vector<CC5ProductReader*>& readers = state().readers;
    return readers.empty() ? nullptr : readers.back();
}

// The node lives as long as this reader. The vector holds pointers, so the address returned stays
// valid when the vector grows.
CC5ProductNode* CC5ProductReader::newNode(const char* fileName)
{
    createdNodes_.push_back(std::make_unique<CC5ProductNode>(fileName));
    return createdNodes_.back().get();
}

// A component whose sub-product could not be read keeps its place while the
// tree is built, so that the instance data of the components beside it still
// pairs with their entries; the read takes it out when the tree is done.
CC5ProductNode* CC5ProductReader::unreadableNode(const CC5UnreadDocument& document)
{
    CC5ProductNode* node = newNode(document.fileName.c_str());
    node->setReader(this);
    node->setUnreadable(true);
    const bool known = std::any_of(unreadSubProducts_.begin(), unreadSubProducts_.end(),
                                   [&](const CC5UnreadDocument& d) { return d.fileName == document.fileName; });
    if (!known)
        unreadSubProducts_.push_back(document);
    return node;
}

void CC5ProductReader::removeUnreadableNodes()
{
    // Goes over the nodes this reader created, not down from the root, so that internal
    // definitions, which hang under nothing, are covered too.
    for (const std::unique_ptr<CC5ProductNode>& node : createdNodes_) {
        // From last to first, so that a removal does not shift the children still to be looked at.
        for (int i = node->getChildCount() - 1; i >= 0; --i) {
            const CC5ProductNode* child = node->getChild(i);
            if (child && child->isUnreadable())
                node->removeChild(i);
        }
    }
}

// The copy belongs to this reader even when the source was created by a sub-reader.
CC5ProductNode* CC5ProductReader::copyNode(const CC5ProductNode& source)
{
    createdNodes_.push_back(std::make_unique<CC5ProductNode>(source));
    CC5ProductNode* copy = createdNodes_.back().get();
    copy->setReader(this);
    return copy;
}

int CC5ProductReader::readRootDocument()
{
    root_ = newNode(path_.c_str());
    root_->setReader(this);
    // A new product starts the registry afresh. The document itself counts as
    // loaded, so that a sub-product that lists it again gets a node without
    // children instead of reading it again.
    clearLoadedProducts();
    registersProducts_ = true;
    registerLoadedProduct(path_);
    return readProductDocument() ? 1 : 0;
}

CC5ProductNode* CC5ProductReader::readProductDocument()
{
    readFailure_ = kUnreadNone;
    openContainerStreams(path_.c_str());
    bool refused = false;
    const int count = getStreamCount();
    // The streams come in the order of the file, so the loop only stores them. The tree needs the
    // product section and the link table together and waits until the loop is over.
    for (int i = 0; i < count && !refused; ++i) {
        std::string name;
        std::vector<uint8_t> bytes;
        const int size = readNamedStream(i, name, bytes);
        if (name == "_CATDocumentProperty") {
            CUtByteBuffer buffer(removePropertySeparators(bytes.data(), size));
            buffer.setDocumentKind(1);
            linkTable_ = std::make_unique<CC5LinkTable>(buffer, linkFolderOfPath(path_));
        } else if (name == "_CATPreview") {
            // A stream shorter than its header is passed over, since the start of the copy would
            // lie beyond its end.
            if (bytes.size() >= kPreviewHeader)
                preview_.assign(bytes.begin() + kPreviewHeader, bytes.end());
        } else if (name == "CATProdCont") {
            // Only the product section can refuse the document. A drawing or tolerancing section
            // that fails just leaves its loaded flag false.
            refused = !loadProductSection(bytes, size);
        } else if (name == "CATDrwCont") {
            loadSection(drawing_, kDrawingSection, bytes, size, drawingLoaded_);
        } else if (name == "CATTTRSCont") {
            loadSection(tolerancing_, kTolerancingSection, bytes, size, tolerancingLoaded_);
        }
    }
    // Closed before the tree is built, because building it may read sub-product files, which open
    // container streams of their own.
    closeContainerStreams();
    if (refused) {
        // A version that is too low has already set its reason. Other failures, a section of 4
        // bytes or fewer among them, are reported as not loaded.
        if (readFailure_ == kUnreadNone)
            readFailure_ = kUnreadSectionNotLoaded;
        return nullptr;
    }
    // readRootDocument and loadSubProduct create the root beforehand; this covers a direct call.
    if (!root_) {
        root_ = newNode(path_.c_str());
        root_->setReader(this);
    }
    // A document without a root object is still a successful read: its root remains, with no
    // children built.
    if (CC5Feature* rootObject = CC5ProductLookup::findRootObject(product_)) {
        root_->setAssembly(true);
        root_->setKind(kProductKindProduct);
        rootId_ = rootObject->getId();
        // Filed before the build, because components name the node they hang under by its id and
        // look it up here.
        nodeById_[rootId_] = root_;
        root_->setReferenceId(rootId_);
        buildProductTree(rootId_);
        removeUnreadableNodes();
    }
    root_->setVersionText(getVersionText());
    root_->setPreview(preview_.empty() ? nullptr : preview_.data(), static_cast<int>(preview_.size()));
    return root_;
}

bool CC5ProductReader::loadProductSection(const std::vector<uint8_t>& bytes, int32_t size)
{
    if (size <= kVersionByte)
        return false;
    // Kept before the version is judged, so that a refusal can report the number it was refused
    // for.
    sectionVersion_ = bytes[kVersionByte];
    if (bytes[kVersionByte] < kLowestSectionVersion) {
        readFailure_ = kUnreadSectionTooOld;
        return false;
    }
    release_ = productReleaseFromByte(bytes[kVersionByte]);
    bool loaded = false;
    loadSection(product_, kProductSection, bytes, size, loaded);
    return loaded;
}

// The container pulls its objects through the tag stream, which reads straight from the caller's
// bytes. The section counts as loaded only when no CC5CgrException was thrown and the status is
// not negative.
void CC5ProductReader::loadSection(CC5FeatureContainer& container, int kind, const std::vector<uint8_t>& bytes,
                                   int32_t size, bool& loaded)
{
    CUtTagStream& stream = tagStream();
    stream.setContainerKind(kind);
    stream.attach(bytes.data(), &container, size);
    loaded = true;
    try {
        container.loadContainer();
    } catch (const CC5CgrException&) {
        if (kind == kProductSection)
            setReaderError(kReaderErrorProductContainer);
        loaded = false;
    }
    // The bytes go with this call; the stream must not keep them.
    stream.attach(nullptr, nullptr, 0);
    if (container.getStatus() < 0)
        loaded = false;
}

// The text is held in a member, so the pointer outlasts the call; the next call assigns the string
// again.
const char* CC5ProductReader::getVersionText()
{
    if (release_ >= 6 && release_ <= 16) {
        char text[64];
        std::snprintf(text, sizeof text, "Version 5 Release %d", release_);
        versionText_ = text;
    } else {
        versionText_ = "Unknown Version";
    }
    return versionText_.c_str();
}

// Gives the byte count and points data into this reader's own buffer, or sets it to null with a
// count of 0.
int CC5ProductReader::getPreview(const uint8_t*& data) const
{
    data = preview_.empty() ? nullptr : preview_.data();
    return static_cast<int>(preview_.size());
}

CC5ProductNode* CC5ProductReader::findNode(int32_t objectId) const
{
    const auto found = nodeById_.find(objectId);
    return found == nodeById_.end() ? nullptr : found->second;
}

CC5ProductNode* CC5ProductReader::loadSubProduct(const std::string& path)
{
    if (!fileExists(path))
        return newNode(path.c_str());
    // Stored before it reads and kept when it refuses, so that the caller can ask the last
    // sub-reader for the reason.
    subReaders_.push_back(std::make_unique<CC5ProductReader>(path));
    CC5ProductReader* sub = subReaders_.back().get();
    sub->root_ = sub->newNode(path.c_str());
    sub->root_->setReader(sub);
    return sub->readProductDocument();
}

bool CC5ProductReader::findLoadedProduct(const std::string& fileName, int& index)
{
    const std::vector<std::string>& names = state().loaded.names;
    const auto found = std::find(names.begin(), names.end(), fileName);
    if (found == names.end())
        return false;
    index = static_cast<int>(found - names.begin());
    return true;
}

// An index is a position in the list of names. Names are appended and not taken out singly, so it
// keeps its meaning until the registry is cleared or restored.
int CC5ProductReader::registerLoadedProduct(const std::string& fileName)
{
    state().loaded.names.push_back(fileName);
    return static_cast<int>(state().loaded.names.size()) - 1;
}

void CC5ProductReader::clearLoadedProducts()
{
    state().loaded.names.clear();
    state().loaded.roots.clear();
    state().loaded.unread.clear();
}

CC5ProductNode* CC5ProductReader::findLoadedRoot(int index)
{
    const auto found = state().loaded.roots.find(index);
    return found == state().loaded.roots.end() ? nullptr : found->second;
}

// A null root may be stored; findLoadedRoot then answers as if there were no entry.
void CC5ProductReader::setLoadedRoot(int index, CC5ProductNode* root)
{
    state().loaded.roots[index] = root;
}

// The pointer leads into the registry's map: later additions leave it valid, clearing or restoring
// the registry does not.
const CC5UnreadDocument* CC5ProductReader::findUnreadProduct(int index)
{
    const auto found = state().loaded.unread.find(index);
    return found == state().loaded.unread.end() ? nullptr : &found->second;
}

void CC5ProductReader::setUnreadProduct(int index, const CC5UnreadDocument& document)
{
    state().loaded.unread[index] = document;
}

// Hands out a copy, so the registry stays in use. Its roots are plain pointers and keep no reader
// alive.
CC5ProductReader::LoadedProducts CC5ProductReader::saveLoadedProducts()
{
    return state().loaded;
}

void CC5ProductReader::restoreLoadedProducts(LoadedProducts saved)
{
    state().loaded = std::move(saved);
}
