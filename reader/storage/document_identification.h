#pragma once

#include <string>

// What a file is, from the file alone: a part, a product, a tessellated (CGR)
// document or none of these, with the CATIA V5 release that wrote it.

// Results of identification, beside the file kinds 0 part, 1 product and
// 2 tessellated.
constexpr int kDocumentUnreadable = -1;  // no container magic, or no readable directory
constexpr int kDocumentCannotOpen = -2;

// Release values beside the releases 6 to 16.
constexpr int kReleaseNotDetermined = -1;  // also: a release mark that no table knows
constexpr int kReleaseTooOld = -2;         // below 6, or no release mark

// The kind that the extension of the path's last component names: ".CATPart" 0,
// ".CATProduct" 1, ".model" 2, compared without regard to case; -1 otherwise.
int fileKindFromSuffix(const char* path);

// Version code of an older tessellated file: 1 when its version byte is known
// (code 10 or 11, or 12 to 16 for a file beginning with 'V', else -1), -1 when
// it is not or the file cannot be read.
int sniffCgrVersion(const char* path, int* code);

// The document kind (0, 1, 2, -1, -2) of the file. release: 6 to 16; -2 below 6
// or without a release mark; -1 when not determined, or when the mark names a
// release that no table knows (every release above 16). extensionOk: -1 when a
// part or product has the other kind's extension (or none of them), else 1.
// Sets the file kind of the container state for the kinds 0, 1 and 2, and, for
// parts, leaves the release index, platform byte and byte-swap flag of the
// last "CGMGeom" header read.
int identifyDocument(const char* path, int* release, int* extensionOk);

// The entry the translator, the part document and the product reader use.
// Paths are opened as given.
inline int identifyCatiaFile(const char* path, int* release, int* extensionOk)
{
    return identifyDocument(path, release, extensionOk);
}

// 1 when the file is a container document that holds a drawing section
// ("CATDrwCont") and neither a part section ("CATPrtCont") nor a product
// section ("CATProdCont"): a drawing, which identification takes for a product
// without release. 0 for every other file.
int isDrawingDocument(const char* path);

// The release of a product from byte 4 of its "CATProdCont" stream.
int productReleaseFromByte(int byte4);
