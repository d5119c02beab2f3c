#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "reader/util/c5_object.h"
#include "reader/util/ptr_vector.h"
#include "reader/util/val_map.h"
#include "reader/util/val_ordered_vector.h"

class CC5DataObject;
class CC5EntityGroup;
class CC5Feature;
class CC5FeatureNode;
class CC5FeatureTree;
class CC5LabelNode;
class CC5LimitNode;
class CC5PartEntity;
class CC5SectionObject;
class CUtStreamString;

// The objects of one document section ("CATPrtCont", "CATProdCont",
// "CATDrwCont", "CATTTRSCont"), loaded from the process-wide tagged stream in
// three passes: the object directory with every object's header, the bodies,
// the extensions. Then the section's main features are found and, for a part
// section, one feature tree is made per body that the part shows.
//
// Names of a section are interned: the tagged object stream appends each name
// at its first occurrence, and later references name it by its index here.
class CC5FeatureContainer : public CC5Object {
public:
    CC5FeatureContainer() = default;
    CC5FeatureContainer(const CC5FeatureContainer&) = delete;
    CC5FeatureContainer& operator=(const CC5FeatureContainer&) = delete;
    ~CC5FeatureContainer() override;

    // Loads from the process-wide tagged stream, which the caller has attached
    // to the section's bytes with this container as owner and whose container
    // kind it has set. The status becomes -1 when the section is not one this
    // container can load; a format error throws CC5CgrException, and the
    // objects read before it stay.
    void loadContainer();
    int getStatus() const { return status_; }
    void setStatus(int status) { status_ = status; }
    bool isStandAlone() const { return standAlone_ != 0; }
    void setStandAlone(bool standAlone) { standAlone_ = standAlone ? 1 : 0; }

    // The passes and the steps after them.
    int readObjectDirectory();  // 1, or -1 for a kind byte no object has
    void readObjectBodies();
    void readObjectExtensions();
    void findMainTool();
    void findRootFeature();
    void buildFeatureTrees();
    void walkOperands(int32_t bodyId);

    int32_t getObjectCount() const { return static_cast<int32_t>(objects_.count()); }
    int32_t getAnnouncedObjectCount() const { return objectCount_; }
    int32_t getHeaderVersion() const { return headerVersion_; }
    int32_t getByteOrderValue() const { return byteOrderValue_; }
    CC5SectionObject* getObjectAt(int i) const { return objects_[static_cast<size_t>(i)]; }
    int getFeatureCount() const { return static_cast<int>(features_.count()); }
    CC5Feature* getFeatureAt(int i) const { return features_[static_cast<size_t>(i)]; }
    int getDataObjectCount() const { return static_cast<int>(dataObjects_.count()); }
    CC5DataObject* getDataObjectAt(int i) const { return dataObjects_[static_cast<size_t>(i)]; }
    int getFeatureTreeCount() const { return static_cast<int>(featureTrees_.count()); }
    CC5FeatureTree* getFeatureTreeAt(int i) const { return featureTrees_[static_cast<size_t>(i)]; }
    CC5SectionObject* getMainTool() const { return mainTool_; }
    CC5Feature* getPartFeature() const { return partFeature_; }
    CC5Feature* getRootFeature() const { return rootFeature_; }

    // The feature or data object registered under an id (the later of two
    // objects with one id); null when none.
    CC5Feature* findObjectById(int32_t id) const;
    CC5DataObject* findDataObjectById(int32_t id) const;
    // The first object of the directory with that id, feature or data object.
    CC5SectionObject* findObjectInList(int32_t id) const;

    // The body ids that had a feature tree made, and the bodies above a body
    // that was reached as an operand of a boolean operation (top first).
    const CUtTValOrderedVector<int32_t>& getSeenBodies() const { return seenBodies_; }
    const CUtTValMap<int32_t, CUtTValOrderedVector<int32_t>>& getBodyPaths() const { return pathById_; }

    // Takes ownership of the name.
    void registerName(CUtStreamString* name);
    int getNameCount() const { return static_cast<int>(names_.count()); }
    CUtStreamString* getNameAt(int index) const;  // null outside the table

    // Features whose header defines a type, in order of appearance; headers
    // name them from 1.
    void registerTypeObject(CC5Feature* feature);
    int getTypeObjectCount() const { return static_cast<int>(typeObjects_.count()); }
    CC5Feature* getTypeObject(int32_t index) const;  // null outside 1 to the count
    // Takes ownership of the tree.
    void addFeatureTree(CC5FeatureTree* tree);

    // --- Feature trees and their nodes ----------------------------------------

    // The trees register their nodes here; the trees own them.
    void registerFeatureNode(int32_t objectId, CC5FeatureNode* node);
    void registerNode(CC5LabelNode* label);
    void registerNode(CC5LimitNode* limit);
    int getFeatureNodeCount() const { return static_cast<int>(featureNodes_.size()); }
    CC5FeatureNode* findFeatureNode(int32_t objectId) const;
    // The first tree whose body feature has that id.
    CC5FeatureTree* findFeatureTree(int32_t bodyId) const;
    // The tree of the body that owns the feature with that id.
    CC5FeatureTree* findFeatureTreeOfObject(int32_t objectId) const;
    // The body of the first tree with a node for the feature's id; the feature
    // itself when no tree has one.
    const CC5Feature* findTreeFeatureContaining(const CC5Feature* feature) const;

    // --- Lookups and body paths ------------------------------------------------

    // Position in the directory of the first object with the object's id; -1 when none.
    int getObjectIndex(const CC5SectionObject* object) const;
    // Tolerancing groups are not registered: always null.
    CC5Object* findTtrsGroup(int32_t) const { return nullptr; }
    // Length of the body path recorded for the body, or its entry i; -1 when
    // the body has no path (or i lies outside it).
    int getBodyPathLength(int32_t bodyId);
    int32_t getBodyPathElement(int32_t bodyId, int i);
    // The first body of the path, from the top, that exists and is not hidden
    // by "VisuOnOff" 0; -1 when none.
    int32_t findVisibleAncestorBody(int32_t bodyId);

    // --- Solid groups and result bodies (part section) --------------------------

    // Keeps the part's solid groups by record tag and deletes its other groups.
    void registerSolidGroups(CC5PartEntity* part);
    CC5EntityGroup* findSolidGroup(int32_t tag) const;
    bool solidGroupHasItems(int32_t objectId) const;
    bool sameSolidContents(int32_t idA, int32_t idB) const;
    // For each body of the part's "_FtrList", the result feature that stands for it.
    void collectResultBodies();
    bool isResultId(int32_t id) const;
    const std::vector<int32_t>& getResultIds() const { return resultIds_; }

private:
    void readSectionHeader();
    int32_t readObjectCountValue();
    bool findCatalogManager();
    void readFirstObjectBody();
    CC5Feature* findFirstFeatureOfKind(int catalog, int typeIndex) const;
    void addBodyTree(CC5Feature* body);
    // Deletes the registered solid groups (entities, deleted by their layer).
    void releaseSolidGroups();
    const CUtTValOrderedVector<int32_t>* copyBodyPath(int32_t bodyId);

    int32_t objectCount_ = 0;
    int32_t headerVersion_ = 0;
    int32_t byteOrderValue_ = 0;
    int32_t status_ = 1;
    uint8_t standAlone_ = 1;
    CUtTPtrVector<CC5SectionObject*> objects_;   // not owned
    CUtTPtrVector<CC5Feature*> features_;        // owned
    CUtTPtrVector<CC5DataObject*> dataObjects_;  // owned
    CUtTPtrVector<CUtStreamString*> names_;      // owned
    CUtTPtrVector<CC5Feature*> typeObjects_;     // not owned
    CUtTPtrVector<CC5FeatureTree*> featureTrees_;  // owned
    CC5SectionObject* mainTool_ = nullptr;
    CC5Feature* partFeature_ = nullptr;
    CC5Feature* rootFeature_ = nullptr;
    std::map<int32_t, CC5Feature*> featureById_;
    std::map<int32_t, CC5DataObject*> dataObjectById_;
    CUtTValOrderedVector<int32_t> seenBodies_;
    CUtTValOrderedVector<int32_t> bodyPath_;
    CUtTValMap<int32_t, CUtTValOrderedVector<int32_t>> pathById_;
    std::map<int32_t, CC5FeatureNode*> nodeById_;
    std::vector<CC5FeatureNode*> featureNodes_;  // owned by the trees
    std::vector<CC5LabelNode*> labelNodes_;      // owned by the trees
    std::vector<CC5LimitNode*> limitNodes_;      // owned by the trees
    std::map<int32_t, CC5EntityGroup*> solidGroupByTag_;  // owned
    std::vector<int32_t> resultIds_;
};
