#include "tests/support/cgm_topology_record_writer.h"

namespace cv5test {

void addLeafRecord(CgmStreamWriter& writer, int16_t type, int32_t tag)
{
    writer.addRecord(type, tag, writer.payload().refs({}));
}

void addLoopRecord(CgmStreamWriter& writer, int32_t tag, const LoopFixture& loop)
{
    std::vector<int32_t> refs;
    const size_t n = loop.useSenses.size();
    for (size_t i = 0; i < n; ++i) {
        refs.push_back(static_cast<int32_t>(1000 + 2 * i));
        refs.push_back(static_cast<int32_t>(1001 + 2 * i));
    }
    refs.push_back(2000);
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

}  // namespace cv5test
