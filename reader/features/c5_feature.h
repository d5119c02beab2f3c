#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "reader/features/c5_section_object.h"
#include "reader/util/ptr_vector.h"

class CC5Attribute;
class CC5ValueRecord;
class CC5VisuValue;

// A feature of the CATIA specification tree (a body, a geometrical set, a pad,
// a plane, a parameter, a product node ...), read from the process-wide tagged
// object stream: its header while the container reads its directory, its body
// and its extension in the later passes. The full form (directory kinds 0, 2
// and 7) carries a type, attributes and possibly a literal value; the short
// form (directory kind 8) only a name and an id.
class CC5Feature : public CC5SectionObject {
public:
    // Both read the header at the cursor.
    explicit CC5Feature(CC5FeatureContainer* container);
    CC5Feature(CC5FeatureContainer* container, int32_t objectKind);
    ~CC5Feature() override;

    virtual void readHeader();
    void readBody() override;
    void readExtension() override;
    // Attribute records up to the end byte, which is consumed.
    void readAttributes();
    // The literal value that may follow the attributes.
    void readValueRecord();
    // Reads a name reference and answers the attribute of that name; null when
    // the reference is empty or names no attribute.
    CC5Attribute* findAttributeByNameRef();

    int32_t getInstanceNumber() const { return instanceNumber_; }
    int32_t getFirstHeaderValue() const { return headerValues_[0]; }
    int32_t getFlags() const { return flags_; }
    // 11 for a leader of a drawing, 12 for every other feature.
    int getAnnotationKind() const;

    // The attribute whose name has the id i + 52; null when none.
    CC5Attribute* getAttributeByNameIndex(int i) const;
    // Any object of the owning container with that id (first in directory order).
    CC5SectionObject* findObjectInContainer(int32_t id) const;
    // The feature of the owning container with that id.
    CC5Feature* findFeatureInContainer(int32_t id) const;

    // The value of a literal feature (a parameter).
    bool isIntegerLiteral() const;
    bool isRealLiteral() const;
    bool isStringLiteral() const;
    bool hasLiteralMagnitude() const;
    int32_t getIntegerValue() const;  // -1 without value
    double getRealValue() const;      // -1.0 without value
    const char* getStringValue() const;
    const char* getMagnitudeName() const;

    // The type, from the feature that defines it (itself for a type definer).
    CC5Feature* getTypeObject() const { return typeObject_; }
    bool isUntyped() const { return untyped_ != 0; }
    int32_t getTypeIndex() const;    // -1 without type object
    int32_t getCatalogIndex() const; // 15 without type object or known catalog
    const char* getTypeName() const; // null without type, for catalog 15 and outside the table
    const char* getTypeNameIfKnown() const;
    bool isOfKind(int catalog, int typeIndex) const;
    bool isBooleanOperation() const;

    int getAttributeCount() const { return static_cast<int>(attributes_.count()); }
    CC5Attribute* getAttribute(int i) const;  // null outside the list
    // The first attribute of that name.
    CC5Attribute* findAttribute(const char* name) const;
    // Over the link attributes of that name (value types 23 and 26), in order:
    // the first of their ids that names an object of the container.
    CC5SectionObject* findLinkedObjectByName(const char* name) const;

    int getParentCount() const { return static_cast<int>(parentIds_.count()); }
    int32_t getParentId(int i) const;  // -1 outside the list

    int getVisuValueCount() const { return static_cast<int>(visuValues_.count()); }
    const CC5VisuValue* getVisuValue(int i) const;  // null outside the list
    // Whether a visual value has that name; a feature with 11 or more visual
    // values answers false for every name.
    bool hasVisuValue(const char* name) const;

    // --- Attributes, links, activity and visual values -----------------------

    // out = first integer of that attribute; -1 when missing or empty.
    void getIntAttribute(const char* name, int32_t& out) const;
    // out = first double of that attribute; -9999.9999 when missing or empty.
    void getRealAttribute(const char* name, double& out) const;
    // Over the link attributes of that name (value types 23 and 26), in order:
    // the feature named by integer i of the first one whose id names a feature;
    // an attribute without integers ends the search. Null when none.
    CC5Feature* getLinkedFeature(const char* name, int i) const;
    CC5SectionObject* getSecondOperand() const;
    // Non-zero when active.
    int getActivity() const;
    const CC5VisuValue* findVisuValue(const char* name) const;
    // From "VPGlobal": 1 shown (also without one), 0 hidden, -1 undecided.
    int getShowState() const;
    // The line kind of "VPGlobal" (1, 2, 3 or 0); 0 without type object or value.
    int getVisibilityCode() const;
    // The layer of the first value with a layer tag; out unchanged without one.
    void getLayer(int& out) const;
    // As getLayer, but only when that first value has at least 4 data bytes.
    void getLayerStrict(int& out) const;
    // The layer of "VPGlobal" when it has a layer tag and at least 4 data bytes.
    void getGlobalVisuLayer(int& out) const;
    bool hasAssemblyVisu() const;
    int getAssemblyShowFlag() const;
    // rgb = white, then the colour of the first shown, colour-tagged "VPAsm".
    bool getAssemblyColor(int rgb[3]) const;
    // rgb = (-1, -1, -1), then the colour of the first "VPLine" when colour-tagged.
    bool getLineColor(int rgb[3]) const;
    // The first colour-tagged "VPMesh" or "MeshVisuAttr1"; with recursive, the
    // parents are asked in order (each feature once).
    bool findMeshColor(int rgb[3], bool recursive) const;
    // First integer of "VisuOnOff"; 1 without the attribute.
    int getVisuOnOff() const;
    int getFlagsKind() const { return flags_ & 15; }

    // --- Inheritance of colour, layer, body and show state up the parents ----

    // How deep the recursive searches up the parents go: far beyond any real
    // document, short enough that a made-up chain cannot exhaust the stack.
    static constexpr int kParentDepthLimit = 2000;

    // Id of the nearest ancestor body (catalog 8, type 62, 77 or 106); 0 when none.
    int32_t findOwningBody() const;
    // Own id for a body (type 62 or 106), else findOwningBody; -1 for none.
    int32_t getBodyId() const;
    int32_t getBodyIdIfBody() const;  // own id for type 62; -1 otherwise
    CC5Feature* getSupportFeature() const;
    CC5Feature* getGeometricSupport() const;
    // The id of the geometrical set the support walk reaches; -1 when none.
    int32_t findBodyThroughSupports() const;
    // rgb = default (210, 210, 255); found = 1 when a colour is found on the
    // feature or up its parents. Answers true for "stop".
    bool findInheritedColor(int rgb[3], int& found, std::vector<int32_t> visited) const;
    bool findMeshColorUpwards(int rgb[3]) const;
    bool findPointOrLineColor(int rgb[3]) const;
    void findParentMeshColor(int rgb[3], int& found) const;
    bool findInheritedLayer(int& layer, int& found, std::vector<int32_t> visited) const;
    int getEffectiveShowState() const;

private:
    bool findMeshColorOnPath(int rgb[3], bool recursive, std::set<int32_t>& visited, int depth) const;
    void findParentMeshColorOnPath(int rgb[3], int& found, std::set<int32_t>& visited, int depth) const;
    bool findInheritedColorBounded(int rgb[3], int& found, std::vector<int32_t>& visited, int64_t& steps) const;
    bool findInheritedLayerBounded(int& layer, int& found, std::vector<int32_t>& visited, int64_t& steps) const;
    const CC5Feature* visibleStandIn(const CC5Feature* parent) const;

    bool isShortForm() const { return objectKind_ == kObjectShortFeature; }
    void release();
    void readFullHeader();
    void readShortHeader();
    void readType();
    void readListedNames();
    void readLeadingNumbers(bool& firstEnded, bool& lastEnded);
    void skipRepositoryValues();
    void readNamedValues();
    void readNameOnlyValues(int32_t& count);
    void readVisuValues(int32_t count);

    int32_t headerValues_[3] = {0, 0, 0};
    int32_t headerValue4_ = 0;
    uint8_t kindByte_ = 0;
    int32_t instanceNumber_ = 0;
    int32_t headerValue5_ = 0;
    int32_t listedNameCount_ = 0;
    CUtStreamString* lastListedName_ = nullptr;  // interned
    int32_t typeSlot_ = 0;
    int32_t typeExtra_ = 0;
    uint8_t untyped_ = 0;
    int32_t typeIndex_ = -1;
    int32_t catalogIndex_;
    CC5Feature* typeObject_ = nullptr;
    CUtTPtrVector<CC5Attribute*> attributes_;  // owned
    std::map<int32_t, CC5Attribute*> attributeByNameId_;
    uint8_t flags_ = 0;
    CUtTPtrVector<int32_t> parentIds_;
    CUtTPtrVector<CC5VisuValue*> visuValues_;  // owned
    std::unique_ptr<CC5ValueRecord> valueRecord_;
};

// isOfKind for a feature that may be null (false for null).
bool isFeatureOfKind(const CC5Feature* feature, int catalog, int typeIndex);
// A body: catalog 8, type index 62 or 106 (false for null).
bool isBodyFeature(const CC5Feature* feature);
// A body or a geometrical set: catalog 8, type index 62, 77 or 106.
bool isBodyOrSetFeature(const CC5Feature* feature);

// "VisuOnOff" of a feature of the part section: -1 while a reader error other
// than 2009 is recorded, -2 for an id without feature.
int getObjectVisuOnOff(int32_t objectId);
