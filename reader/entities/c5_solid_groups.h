#pragma once

class CC5Entity;
class CC5PartEntity;

// When the part has a feature container: creates the part's geometrical sets
// and lets the container keep the solid groups, then has it collect the
// result bodies to export.
void registerSolidGroups(CC5PartEntity* part);
void collectResultBodies();

// Id of the body that owns the geometry of the entity's topmost ancestor; -1
// for a null entity or none, minus the reader error code while one is recorded.
int getEntityBodyId(CC5Entity* entity);
