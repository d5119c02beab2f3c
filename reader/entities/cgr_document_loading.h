#pragma once

// Identifies the file at path again and, when it is a tessellated (".cgr")
// document, reads it into the current tessellated document. Returns the kind
// when it is not 2, else 2.
int loadCgrDocument(const char* path);
