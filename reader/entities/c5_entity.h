#pragma once

#include <cstdint>

#include "reader/util/c5_object.h"
#include "reader/util/null_id.h"

class CC5ExportEntity;

// Entity type codes shared by the reading library and the translator's adapters.
enum CC5EntityType : int {
    kEntityPointGroup = 1,
    kEntityCurveGroup = 2,
    kEntitySurfaceGroup = 3,
    kEntitySolidGroup = 4,
    kEntityLayerFilter = 8,
    kEntityAxisSystem = 9,
    kEntityPoint = 10,
    kEntityPointOnCurve = 11,
    kEntityPointOnSurface = 12,
    kEntityCgmBody = 400,
    kEntityMeshTriangleSet = 404,
    kEntityMeshVertexSet = 420,
    kEntityBoundedCurveBase = 1000,  // a bounded curve is 1000 + its curve code
    kEntityMultiPoint = 1180,
    kEntityCompositeCurve = 1181,
    kEntityLoop = 1190,
    kEntitySkin = 1300,
    kEntityBody = 1310,
    kEntitySolid = 1320,
    kEntityPart = 5000,
};

// Base of the reader entities: one record of the geometric record table, the
// entity that created it, its export hook, its show state and its name.
// Entities are short-lived: a container creates a child, exports it and
// deletes it before it creates the next one.
class CC5Entity : public CC5Object {
public:
    CC5Entity();
    CC5Entity(int32_t id, CC5Entity* parent);
    ~CC5Entity() override;
    CC5Entity(const CC5Entity&) = delete;
    CC5Entity& operator=(const CC5Entity&) = delete;

    virtual int getType() const = 0;
    // Exports through the hook: 1 for success. Containers walk their children.
    virtual int exportEntity();
    // Fills red, green, blue (0..255) and returns 1, or returns 0. A 1 with a
    // component of -1 means that no colour is known.
    virtual int getColor(int rgb[3]);
    virtual int getLayer();      // -1 for none
    virtual int getShowState();  // 0 means hidden

    int32_t getId() const { return id_; }  // record index, kNullId when none
    int32_t getTag() const;                // persistent tag of the record
    CC5Entity* getParent() const { return parent_; }
    CC5Entity* setParent(CC5Entity* parent);  // returns the previous parent
    CC5ExportEntity* getExportEntity() const { return exportEntity_; }
    // Takes the hook (the entity owns it); the previous one is deleted.
    void setExportEntity(CC5ExportEntity* hook);

    void setShowState(int32_t state) { showState_ = state; }
    // Keeps a copy of the text as the display name; a null text changes nothing.
    void setName(const char* name);
    // The display name: the cached one, else that of the feature of the topmost
    // entity above this one; never null ("" when none).
    const char* getName();

protected:
    // Asks the installed creator for the hook of this entity's type. Every
    // entity class that stands on a record calls it at the end of its constructor.
    void createExportEntity();

    int32_t id_ = kNullId;
    CC5Entity* parent_ = nullptr;
    CC5ExportEntity* exportEntity_ = nullptr;  // owned
    int32_t showState_ = -1;
    char* name_ = nullptr;
};
