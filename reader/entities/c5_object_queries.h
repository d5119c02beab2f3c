#pragma once

#include <cstdint>

// Colour and layer of a feature object of the open part, by object id (the
// B-rep naming records give the id of a record's tag). A set reader error is
// answered as its negated code.

// rgb = (210, 210, 255) first, then the colour found on the object or up its
// parents. -1 when the part has no such object, else 0.
int getObjectColor(int32_t objectId, int rgb[3]);

// The layer found on the object or up its parents; -1 when none or unknown.
int getObjectLayerInherited(int32_t objectId);

// The layer by the object's catalog: an axis system's global visual layer; a
// catalog-14 or "GSMAxisToAxis" object's own layer; any other the inherited
// one. -1 when none or unknown.
int getObjectLayer(int32_t objectId);

// rgb = (-1, -1, -1), then the object's display colour: 1 found, 0 not found,
// -1 unknown id.
int getObjectVisuColor(int32_t objectId, int rgb[3]);
