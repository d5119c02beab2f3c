#pragma once
// The services of the lower layers that the entities and the part document
// call: the record table, identification, container pipeline, feature names,
// object queries, naming records, cell colours, colour records and solid
// groups, included from their layers. A service that is not built yet gets a
// stand-in here that answers what the real one answers for a document without
// that data, until its layer is built; none is pending now.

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
