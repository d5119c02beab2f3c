#pragma once
// The services of the lower layers that the entities and the part document
// call. The record table, identification, container pipeline, feature names,
// object queries, naming records, cell colours, colour records and geometry
// entities are included from their layers. The naming pass and the naming
// records' link objects are not part of this build yet: each of those answers
// here what the real service answers for a document that holds none of that
// data (no object, no name, no colour, no layer), so the entities and their
// walks work unchanged. A service moves out of here when its layer is built.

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

// --- Colours of the B-rep naming records -------------------------------------

// The colour that the naming records give the face's cell under the body with
// the tag: writes rgb and sets found when a link object knows one.
void getMFBrpLinkFlag(int32_t faceTag, int32_t bodyTag, int rgb[3], int* found);

// --- Reading pipeline of a part document ------------------------------------

// The naming pass over the part's B-rep naming records.
void linkMFBrpRecords(CC5PartEntity* part);
