#pragma once

// Whether the part walk exports a top-level entity of show state s under the
// export filter mode: 0 the hidden ones, 1 the shown ones, 2 all; any other
// mode as 1. Geometrical sets take part in modes 0 and 2 only when active.
bool isExportedByFilter(int mode, int showState);
bool isSetExportedByFilter(int mode, int showState, bool active);
