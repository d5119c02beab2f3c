#include "tests/support/cgm_topology_record_writer.h"

namespace cv5test {

void addLeafRecord(CgmStreamWriter& writer, int16_t type, int32_t tag)
{
    writer.addRecord(type, tag, writer.payload().refs({}));
}

void addLoopRecord(CgmStreamWriter& writer, int32_t tag, const LoopFixture& loop)
{
    std::vector<int32_t> refs = loop.refs;
    const size_t n = loop.useSenses.size();
    if (refs.empty()) {
        for (size_t i = 0; i < n; ++i) {
            refs.push_back(static_cast<int32_t>(1000 + 2 * i));
            refs.push_back(static_cast<int32_t>(1001 + 2 * i));
        }
        refs.push_back(2000);
    }
    CgmPayloadWriter payload = writer.payload();
    payload.refs(refs).compact(static_cast<int32_t>(n));
    payload.int16(loop.sense).int16(loop.inner).int16(0);
    for (size_t i = 0; i < n; ++i)
        payload.int16(loop.useSenses[i]).int16(0).int16(loop.useThirds[i]);
    if (loop.withBox) {
        payload.int16(3).float64s({0.5, 1.5, 2.5, 3.5});
        for (int w = 0; w < 4; ++w)
            payload.int32(w);
        payload.byte(9);
        for (int w = 0; w < 6; ++w)
            payload.int32(w);
    } else if (loop.withTailKindOnly) {
        payload.int16(1);
    }
    writer.addRecord(521, tag, payload);
}

void addLoopTargets(CgmStreamWriter& writer, size_t uses)
{
    for (size_t i = 0; i < uses; ++i) {
        addLeafRecord(writer, i % 2 ? 151 : 150, static_cast<int32_t>(1000 + 2 * i));
        addLeafRecord(writer, 511, static_cast<int32_t>(1001 + 2 * i));
    }
    addLeafRecord(writer, 200, 2000);
}

void addFaceRecord(CgmStreamWriter& writer, int32_t tag, int32_t surface, const std::vector<int32_t>& loops,
                   int16_t sense)
{
    std::vector<int32_t> refs{surface};
    refs.insert(refs.end(), loops.begin(), loops.end());
    writer.addRecord(512, tag, writer.payload().refs(refs).int16(sense));
}

void addSkinRecord(CgmStreamWriter& writer, int32_t tag, const std::vector<int32_t>& faces,
                   const std::vector<int16_t>& senses)
{
    CgmPayloadWriter payload = writer.payload();
    payload.refs(faces).compact(static_cast<int32_t>(faces.size())).int16(0);
    for (int16_t sense : senses)
        payload.int16(sense);
    writer.addRecord(520, tag, payload.int16(0));
}

void addEdgeRecord(CgmStreamWriter& writer, int32_t tag, int32_t curve, int32_t startVertex, int32_t endVertex,
                   int32_t startPoint, int32_t endPoint)
{
    writer.addRecord(511, tag, writer.payload().refs({curve, startVertex, endVertex, startPoint, endPoint}));
}

void addPointOnCurveRecord(CgmStreamWriter& writer, int32_t tag, int32_t curve, double parameter, int32_t span)
{
    writer.addRecord(14, tag, writer.payload().refs({curve}).compact(1).float64(parameter).int32(span));
}

}  // namespace cv5test
