#pragma once

class CC5CgrDocument;

// Identifies and reads a ".cgr" file into the current tessellated document.
// Returns the identification result when it is not 2, else 2.
int loadCgrDocument(const char* path);

// The current tessellated document (null when none); -1 when there is none or
// its read failed, 1 otherwise.
int getCurrentCgrDocument(CC5CgrDocument*& document);
