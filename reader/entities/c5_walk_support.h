#pragma once

class CC5Entity;
class CC5ExportEntity;
class CC5TraceLog;

// The display name of the feature of the topmost entity above entity (entity
// itself when it has no parent), as a new[]'ed text the caller deletes; null
// when that feature is unknown.
char* topmostDisplayName(CC5Entity* entity, bool solid);

// The installed trace log's progress steps, for walks that may run without one.
int pushWalkProgress(CC5TraceLog* log, int total);
void popWalkProgress(CC5TraceLog* log);
void stepWalkProgress(CC5TraceLog* log);
bool isWalkCancelled(const CC5TraceLog* log);

// Begins the hook when there is one (1 when there is none). A refusal ends
// the hook at once, so that an entity returns the answer without exporting.
int beginHookExport(CC5ExportEntity* hook);

// The steps every container walk shares around its children. Opening opens a
// progress level of total children and begins the hook (when there is one); a
// result other than 1 means the hook refused: it has been ended, the level
// closed, and the container returns that result without creating a child.
int openContainerWalk(CC5TraceLog* log, CC5ExportEntity* hook, int total);
// After the last child: ends the hook (its answer replaces result), closes the
// level and gives the container's result.
int closeContainerWalk(CC5TraceLog* log, CC5ExportEntity* hook, int result);
// On cancellation: ends the hook and gives 0; the level is left open for the
// part walk's own exit.
int cancelContainerWalk(CC5ExportEntity* hook);
