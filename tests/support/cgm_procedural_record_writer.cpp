/*
 * Appends the fields of procedural curve and surface records to the caller's payload and returns
 * that same writer, so calls can be chained. The ruled and FilletCR surfaces share one writer for
 * breakpoints, values and derivatives and then add their own limits. Their sections can be sampled
 * from a function of u, which yields the nested vectors that the shared writer expects. Equational
 * curves leave their two laws to writeLawTree.
 */
#include "tests/support/cgm_procedural_record_writer.h"

namespace cv5test {

namespace {

CgmPayloadWriter& writeVector(CgmPayloadWriter& out, const Vec3& v)
{
    return out.float64(v[0]).float64(v[1]).float64(v[2]);
}

void writeBlock(CgmPayloadWriter& out, const std::vector<std::vector<double>>& groups)
{
    for (const std::vector<double>& group : groups)
        out.float64s(group);
}

CgmPayloadWriter& writeSweptSections(CgmPayloadWriter& out, const SweptSectionsFixture& sections)
{
    const auto n = static_cast<int32_t>(sections.breakpoints.size());
    // With two breakpoints of six coordinates this function writes 336 bytes: 24 of words, 16 of
    // breakpoints, 8 of indices and 96 for each of the three blocks.
    out.int32(0).int32(0).int32(0).int32(0).int32(n).int32(sections.spanOffset).float64s(sections.breakpoints);
    for (int32_t j = 0; j < n; ++j)
        out.int32(j);
    // Each group belongs to one breakpoint, so its coordinates stand together, and the three
    // blocks follow one another instead of being interleaved.
    writeBlock(out, sections.values);
    writeBlock(out, sections.first);
    writeBlock(out, sections.second);
    return out;
}

}  // namespace

CgmPayloadWriter& writeValueTriple(CgmPayloadWriter& out, double start, double end)
{
    return out.int32(0).float64s({0, 0}).int32(0).float64s({start, end, 0});
}

CgmPayloadWriter& writeSpiralCurve(CgmPayloadWriter& out, const SpiralFixture& spiral)
{
    out.int32(0);
    writeVector(out, spiral.origin);
    writeVector(out, spiral.zAxis);
    writeVector(out, spiral.xAxis);
    return out.float64s({0, 0, 0, 0}).int32(0).float64(spiral.start).float64(spiral.end);
}

CgmPayloadWriter& writeProceduralCurve(CgmPayloadWriter& out, const ProceduralCurveFixture& curve)
{
    out.float64s({0, 0}).int32(curve.kind).float64(curve.offset);
    writeVector(out, curve.direction);
    // Only kind 2 has this block of twelve doubles, 96 bytes; for other kinds blockPoint and
    // blockAxis are ignored.
    if (curve.kind == 2) {
        writeVector(out, curve.blockPoint);
        out.float64s({0, 0, 0, 0, 0, 0});
        writeVector(out, curve.blockAxis);
    }
    return out;
}

SweptSectionsFixture sampleSweptSections(const std::vector<double>& breakpoints, int coordinates,
                                         const SweptSection& section)
{
    SweptSectionsFixture sections;
    sections.breakpoints = breakpoints;
    const auto g = static_cast<size_t>(coordinates);
    for (double u : breakpoints) {
        // The buffers start at zero and hold exactly the requested number of coordinates, so
        // section must not write past that and may skip components that are zero.
        std::vector<double> value(g), first(g), second(g);
        section(u, value.data(), first.data(), second.data());
        sections.values.push_back(value);
        sections.first.push_back(first);
        sections.second.push_back(second);
    }
    return sections;
}

CgmPayloadWriter& writeRuledSurface(CgmPayloadWriter& out, const RuledSurfaceFixture& surface)
{
    writeSweptSections(out, surface.sections);
    return out.float64s({0, 0, surface.vStart, surface.vEnd, surface.v1, surface.v2});
}

CgmPayloadWriter& writeFilletCRSurface(CgmPayloadWriter& out, const FilletCRSurfaceFixture& surface)
{
    writeSweptSections(out, surface.sections);
    out.float64s({0, 0, surface.vStart, surface.vEnd, surface.radius}).int32(0).float64s({0, 0}).int16(0);
    // The flag byte must agree with the points written below. Each point is made from its
    // breakpoint, so u = 0.5 gives (0.5, 1, 1.5).
    out.byte(surface.withPoints ? 1 : 0);
    if (surface.withPoints)
        for (double u : surface.sections.breakpoints)
            out.float64s({u, 2 * u, 3 * u});
    return out;
}

CgmPayloadWriter& writeOffsetSurface(CgmPayloadWriter& out, double distance, const std::array<double, 4>& values)
{
    return out.float64(distance).int16(5).float64s({values.begin(), values.end()});
}

CgmPayloadWriter& writeProceduralOffsetSurface(CgmPayloadWriter& out, double distance, double uStart, double vStart,
                                               double uEnd, double vEnd)
{
    return out.float64s({distance, uStart, vStart, uEnd, vEnd});
}

CgmPayloadWriter& writeLinearTransformSurface(CgmPayloadWriter& out, const LinearTransformFixture& surface)
{
    // Limits, span numbers and matrix are three separate runs, 32, 16 and 96 bytes long. The
    // braces build a vector from the iterator range.
    out.float64s({surface.locals.begin(), surface.locals.end()});
    for (int32_t span : surface.spans)
        out.int32(span);
    return out.float64s({surface.matrix.begin(), surface.matrix.end()});
}

CgmPayloadWriter& writeEquationalCurveEdge(CgmPayloadWriter& out, double start, double end, const LawFixture& uLaw,
                                           const LawFixture& vLaw, bool compactCounts)
{
    out.float64s({start, end, 0, 0});
    // No length is stored around a law, so the v law starts where the u law ends and the order
    // must stay u, then v.
    writeLawTree(out, uLaw, compactCounts);
    return writeLawTree(out, vLaw, compactCounts);
}

CgmPayloadWriter& writeFilletSurface(CgmPayloadWriter& out, int16_t word)
{
    return out.int16(1).int16(1).float64(2).int16(1).int16(word).float64(0).int16(1).int16(1);
}

}  // namespace cv5test
