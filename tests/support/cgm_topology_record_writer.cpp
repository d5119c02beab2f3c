/*
 * Builds the payloads of topology records and hands them to CgmStreamWriter::addRecord: the
 * reference list first, then the words that belong to the record type. The free functions take
 * their tags from the caller, while BRepWriter draws tags from its own counter and returns them. A
 * model is therefore built bottom up, from surface, pcurves and edges to loop, face, skin and
 * body, each step passing on the tags of the steps before. Calling load at the end builds the
 * stream and puts it through the reader.
 */
#include "tests/support/cgm_topology_record_writer.h"

#include "tests/support/cgm_table_loader.h"

namespace cv5test {

void addLeafRecord(CgmStreamWriter& writer, int16_t type, int32_t tag)
{
    writer.addRecord(type, tag, writer.payload().refs({}));
}

void addLoopRecord(CgmStreamWriter& writer, int32_t tag, const LoopFixture& loop)
{
    std::vector<int32_t> refs = loop.refs;
    const size_t n = loop.useSenses.size();
    // Two uses without given tags refer to 1000, 1001, 1002, 1003 and 2000. addLoopTargets writes
    // its leaves under the same numbers, so the two must change together.
    if (refs.empty()) {
        for (size_t i = 0; i < n; ++i) {
            refs.push_back(static_cast<int32_t>(1000 + 2 * i));
            refs.push_back(static_cast<int32_t>(1001 + 2 * i));
        }
        refs.push_back(2000);
    }
    CgmPayloadWriter payload = writer.payload();
    // refs writes the number of tags itself; the count after it is that of the uses, so two uses
    // give 2 after a list of five tags.
    payload.refs(refs).compact(static_cast<int32_t>(n));
    payload.int16(loop.sense).int16(loop.inner).int16(0);
    // useThirds is read at the same positions as useSenses and must be at least as long.
    for (size_t i = 0; i < n; ++i)
        payload.int16(loop.useSenses[i]).int16(0).int16(loop.useThirds[i]);
    // The box wins when both flags are set. With neither flag the payload ends after the words of
    // the uses.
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
        // The type alternates with the use: three uses give 150, 151, 150.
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
    // The face count goes out twice, once inside refs and once here. The senses have no count of
    // their own, so there must be one per face.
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
    // Three arguments select the overload below, because this one needs at least four.
    addPointOnCurveRecord(writer, tag, {{curve, parameter, span}});
}

void addPointOnCurveRecord(CgmStreamWriter& writer, int32_t tag, const std::vector<PointOnCurveEntry>& entries)
{
    std::vector<int32_t> curves;
    for (const PointOnCurveEntry& entry : entries)
        curves.push_back(entry.curve);
    CgmPayloadWriter payload = writer.payload();
    payload.refs(curves).compact(static_cast<int32_t>(entries.size()));
    // The entries follow the order of the references, so the k-th parameter and span belong to the
    // k-th curve.
    for (const PointOnCurveEntry& entry : entries)
        payload.float64(entry.parameter).int32(entry.span);
    writer.addRecord(14, tag, payload);
}

int32_t BRepWriter::plane()
{
    const double origin[3] = {0, 0, 0}, u[3] = {1, 0, 0}, v[3] = {0, 1, 0};
    return plane(origin, u, v);
}

int32_t BRepWriter::plane(const double origin[3], const double u[3], const double v[3])
{
    // Nine coordinates and six fixed values make a payload of fifteen doubles.
    return surface(200, {origin[0], origin[1], origin[2], u[0], u[1], u[2], v[0], v[1], v[2], 1, 1, 0, 0, 0, 0});
}

int32_t BRepWriter::surface(int16_t code, const std::vector<double>& values)
{
    return record(code, CgmPayloadWriter().refs({}).float64s(values));
}

int32_t BRepWriter::record(int16_t code, const CgmPayloadWriter& payload)
{
    const int32_t tag = next();
    writer.addRecord(code, tag, payload);
    return tag;
}

int32_t BRepWriter::pcurve(int32_t support, double u, double v, double du, double dv, double length)
{
    const int32_t tag = next();
    writer.addRecord(150, tag,
                     CgmPayloadWriter().refs({support}).float64(u).float64(v).int32(0).int32(0).float64s(
                         {du, dv, 0, length, 1}));
    return tag;
}

int32_t BRepWriter::edge(int32_t curve, double t0, double t1)
{
    // An edge takes five tags: with the counter at 5 the vertices are 6 and 7, the points 8 and 9,
    // the edge 10. Each tag is drawn just before its record is added, which keeps index() equal to
    // the record's position.
    const int32_t v0 = next();
    addLeafRecord(writer, 510, v0);
    const int32_t v1 = next();
    addLeafRecord(writer, 510, v1);
    const int32_t p0 = next();
    addPointOnCurveRecord(writer, p0, curve, t0);
    const int32_t p1 = next();
    addPointOnCurveRecord(writer, p1, curve, t1);
    const int32_t tag = next();
    addEdgeRecord(writer, tag, curve, v0, v1, p0, p1);
    return tag;
}

int32_t BRepWriter::loop(const std::vector<std::pair<int32_t, int32_t>>& uses, int32_t surface, int16_t sense,
                         std::vector<int16_t> useSenses, bool inner)
{
    LoopFixture fixture;
    fixture.sense = sense;
    fixture.inner = inner ? -1 : 1;  // the word of an inner loop
    for (const auto& [curve, edge] : uses) {
        fixture.refs.push_back(curve);
        fixture.refs.push_back(edge);
    }
    fixture.refs.push_back(surface);
    // addLoopRecord takes the number of uses from the senses, so a list that is given needs one
    // word per use.
    if (useSenses.empty())
        useSenses.assign(uses.size(), 1);
    fixture.useSenses = useSenses;
    fixture.useThirds.assign(uses.size(), 1);
    const int32_t tag = next();
    addLoopRecord(writer, tag, fixture);
    return tag;
}

int32_t BRepWriter::rectangleLoop(int32_t surface, double u0, double u1, double v0, double v1, int16_t sense,
                                  bool inner)
{
    // The sides run along v0, u1, v1 and u0, each starting where the one before ends: [0, 4] x [0,
    // 2] starts them at (0, 0), (4, 0), (4, 2) and (0, 2) with lengths 4, 2, 4, 2. The directions
    // are unit vectors, so an edge's parameter range equals the side's length. Neighbouring edges
    // meet in space but have vertex records of their own. The whole takes 25 tags, the loop's
    // last.
    const double w = u1 - u0, h = v1 - v0;
    const int32_t c0 = pcurve(surface, u0, v0, 1, 0, w), e0 = edge(c0, 0, w);
    const int32_t c1 = pcurve(surface, u1, v0, 0, 1, h), e1 = edge(c1, 0, h);
    const int32_t c2 = pcurve(surface, u1, v1, -1, 0, w), e2 = edge(c2, 0, w);
    const int32_t c3 = pcurve(surface, u0, v1, 0, -1, h), e3 = edge(c3, 0, h);
    return loop({{c0, e0}, {c1, e1}, {c2, e2}, {c3, e3}}, surface, sense, {}, inner);
}

int32_t BRepWriter::face(int32_t surface, const std::vector<int32_t>& loops, int16_t sense)
{
    const int32_t tag = next();
    addFaceRecord(writer, tag, surface, loops, sense);
    return tag;
}

int32_t BRepWriter::rectangleFace(int32_t surface, double u0, double u1, double v0, double v1)
{
    return face(surface, {rectangleLoop(surface, u0, u1, v0, v1)});
}

int32_t BRepWriter::skin(const std::vector<int32_t>& faces, std::vector<int16_t> senses)
{
    if (senses.empty())
        senses.assign(faces.size(), 1);
    const int32_t tag = next();
    addSkinRecord(writer, tag, faces, senses);
    return tag;
}

int32_t BRepWriter::body(int32_t skin)
{
    const int32_t tag = next();
    writer.addRecord(523, tag, writer.payload().refs({skin}));
    return tag;
}

int32_t BRepWriter::solid(int32_t skin)
{
    // The body has to be written first, so that its tag comes right before the solid's.
    const int32_t over = body(skin);
    const int32_t tag = next();
    writer.addRecord(525, tag, writer.payload().refs({over}).int32(0).int16(0));
    return tag;
}

int32_t BRepWriter::set(const std::vector<int32_t>& members)
{
    const int32_t tag = next();
    writer.addRecord(500, tag, writer.payload().refs(members).int32(0).byte(0));
    return tag;
}

void BRepWriter::load() { loadCgmRecordTable(writer); }

}  // namespace cv5test
