#pragma once

#include <cstdint>
#include <map>
#include <memory>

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

    // The feature whose id is integer i of the first link attribute of that
    // name (value types 23 and 26) that names one; an attribute without
    // integers ends the search. Null when none.
    CC5Feature* getLinkedFeature(const char* name, int i) const;
    // (255, 255, 255), then the colour of the first shown "VPAsm" value that
    // carries a colour; true when one did.
    bool getAssemblyColor(int rgb[3]) const;
    // The show bit of the first "VPAsm" value; 0 without one.
    int getAssemblyShowFlag() const;
    // The layer of the first value with a layer tag; layer unchanged when none.
    void getLayer(int& layer) const;
    // The line kind (0 to 3) of the "VPGlobal" value; 0 without a type or value.
    int getVisibilityCode() const;

private:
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
