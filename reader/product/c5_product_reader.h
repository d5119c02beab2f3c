#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "reader/features/c5_feature_container.h"
#include "reader/util/c5_object.h"

class CC5Attribute;
class CC5DocVersion;
class CC5Feature;
class CC5LinkTable;
class CC5ProductNode;

// Why a product document gave no tree: its product section "CATProdCont" was
// of a version below any that is read, or it failed while it loaded.
enum CC5UnreadReason : int {
    kUnreadNone = 0,
    kUnreadSectionTooOld = 1,
    kUnreadSectionNotLoaded = 2,
};

// A sub-product document that could not be read, and why.
struct CC5UnreadDocument {
    std::string fileName;
    int reason = kUnreadNone;
    int sectionVersion = 0;  // byte 4 of its "CATProdCont"
};

// Reads one CATIA V5 product document: its product section "CATProdCont"
// (and its drawing and tolerancing sections when present) into containers of
// its own, so that parts can be converted while a product is open; its link
// table from "_CATDocumentProperty"; its preview from "_CATPreview"; then the
// tree of product nodes from the root product object. Sub-product files are
// read by sub-readers, each file once per opened product.
//
// The readers of one opened product share process-wide state: the current
// reader (whose folder resolves document links) and the registry of the
// sub-product files loaded so far. One product is read at a time.
class CC5ProductReader : public CC5Object {
public:
    CC5ProductReader();
    explicit CC5ProductReader(const std::string& path);
    ~CC5ProductReader() override;
    CC5ProductReader(const CC5ProductReader&) = delete;
    CC5ProductReader& operator=(const CC5ProductReader&) = delete;

    // The reader constructed last among those alive; null when none.
    static CC5ProductReader* getCurrentReader();

    // Creates the root node named by the path and reads the document into it:
    // 1 when that gave a root, else 0. The reader owns the root node.
    int readRootDocument();
    // Reads the document into the root node: the root, or null when the
    // product section was refused (getReadFailure says why).
    CC5ProductNode* readProductDocument();
    // Why the last read gave no root; kUnreadNone when it gave one.
    int getReadFailure() const { return readFailure_; }
    int getSectionVersion() const { return sectionVersion_; }
    // The sub-product files among this document's components that could not
    // be read, each once, in the order they were met. Their components have
    // no node in the tree.
    const std::vector<CC5UnreadDocument>& getUnreadSubProducts() const { return unreadSubProducts_; }

    CC5ProductNode* getRoot() const { return root_; }
    int getRelease() const { return release_; }
    // "Version 5 Release %d" for the releases 6 to 16, else "Unknown Version".
    const char* getVersionText();
    const std::string& getFolder() const { return folder_; }
    const std::string& getPath() const { return path_; }
    CC5LinkTable* getLinkTable() const { return linkTable_.get(); }
    // The document's version entries: the read leaves them unread (null); a
    // caller reads them from the document's property set (CC5DocVersion).
    CC5DocVersion* getDocVersion() const { return docVersion_.get(); }
    CC5FeatureContainer& getProductContainer() { return product_; }
    bool isDrawingLoaded() const { return drawingLoaded_; }
    bool isTolerancingLoaded() const { return tolerancingLoaded_; }
    int getPreview(const uint8_t*& data) const;
    int32_t getRootId() const { return rootId_; }
    int getSubReaderCount() const { return static_cast<int>(subReaders_.size()); }
    // The node registered under an object id; null when none.
    CC5ProductNode* findNode(int32_t objectId) const;

    // Reads a sub-product file for the tree builder: a node named by the path
    // when the file does not exist, else the root of a new sub-reader (null
    // when its product section was refused).
    CC5ProductNode* loadSubProduct(const std::string& path);

    // The registry of loaded sub-product files (names compared byte by byte).
    static bool findLoadedProduct(const std::string& fileName, int& index);
    static int registerLoadedProduct(const std::string& fileName);
    static void clearLoadedProducts();
    // The root node read for registry entry index; null while that document
    // is being read, or when it could not be read.
    static CC5ProductNode* findLoadedRoot(int index);
    static void setLoadedRoot(int index, CC5ProductNode* root);
    // Why the document of registry entry index could not be read; null when
    // it was read, or is being read.
    static const CC5UnreadDocument* findUnreadProduct(int index);
    static void setUnreadProduct(int index, const CC5UnreadDocument& document);
    // The registry as it stands, to be put back when a product opened inside
    // another one closes (opening a product starts the registry afresh).
    struct LoadedProducts {
        std::vector<std::string> names;
        std::map<int, CC5ProductNode*> roots;
        std::map<int, CC5UnreadDocument> unread;
    };
    static LoadedProducts saveLoadedProducts();
    static void restoreLoadedProducts(LoadedProducts saved);

    // Tree building (one pass per reader, inside the read).
    CC5ProductNode* buildProductTree(int32_t productId);
    CC5ProductNode* resolveComponentDocument(int32_t referenceId, bool placed, const double placement[12]);
    CC5ProductNode* createInternalComponent(CC5Feature* instance, int32_t bagId, int32_t referenceId);
    CC5ProductNode* createInternalProductNode(int32_t productId);
    void applyInstanceData(CC5ProductNode* node, CC5Feature* object);
    void applyInstanceAttributes(CC5ProductNode* node, CC5Feature* instance);
    int readPlacementValues(int32_t objectId, double placement[12]);
    CC5Feature* getBagOfInstance(CC5Feature* instance, int32_t& referenceId, bool& placed, double placement[12]);
    void getReferenceIds(int32_t referenceId, int32_t& attachId, int32_t& secondId);
    void copySubtree(const CC5ProductNode* source, CC5ProductNode* target, bool keepMarked);
    void addDuplicateInstances(CC5Feature* reference, CC5ProductNode* node);
    void addUnretrievedPlaceholders(CC5Feature* reference, CC5ProductNode* node);
    void keepMatchedChildren(CC5ProductNode* node, CC5Feature* object);
    static bool matchesInstance(const CC5ProductNode* node, const CC5Feature* instance);
    void registerNode(int32_t referenceId, CC5ProductNode* node, int32_t attachId);
    bool isBuiltInternalProduct(int32_t productId) const;

private:
    void readStreams();
    bool loadProductSection(const std::vector<uint8_t>& bytes, int32_t size);
    void loadSection(CC5FeatureContainer& container, int kind, const std::vector<uint8_t>& bytes, int32_t size,
                     bool& loaded);
    CC5ProductNode* newNode(const char* fileName);
    CC5ProductNode* unreadableNode(const CC5UnreadDocument& document);
    void removeUnreadableNodes();
    CC5ProductNode* copyNode(const CC5ProductNode& source);
    CC5Feature* findObject(int32_t id);
    std::string linkName(int32_t linkId) const;
    int componentCount(const CC5Feature* object) const;

    CC5FeatureContainer product_;
    CC5FeatureContainer drawing_;
    CC5FeatureContainer tolerancing_;
    bool drawingLoaded_ = false;
    bool tolerancingLoaded_ = false;
    std::string folder_;
    std::string path_;
    std::unique_ptr<CC5LinkTable> linkTable_;
    std::unique_ptr<CC5DocVersion> docVersion_;
    CC5ProductNode* root_ = nullptr;
    std::map<int32_t, CC5ProductNode*> nodeById_;
    std::vector<std::unique_ptr<CC5ProductNode>> createdNodes_;  // owned, the root among them
    std::vector<std::unique_ptr<CC5ProductReader>> subReaders_;
    int release_ = 0;
    int32_t currentLinkId_ = 0;
    int32_t currentOwnerId_ = 0;
    std::string versionText_;
    std::vector<uint8_t> preview_;
    std::vector<int32_t> builtInternalProducts_;
    int internalDepth_ = 0;  // internal products being built, one inside the other
    int32_t rootId_ = 0;
    bool registersProducts_ = false;  // this reader began the registry
    std::vector<int> loadedRootIndices_;  // registry entries whose roots this reader holds
    int readFailure_ = kUnreadNone;
    int sectionVersion_ = 0;
    std::vector<CC5UnreadDocument> unreadSubProducts_;
};
