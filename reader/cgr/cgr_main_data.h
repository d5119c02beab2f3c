#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "reader/util/c5_object.h"

class CC5ByteStream;

// The "MainDataStream" records of the 3D annotations of a whole tessellated
// file: a list of blocks whose children are groups, D records and 137
// records; a 137 record holds P records, a P record Q records, a Q record the
// leaves, of which only the text leaf keeps its data.

class CC5CgrLeafRecord : public CC5Object {
public:
    int32_t kind = 0;
    std::vector<int> styleBytes;
    std::vector<float> floats;
    std::vector<std::string> strings;  // the font file name and the text of a text leaf
    const char* getString(int i) const;
};

class CC5CgrQRecord : public CC5Object {
public:
    std::vector<std::unique_ptr<CC5CgrLeafRecord>> leaves;
    int countLeavesOfKind(int kind) const;
    // The i-th (from 0) leaf of the kind; null when there is none.
    const CC5CgrLeafRecord* getLeafOfKind(int kind, int i) const;
};

class CC5CgrPRecord : public CC5Object {
public:
    std::vector<float> values;
    int32_t hasMatrix = 0;
    float matrix[16] = {};
    std::vector<std::unique_ptr<CC5CgrQRecord>> qRecords;
};

class CC5Cgr137Record : public CC5Object {
public:
    int32_t hasMatrix = 0;
    float matrix[16] = {};
    std::vector<std::unique_ptr<CC5CgrPRecord>> pRecords;
};

class CC5CgrDRecord : public CC5Object {};

class CC5CgrGroup : public CC5Object {
public:
    int32_t childCount = 0;
    std::vector<std::unique_ptr<CC5Cgr137Record>> records137;
    std::vector<std::unique_ptr<CC5CgrGroup>> groups;
    std::vector<std::unique_ptr<CC5CgrDRecord>> dRecords;
};

class CC5CgrRecordBase : public CC5Object {
public:
    virtual int read() = 0;
};

class CC5CgrBlock : public CC5CgrRecordBase {
public:
    int read() override;
    // 1 when the mode byte's remainder by 16 (truncated toward zero) is below 8.
    int isModeLow() const { return modeByte % 16 < 8 ? 1 : 0; }

    int modeByte = 0;
    int32_t childCount = 0;
    std::vector<std::unique_ptr<CC5Cgr137Record>> records137;
    std::vector<std::unique_ptr<CC5CgrGroup>> groups;
    std::vector<std::unique_ptr<CC5CgrDRecord>> dRecords;
    int blockKind = 0;  // 1 text block, 2 other; decided for the first list only
};

class CC5CgrBlockList : public CC5Object {
public:
    // 1 when done, -1 when a block does not begin with 'b'.
    int read();

    int blockCount = 0;
    std::vector<std::unique_ptr<CC5CgrBlock>> blocks;
};

// Each parses its stream with the process-wide byte stream into its block
// list; a failure records reader error 2010 (first) or 2011 (second).
void loadFirstMainDataStream(const uint8_t* data, uint32_t size, int byteOrder);
void loadSecondMainDataStream(const uint8_t* data, uint32_t size, int byteOrder);
CC5CgrBlockList* firstBlockList();
CC5CgrBlockList* secondBlockList();
void releaseMainDataLists();
// Counts the releases, so that objects over the tree can tell it is gone.
uint64_t mainDataGeneration();

// The lists a query browses: set by the query, cleared by it and by the release.
struct CC5CgrQueryLists {
    CC5CgrBlockList* first = nullptr;
    CC5CgrBlockList* second = nullptr;
};
CC5CgrQueryLists& queryLists();

// Text leaves whose font is one of these use the stroke-font layout.
bool isStrokeFont(const std::string& fontFile);
