#pragma once

class CC5Entity;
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
