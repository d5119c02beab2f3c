#pragma once

#include <cstdint>

class CC5CgrDocument;
class CC5ByteStream;

// The "CATCGRCont" container of a part: a tessellated blob whose colour
// records give the part's faces, edges and points their colours. Nothing
// happens when every byte is 0; otherwise a new current document is made from
// the bytes with the part's release code (CGMGeom release index - 2) and byte
// order (1 PC, 0 Unix), and its colour data is loaded.
void readCgrColorContainer(const uint8_t* data, int32_t size, int releaseCode, int byteOrder);
// Copies the data into the document's colour stream; for release codes 14 to
// 16 scans the colour runs, then reads the document as a part's container.
void loadColorData(CC5CgrDocument& document, const uint8_t* data, uint32_t size);
// Release codes 14 to 16: pairs the face tags of "SurfacicReps", the sorted
// curve tags and the sorted point tags with the colours of the runs, in order.
// May throw the stream's exception when the data ends early.
void readSurfacicReps(CC5CgrDocument& document);
// Empties the colour tables and deletes the current document.
void releaseDocument();
