#pragma once

#include <cstdint>
#include <vector>

class CC5FeatureContainer;
class CUtByteBuffer;

// The feature sections of the open part document, each loaded into its own
// process-wide slot: the part section "CATPrtCont" (the one every feature
// query consults), the product section "CATProdCont", the drawing section
// "CATDrwCont" and the tolerancing section "CATTTRSCont"; beside them the text
// of the "CATDocumentProperty" stream. A slot is null when its section is absent.

// Each loads one section's bytes, which stay the caller's, into its slot. A
// format error records the section's reader error code (2002, 2001, 2003,
// 2004) and keeps what was loaded; a product, drawing or tolerancing section
// that its container cannot load leaves its slot empty. Return 0.
int loadPartContainer(const uint8_t* data, int32_t size);
int loadProductContainer(const uint8_t* data, int32_t size);
int loadDrawingContainer(const uint8_t* data, int32_t size);
int loadTtrsContainer(const uint8_t* data, int32_t size);

CC5FeatureContainer* getPartContainer();
CC5FeatureContainer* getProductContainer();
CC5FeatureContainer* getDrawingContainer();
CC5FeatureContainer* getTtrsContainer();

// The document property text without its ';' 0x01 pairs (a ';' in the last
// byte stays): the writer puts one before every byte of the link records.
std::vector<uint8_t> removePropertySeparators(const uint8_t* text, int32_t length);
// Keeps a private copy of the document property text without its ';' 0x01
// pairs. Returns 0.
int parseDocumentProperty(const uint8_t* text, int32_t length);
// The document property rewound to its start; null when none.
CUtByteBuffer* getDocumentProperty();

// Empties the slots, deleting the containers that are not owned elsewhere
// (their stand-alone flag is set), then deletes the document property.
void releaseFeatureContainers();
