#pragma once

#include <cstdint>

class CC5CgrDocument;

// The one current tessellated document of the process: made from a part's
// colour container or from a whole ".cgr" file, current until released or
// replaced.
CC5CgrDocument* currentCgrDocument();
// Makes the document current; the one it replaces is deleted with its colour tables.
void replaceCurrentCgrDocument(CC5CgrDocument* document);
// Stores the current document (null when none); -1 when there is none or its
// read result is -1, else 1.
int getCurrentCgrDocument(CC5CgrDocument*& document);

// Colour kinds of findCgrElementColor.
enum CC5CgrColorKind : int {
    kCgrColorFreeFaces = 0,
    kCgrColorEdgesAndOthers = 1,
    kCgrColorPoints = 2,
};
// The colour queries of the entities: with a current document, its element
// (default (243, 254, 177)) or solid-face (default (210, 210, 255)) colour of
// the tag, 1 when found; 0 and rgb untouched without a current document.
int findCgrElementColor(int32_t tag, int rgb[3], int kind);
int findCgrSolidColor(int32_t tag, int rgb[3]);

// Makes the current document from the bytes of a whole ".cgr" file with its
// release code and byte order, reads it as a whole file and keeps the result;
// then, unless the read recorded reader error 2009, its annotations' main data.
void buildCgrDocument(const uint8_t* data, int64_t size, int releaseCode, int byteOrder);
