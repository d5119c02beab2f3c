#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/cgr_record_writer.h"

// Writers of the annotations' "MainDataStream" records, byte by byte as the
// block list reader takes them.
namespace cv5test {

struct TextLeafSpec {
    std::string font = "Arial.font";
    std::string text = "A";
    std::array<float, 3> floats = {1, 2, 3};
    std::array<int, 3> styleBytes = {1, 2, 3};
};

struct QSpec {
    std::vector<TextLeafSpec> texts;
    int otherLeafTag = 0;  // 131 adds a kind-83 leaf
};

struct PSpec {
    std::array<float, 5> values = {1, 2, 3, 4, 5};
    bool withMatrix = false;
    std::array<float, 16> matrix = {};
    std::vector<QSpec> qs;
};

struct Record137Spec {
    bool withMatrix = false;
    std::array<float, 16> matrix = {};
    bool withP = true;
    PSpec p;
};

class MainDataWriter {
public:
    explicit MainDataWriter(bool bigEndian) : w(bigEndian) {}
    CgrRecordWriter w;

    void blockCount(int n) { w.u8(n); }
    // 'b' and the block fields up to its child count (children follow).
    void beginBlock(int modeByte, int32_t childCount);
    void beginGroup(int32_t childCount);
    void record137(const Record137Spec& spec);
    void dRecord(int32_t n, size_t filler);
    std::vector<uint8_t> bytes() const { return w.bytes; }

private:
    void cRule(bool withMatrix, const std::array<float, 16>& matrix);
    void p(const PSpec& spec);
    void q(const QSpec& spec);
    void textLeaf(const TextLeafSpec& spec);
};

// A whole tessellated file of release 14 with annotation entries and the two
// main-data streams where the document looks for them.
std::vector<uint8_t> annotatedCgrFile(const std::vector<uint8_t>& first, const std::vector<uint8_t>& second);

}  // namespace cv5test
