#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reader/storage/container_state.h"

// The directory does not name the document's containers: "GesToler" gives the
// byte order and the extent of "Indexe", "Indexe" lists the document's entries,
// and "Data" holds each entry's attributes (a container's name, its id and, for
// small containers, its bytes inline). A container's bytes otherwise lie in the
// directory stream "Cont_" + its id text.

constexpr int kGesTolerRecordSize = 1568;
constexpr int16_t kIndexeContainerKind = 46;
constexpr int16_t kAttributeName = 8321;
constexpr int16_t kAttributeId = 247;
constexpr int16_t kAttributeInlineData = 16380;

// Sets the directory indexes of "GesToler", "Indexe", "Data" and the preview stream.
int findSpecialStreams();

// Reads and decodes "GesToler" (which sets the byte-swap flag), "Indexe" and
// "Data" from the document file; kNullId when the file cannot be opened. A
// missing stream leaves its table empty.
int readContainerTables();

int decodeGesToler(const std::vector<uint8_t>& bytes, CC5GesTolerRecord& record);
// Reads entries while the unit position of the next one is below bound - 1; an
// entry that does not move the walk forward or does not fit ends it.
int decodeIndexeStream(const std::vector<uint8_t>& bytes, int32_t bound, std::vector<CC5IndexeEntry>& table);
// One record per "Indexe" entry, all of them over the one kept stream; a
// position outside "Data" gives an empty record.
int decodeDataStream(std::vector<uint8_t> bytes, const std::vector<CC5IndexeEntry>& indexe,
                     std::vector<CC5DataRecord>& table);

// The value of the first attribute with the key and its size, where it lies in
// the stream; kNullId when none. An attribute without length or past the end
// ends the record's attributes.
int getDataAttribute(const CC5DataRecord& entry, int key, int& size, CC5DataBytes& value);

// The 16 id bytes as four big-endian words in lower-case hexadecimal.
int formatContainerId(const uint8_t id[16], std::string& text);

// One container per "Indexe" entry of kind 46 that carries an id.
int buildContainerTable();
// Binds directory streams to containers by name.
int matchContainerStreams();

int freeIndexeTable();
int freeDataTable();

// The bytes of "Data" that the decoded records and the container table hold,
// each buffer counted once.
int64_t getHeldDataBytes();

int getContainerCount();
const CC5ContainerRecord* getContainerRecord(int c);

// A container's bytes: those of its data stream when it has one, otherwise its
// inline bytes. Returns their count (0 when it has none).
int readContainerBytes(int c, std::vector<uint8_t>& bytes);
