#pragma once

class CC5CgrDocument;
class CC5PartEntity;

// Ties the part's colour records to its entities: walks the shown geometrical
// sets, collects the tags the records can describe into the colour tables of
// the document's colour stream, and then pairs them with the records (release
// codes 14 to 16) or searches the records for them (older codes). May throw
// the stream layer's exception when the colour data ends early.
void mapEntityColors(CC5CgrDocument& document, CC5PartEntity& part);
