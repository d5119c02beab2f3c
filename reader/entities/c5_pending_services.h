#pragma once
// The services of the lower layers that the entities and the part document
// call. The record table, identification, container pipeline, feature names,
// object queries, naming records, cell colours and colour records are included
// from their layers. The naming pass and the geometry entities are not part of
// this build yet: each of those answers here what the real service answers for
// a document that holds none of that data (no object, no name, no colour, no
// layer, no entity), so the entities and their walks work unchanged. A service
// moves out of here when its layer is built.

#include <cstdint>
#include <vector>

#include "reader/cgm/cgm_axis_system_records.h"
#include "reader/cgm/cgm_mesh_records.h"
#include "reader/cgm/cgm_point_records.h"
#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_reference_chains.h"
#include "reader/cgm/cgm_release.h"
#include "reader/cgm/cgm_topology_access.h"
#include "reader/entities/c5_solid_groups.h"
#include "reader/features/c5_cell_visu.h"
#include "reader/features/c5_mfbrp_manager.h"
#include "reader/features/feature_display_names.h"
#include "reader/features/part_object_queries.h"
#include "reader/features/see_body_section.h"
#include "reader/storage/container_pipeline.h"
#include "reader/storage/document_identification.h"

class CC5Entity;
class CC5PartEntity;
class CC5SkinEntity;

// --- Entities built by the geometry layer -----------------------------------

// The bounded curve (edge) entity over a curve record of the given basis type.
CC5Entity* createBoundedCurveEntity(int32_t curveType, int32_t record, CC5Entity* parent);
// The face entity over a surface record of the given type.
CC5Entity* createBoundedSurfaceEntity(int32_t surfaceType, int32_t record, CC5Entity* parent);
// The skin entity over a skin record.
CC5SkinEntity* createSkinEntity(int32_t record, CC5Entity* parent);
// 1 when the face's (u, v) box is known and its u or v range is below 1999999.0.
int faceHasFiniteExtent(CC5Entity* face);
// The point-on-curve entity over a point record.
CC5Entity* createPointOnCurveEntity(int32_t record, CC5Entity* parent);

// --- Reading pipeline of a part document ------------------------------------

// The naming pass over the part's B-rep naming records.
void linkMFBrpRecords(CC5PartEntity* part);
