#pragma once

#include <memory>

#include "reader/entities/c5_entity.h"

class CC5AnnotationSet;
class CC5AxisSystemEntity;
class CC5CgmBody;
class CC5CgrDocument;
class CC5EntityGroup;
class CC5LayerFilterEntity;
class CC5ProductProperties;

// The part document: the root entity of one ".CATPart" file. Opening it reads
// the whole document into the reading library's process-wide tables; deleting
// it releases them. At most one part document exists at a time.
class CC5PartEntity : public CC5Entity {
public:
    // An empty part: no document read, reader error 0, reader state reset.
    CC5PartEntity();
    // Reads the document at path. Without a second path the colour-record
    // mapping is not guarded against the stream layer's exception.
    explicit CC5PartEntity(const char* path);
    CC5PartEntity(const char* path, const char* secondPath);
    ~CC5PartEntity() override;

    int getType() const override { return kEntityPart; }
    // The part walk: axis systems, geometrical sets, body objects, filtered by
    // the export filter mode, with progress and cancellation.
    int exportEntity() override;

    int getGroupCount();
    // A new group entity for the i-th geometrical set, owned by the caller;
    // null when out of range or when the set's kind is not 1 to 4.
    CC5EntityGroup* getGroup(int index);
    int getBodyObjectCount();
    CC5CgmBody* getBodyObject(int index);
    int getAxisSystemCount();
    // Named at once after the feature of its record's first reference.
    CC5AxisSystemEntity* getAxisSystem(int index);
    // new[]'ed arrays of new entities: the groups (also when there are none),
    // the axis systems (null when there are none).
    CC5EntityGroup** getGroups();
    CC5AxisSystemEntity** getAxisSystems();

    const char* getReleaseName();   // "Version 5 Release N"
    const char* getPlatformName();  // "PC", "Unix" or "Unknown"
    bool hasSecondPath();
    // The entity over the part's layer filters, owned by the reading library;
    // null when the part has no layers-and-filters settings.
    CC5LayerFilterEntity* getLayerFilterEntity();
    // The loaded tessellated document, or null; -1 when none is loaded or its
    // read result is -1, else 1.
    int getCgrDocument(CC5CgrDocument*& document);
    // The descriptive properties (part number, revision and the like) of the
    // part's product section, or of its part section when it has none; null
    // while a reader error is recorded.
    std::unique_ptr<CC5ProductProperties> getProductProperties();
    // The 3D annotations of the part, over its drawing and tolerancing
    // sections; null while a reader error is recorded or without drawing
    // section. A set kept after the part is deleted answers "no data".
    std::unique_ptr<CC5AnnotationSet> getAnnotationSet();

private:
    void readDocument(const char* path, const char* secondPath, bool guardColorMapping);
};

// A new part document of the file at path, or null when the file cannot be
// opened for reading (or the path is longer than 511 characters).
CC5PartEntity* openPartDocument(const char* path, const char* secondPath);
