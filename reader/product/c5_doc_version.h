#pragma once

#include "reader/util/c5_object.h"
#include "reader/util/cut_string.h"

class CUtByteBuffer;

// The version entries of a document's property set: the oldest CATIA that may
// read the document ("MinimalVersionToRead") and the build of the CATIA that
// wrote it ("CATBuildLevel"). Documents keep them in the "_CATPropertySets"
// stream whose set is "CATSummaryInformation".
//
// The bytes: a byte (0 for big-endian numbers), a 16-bit value, an int32 kind;
// only kind 2 is read: the set's name (16-bit length and text), an int32
// count, then per entry a key (16-bit length and text), an int32 type and its
// value: type 2 a 16-bit value, type 3 an int32, type 14 an int32 length and
// text. The set's name ends it. An entry of another type ends the entries, its
// value having no known length; so does the end of the bytes. A text stays as
// it was unless its entry was read whole.
class CC5DocVersion : public CC5Object {
public:
    CC5DocVersion() = default;
    explicit CC5DocVersion(CUtByteBuffer& buffer);

    // "CATIAV5" unless the entries name another.
    const char* getMinimalVersion() const { return minimalVersion_.text(); }
    // "" unless the entries name one.
    const char* getBuildLevel() const { return buildLevel_.text(); }

private:
    CUtString minimalVersion_ = "CATIAV5";
    CUtString buildLevel_;
};
