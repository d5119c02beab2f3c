#pragma once

#include <cstdint>

#include "reader/features/c5_section_object.h"
#include "reader/features/visu_value_lists.h"
#include "reader/util/ptr_vector.h"

class CC5Feature;
class CC5LabelNode;
class CC5LimitNode;
class CC5TpsObject;
class CC5VisuValue;

// Annotation kinds that data objects and features report.
enum CC5AnnotationKind : int {
    kAnnotationSet = 0,
    kAnnotationView = 1,
    kAnnotationText = 2,
    kAnnotationFlagNote = 3,
    kAnnotationDatum = 4,
    kAnnotationDatumTarget = 5,
    kAnnotationReferenceFrame = 6,
    kAnnotationTolerance = 7,
    kAnnotationRoughness = 8,
    kAnnotationDimension = 9,
    kAnnotationCoordinateDimension = 10,
    kAnnotationOther = 12,
};

// An object of directory kind 3. Its name decides its form: B-rep location
// objects ("CATEarlySpecBrpLocation", "data", "BrpLocation") tie topological
// cells to the features that made them; every other name is an annotation
// object, whose member blocks hold the annotation's values. Like features, data
// objects are read in three steps from the process-wide tagged stream.
class CC5DataObject : public CC5SectionObject {
public:
    // Reads the header at the cursor.
    explicit CC5DataObject(CC5FeatureContainer* container);
    ~CC5DataObject() override;

    virtual void readHeader();
    void readBody() override;
    void readExtension() override;

    const char* getTypeName() const;  // null when none
    bool isAnnotation() const { return isAnnotation_ != 0; }
    int getAnnotationKind() const { return annotationKind_; }
    bool isEndSeen() const { return endSeen_ != 0; }

    int getParentCount() const { return static_cast<int>(parentIds_.count()); }
    int32_t getParentId(int i) const { return parentIds_[static_cast<size_t>(i)]; }
    bool hasParentId(int32_t id) const;
    int getLocationCodeCount() const { return static_cast<int>(locationCodes_.count()); }
    int32_t getLocationCode(int i) const { return locationCodes_[static_cast<size_t>(i)]; }
    int getLocationValueCount() const { return static_cast<int>(locationValues_.count()); }
    int32_t getLocationValue(int i) const { return locationValues_[static_cast<size_t>(i)]; }
    int getChildCount() const { return static_cast<int>(childIds_.count()); }
    int32_t getChildId(int i) const { return childIds_[static_cast<size_t>(i)]; }
    const char* getEntryName() const;  // null when none
    // The data object of the owning container with that id.
    CC5DataObject* findDataObjectThroughContainer(int32_t id) const;

    int32_t getAnnouncedTpsCount() const { return tpsCount_; }
    int getTpsObjectCount() const { return static_cast<int>(tpsObjects_.count()); }
    CC5TpsObject* getTpsObject(int i) const;  // null outside the list
    // The first member block of that name ("AnnotBloc", "TTRSBloc" ...); null when none.
    CC5TpsObject* findTpsObject(const char* name) const;

    int getVisuValueCount() const { return static_cast<int>(visuValues_.count()); }
    const CC5VisuValue* getVisuValue(int i) const;  // null outside the list
    // False for every name when the object has 11 or more visual values.
    bool hasVisuValue(const char* name) const;
    const CC5VisuValue* findVisuValue(const char* name) const;
    // As for features: 1 shown, 0 hidden, -1 undecided.
    int getShowState() const;
    // True without an "EditorVisu" value, else whether its integer is not 0.
    bool isEditorVisible() const;

    // Whether this object locates cells of the feature's result.
    bool isLocationOf(const CC5Feature& feature) const;
    // Some parent id names a feature of catalog 0.
    bool hasCatalogZeroParent() const;
    // Hand this object to a feature tree node when it locates cells of one of
    // its parents (or, for a limit, carries location codes), then its child
    // data objects the same way; each object once.
    void addToLabelNode(CC5LabelNode& label);
    void addToLimitNode(CC5LimitNode& limit);

private:
    void release();
    void readLocationHeader();
    void readLocationEntries();
    void readLocationBlock();
    void readAnnotationHeader();
    void readLocationBody();
    void readAnnotationBody();
    void readMemberLinks(CC5TpsObject& member);
    void readLocationExtension();
    void readAnnotationExtension();
    bool locatesParent() const;
    template <typename Visit>
    void visitLocationTree(Visit visit);

    CUtStreamString* typeName_ = nullptr;   // interned
    CUtStreamString* entryName_ = nullptr;  // interned
    uint8_t endSeen_ = 0;
    CUtTPtrVector<int32_t> locationCodes_;
    CUtTPtrVector<int32_t> locationValues_;
    CUtTPtrVector<int32_t> parentIds_;
    CUtTPtrVector<int32_t> childIds_;
    int32_t tpsCount_ = 0;
    int32_t isAnnotation_ = 0;
    CUtTPtrVector<CC5TpsObject*> tpsObjects_;  // owned
    CC5VisuValueList visuValues_;             // owned
    int32_t annotationKind_ = kAnnotationOther;
};

// The annotation kind of a type name: "CATTPSText" is a text, ... 12 for any other.
int annotationKindOfTypeName(const char* typeName);
