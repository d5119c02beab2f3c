#pragma once

#include <cstdint>

// Queries of the reader on features of the open part's "CATPrtCont" section,
// by object id (the B-rep naming records give the id of a record's tag) or by
// the cell tag of a naming item. While a reader error is recorded each answers
// its negated code.

// rgb = (210, 210, 255) first, then the colour found on the object or up its
// parents. -1 when the part has no such object, else 0.
int getObjectColor(int32_t objectId, int rgb[3]);

// The layer found up the object's parents; -1 when none or unknown.
int getObjectLayerInherited(int32_t objectId);

// The layer by the object's catalog: an axis system's global visual layer; a
// catalog-14 or "GSMAxisToAxis" object's own layer; any other the inherited
// one. -1 when none or unknown.
int getObjectLayer(int32_t objectId);

// rgb = (-1, -1, -1), then the object's display colour: 1 found, 0 not found,
// -1 unknown id.
int getObjectVisuColor(int32_t objectId, int rgb[3]);

// Catalog index of the object (15 without a known catalog); -1 unknown id.
int getObjectCatalogIndex(int32_t objectId);

// 1 when the body of the item with that cell tag is active, else 0.
int isBodyActive(int32_t tag);

// Id of the body that owns the object of the item with that cell tag; -1 when none.
int getBodyIdOfTag(int32_t tag);
