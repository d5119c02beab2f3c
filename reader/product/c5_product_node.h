#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reader/util/c5_object.h"

class CC5FeatureContainer;
class CC5LinkTable;
class CC5ProductReader;

// Kinds of the document a product tree node stands for.
enum CC5ProductKind : int {
    kProductKindNone = 0,
    kProductKindProduct = 1,
    kProductKindInternal = 2,  // defined inside the product document
    kProductKindPart = 3,
    kProductKindModel = 4,
    kProductKindIgs = 5,
    kProductKindIges = 6,
    kProductKindCgr = 7,
};

// One node of a product tree: the root product of an opened document, or one
// component instance with the document it refers to, its names, its placement
// relative to its parent (three axes, then the origin), its colour, layer and
// flags, and its children. The node does not own its children (the reader
// that made them does), nor the preview, containers or link table it names.
class CC5ProductNode : public CC5Object {
public:
    CC5ProductNode();
    explicit CC5ProductNode(const char* fileName);
    CC5ProductNode(const char* fileName, const double placement[12]);
    // Every field but the children (none), the object id (-1) and the
    // duplicate flag (0).
    CC5ProductNode(const CC5ProductNode& other);
    CC5ProductNode& operator=(const CC5ProductNode&) = delete;

    // Texts: null when unset; a null argument leaves the text as it is.
    const char* getFileName() const { return text(fileName_, hasFileName_); }
    const char* getInstanceName() const { return text(instanceName_, hasInstanceName_); }
    const char* getObjectName() const { return text(objectName_, hasObjectName_); }
    const char* getPartNumber() const { return text(partNumber_, hasPartNumber_); }
    const char* getDescription() const { return text(description_, hasDescription_); }
    void setFileName(const char* name) { setText(fileName_, hasFileName_, name); }
    void setInstanceName(const char* name) { setText(instanceName_, hasInstanceName_, name); }
    void setObjectName(const char* name) { setText(objectName_, hasObjectName_, name); }
    void setPartNumber(const char* number) { setText(partNumber_, hasPartNumber_, number); }
    void setDescription(const char* description) { setText(description_, hasDescription_, description); }

    void setPlacement(const double placement[12]);
    void getTransformation(double placement[12]) const;
    void getColor(int rgb[3]) const;
    void setColor(const int rgb[3]);

    // At most 255 characters are kept.
    void setVersionText(const char* text);
    // The version text of an assembly node, else "Unknown Version".
    const char* getVersionText() const;
    void setPreview(const uint8_t* data, int size);
    int getPreview(const uint8_t*& data) const;

    void addChild(CC5ProductNode* child) { children_.push_back(child); }
    int getChildCount() const { return static_cast<int>(children_.size()); }
    // Null at or past the count.
    CC5ProductNode* getChild(int i) const;
    void swapChildren(int i, int j);
    // Later children move up one place; at or past the count nothing happens.
    void removeChild(int i);
    void setChildren(std::vector<CC5ProductNode*> children) { children_ = std::move(children); }

    bool isAssembly() const { return assembly_ != 0; }
    void setAssembly(bool assembly) { assembly_ = assembly ? 1 : 0; }
    int isFileFound() const { return fileFound_; }
    void setFileFound(bool found) { fileFound_ = found ? 1 : 0; }
    // Where the component's document was looked for, in order; empty when
    // its path was not looked up through a link.
    const std::vector<std::string>& getLookupPlaces() const { return lookupPlaces_; }
    void setLookupPlaces(std::vector<std::string> places) { lookupPlaces_ = std::move(places); }
    bool isInternalDefinition() const { return internalDefinition_ != 0; }
    void setInternalDefinition(bool internal) { internalDefinition_ = internal ? 1 : 0; }
    int getAssemblyVisualFlag() const { return assemblyVisual_; }
    void setAssemblyVisualFlag(int flag) { assemblyVisual_ = flag ? 1 : 0; }
    int getLayer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    int32_t getObjectId() const { return objectId_; }
    void setObjectId(int32_t id) { objectId_ = id; }
    int getKind() const { return kind_; }
    void setKind(int kind) { kind_ = kind; }
    int getShowFlag() const { return showFlag_; }
    int getSecondShowFlag() const { return secondShowFlag_; }
    void setShowFlags(int show, int second) { showFlag_ = show ? 1 : 0; secondShowFlag_ = second ? 1 : 0; }
    int isActive() const { return active_; }
    void setActive(bool active) { active_ = active ? 1 : 0; }
    int32_t getReferenceId() const { return referenceId_; }
    void setReferenceId(int32_t id) { referenceId_ = id; }
    int32_t getInstanceNumber() const { return instanceNumber_; }
    void setInstanceNumber(int32_t number) { instanceNumber_ = number; }
    bool isDuplicate() const { return duplicate_ != 0; }
    void setDuplicate(bool duplicate) { duplicate_ = duplicate ? 1 : 0; }
    // Stands, while its tree is built, for a component whose sub-product
    // document could not be read; the finished tree holds no such node.
    bool isUnreadable() const { return unreadable_ != 0; }
    void setUnreadable(bool unreadable) { unreadable_ = unreadable ? 1 : 0; }
    CC5FeatureContainer* getDrawingContainer() const { return drawing_; }
    void setDrawingContainer(CC5FeatureContainer* container) { drawing_ = container; }
    CC5FeatureContainer* getTolerancingContainer() const { return tolerancing_; }
    void setTolerancingContainer(CC5FeatureContainer* container) { tolerancing_ = container; }
    CC5LinkTable* getLinkTable() const { return linkTable_; }
    void setLinkTable(CC5LinkTable* table) { linkTable_ = table; }
    CC5ProductReader* getReader() const { return reader_; }
    void setReader(CC5ProductReader* reader) { reader_ = reader; }
    int32_t getPartNumberObjectId() const { return partNumberObjectId_; }
    void setPartNumberObjectId(int32_t id) { partNumberObjectId_ = id; }

private:
    static const char* text(const std::string& value, bool set) { return set ? value.c_str() : nullptr; }
    static void setText(std::string& value, bool& set, const char* text);

    int previewSize_ = 0;
    uint8_t assembly_ = 0;
    uint8_t fileFound_ = 1;
    uint8_t internalDefinition_ = 0;
    uint8_t assemblyVisual_ = 0;
    double placement_[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    int color_[3] = {255, 255, 255};
    int layer_ = -1;
    std::string fileName_, instanceName_, objectName_, partNumber_, description_;
    bool hasFileName_ = false, hasInstanceName_ = false, hasObjectName_ = false, hasPartNumber_ = false,
         hasDescription_ = false;
    int32_t objectId_ = -1;
    std::vector<CC5ProductNode*> children_;
    std::string versionText_;
    std::vector<std::string> lookupPlaces_;
    const uint8_t* previewData_ = nullptr;
    int kind_ = kProductKindNone;
    uint8_t showFlag_ = 1;
    uint8_t secondShowFlag_ = 1;
    uint8_t active_ = 1;
    int32_t referenceId_ = -1;
    int32_t instanceNumber_ = -1;
    uint8_t duplicate_ = 0;
    uint8_t unreadable_ = 0;
    CC5FeatureContainer* drawing_ = nullptr;
    CC5FeatureContainer* tolerancing_ = nullptr;
    CC5LinkTable* linkTable_ = nullptr;
    CC5ProductReader* reader_ = nullptr;
    int32_t partNumberObjectId_ = -1;
};
