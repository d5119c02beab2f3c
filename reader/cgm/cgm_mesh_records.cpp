/*
 * Decodes body, vertex set, vertex group and triangle set records into forms and reads them back
 * by record index. The counts and copies answer 0 for a record without the wanted form, while the
 * box, point and triangle queries answer kNullId. A triangle reaches its vertices in two steps: a
 * corner is a position in the set's own index list, and the entry found there is the vertex index
 * that getMeshVertexSetPoint takes for the body's vertex set.
 */
#include "reader/cgm/cgm_mesh_records.h"

#include "reader/cgm/cgm_record_table.h"
#include "reader/util/null_id.h"

namespace {

// A vertex entry: an int32 index and a flag byte; a triangle: six int32.
constexpr int64_t kVertexEntrySize = 5;
constexpr int64_t kTriangleEntrySize = 24;

// out is cleared first, so a record without this form leaves an empty vector and gives 0, the same
// answer as an empty record. The result is the record's count, not out.size(): coordinates and
// corners hold three values per element, so 4 triangles give 12 values and a return of 4.
template <typename Form, typename Value>
int32_t copyValues(int32_t i, const std::vector<Value> Form::*values, int32_t Form::*count, std::vector<Value>& out)
{
    out.clear();
    const Form* form = getCgmDecodedForm<Form>(i);
    if (!form)
        return 0;
    out = form->*values;
    return form->*count;
}

}  // namespace

std::unique_ptr<CC5CgmDecodedForm> decodeCgmBodyRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmBodyForm>();
    form->d0 = payload.float64();
    payload.float64s(6, form->box.data());
    return form;
}

std::unique_ptr<CC5CgmDecodedForm> decodeMeshVertexSetRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmMeshVertexSetForm>();
    form->count = payload.int32();
    form->ids = payload.int32s(form->count);
    form->word = payload.int32();
    // Widened to 64 bits before the multiplication, since three times a count above 715827882
    // would overflow an int32.
    form->coordinates = payload.float32s(3 * int64_t(form->count));
    payload.float64s(6, form->doubles.data());
    return form;
}

std::unique_ptr<CC5CgmDecodedForm> decodeMeshVertexGroupRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmMeshVertexGroupForm>();
    form->lead = payload.byte();
    form->count = payload.int32();
    // The count goes to the payload with the bytes per entry before it drives the loop; 10
    // vertices stand for 50 bytes.
    payload.requireEntries(form->count, kVertexEntrySize);
    for (int32_t k = 0; k < form->count; ++k) {
        // Index and flag alternate in the payload, so both lists grow together and entry k of one
        // belongs to entry k of the other.
        form->vertexIndices.push_back(payload.int32());
        form->flags.push_back(payload.byte());
    }
    payload.float64s(6, form->doubles.data());
    return form;
}

std::unique_ptr<CC5CgmDecodedForm> decodeMeshTriangleSetRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmMeshTriangleSetForm>();
    for (uint8_t& b : form->leadBytes)
        b = payload.byte();
    form->lead = payload.byte();
    form->vertexCount = payload.int32();
    payload.requireEntries(form->vertexCount, kVertexEntrySize);
    for (int32_t k = 0; k < form->vertexCount; ++k) {
        form->vertexIndices.push_back(payload.int32());
        form->flags.push_back(payload.byte());
    }
    form->triangleCount = payload.int32();
    payload.requireEntries(form->triangleCount, kTriangleEntrySize);
    // Each triangle stores its three corners and then three more integers. Reading them into
    // separate lists keeps the same layout in both: triangle t occupies entries 3t to 3t + 2.
    for (int32_t t = 0; t < form->triangleCount; ++t) {
        for (int c = 0; c < 3; ++c)
            form->corners.push_back(payload.int32());
        for (int c = 0; c < 3; ++c)
            form->secondTriples.push_back(payload.int32());
    }
    return form;
}

int32_t getCgmBodyCount()
{
    return static_cast<int32_t>(cgmTableState().bodyList.size());
}

// k is a 0-based position in the body list, not a record index.
int32_t getCgmBodyRecord(int32_t k)
{
    const auto& bodies = cgmTableState().bodyList;
    if (k < 0 || static_cast<size_t>(k) >= bodies.size())
        return kNullId;
    return bodies[static_cast<size_t>(k)];
}

// With a null out this just tells whether record i has a body form.
int32_t getCgmBodyBox(int32_t i, double out[6])
{
    const auto* form = getCgmDecodedForm<CC5CgmBodyForm>(i);
    if (!form)
        return kNullId;
    if (out)
        for (size_t k = 0; k < 6; ++k)
            out[k] = form->box[k];
    return 0;
}

int32_t getMeshRecordType(int32_t i)
{
    const int32_t type = getCgmRecordType(i);
    return type == kCgmTypeMeshVertexGroup || type == kCgmTypeMeshTriangleSet || type == kCgmTypeMeshVertexSet
               ? type
               : kNullId;
}

int32_t getMeshVertexSetCount(int32_t i)
{
    const auto* form = getCgmDecodedForm<CC5CgmMeshVertexSetForm>(i);
    return form ? form->count : 0;
}

int32_t getMeshVertexSetPoint(int32_t i, int32_t v, float out[3])
{
    const auto* form = getCgmDecodedForm<CC5CgmMeshVertexSetForm>(i);
    // v counts from 1, so 0 is refused and count is the last vertex. Vertex 2 has its x at
    // coordinate 3 * (2 - 1) = 3.
    if (!form || v < 1 || v > form->count)
        return kNullId;
    if (out)
        for (size_t k = 0; k < 3; ++k)
            out[k] = form->coordinates[3 * (static_cast<size_t>(v) - 1) + k];
    return 0;
}

int32_t copyMeshVertexSetIds(int32_t i, std::vector<int32_t>& out)
{
    return copyValues(i, &CC5CgmMeshVertexSetForm::ids, &CC5CgmMeshVertexSetForm::count, out);
}

int32_t copyMeshVertexSetCoordinates(int32_t i, std::vector<float>& out)
{
    return copyValues(i, &CC5CgmMeshVertexSetForm::coordinates, &CC5CgmMeshVertexSetForm::count, out);
}

int32_t copyMeshVertexGroupIndices(int32_t i, std::vector<int32_t>& out)
{
    return copyValues(i, &CC5CgmMeshVertexGroupForm::vertexIndices, &CC5CgmMeshVertexGroupForm::count, out);
}

int32_t copyMeshVertexGroupFlags(int32_t i, std::vector<int16_t>& out)
{
    return copyValues(i, &CC5CgmMeshVertexGroupForm::flags, &CC5CgmMeshVertexGroupForm::count, out);
}

int32_t getMeshTriangleSetCount(int32_t i)
{
    const auto* form = getCgmDecodedForm<CC5CgmMeshTriangleSetForm>(i);
    return form ? form->triangleCount : 0;
}

int32_t copyMeshTriangleCorners(int32_t i, std::vector<int32_t>& out)
{
    return copyValues(i, &CC5CgmMeshTriangleSetForm::corners, &CC5CgmMeshTriangleSetForm::triangleCount, out);
}

int32_t getMeshTriangleVertexIds(int32_t i, int32_t t, int32_t out[3])
{
    const auto* form = getCgmDecodedForm<CC5CgmMeshTriangleSetForm>(i);
    if (!form || t < 0 || t >= form->triangleCount)
        return kNullId;
    // The ids are gathered here and copied at the end, so a bad corner leaves out untouched. The
    // zeros are already the answer for a triangle whose corners are all 0.
    int32_t ids[3] = {0, 0, 0};
    const int32_t* corners = form->corners.data() + 3 * static_cast<size_t>(t);
    // The lookup is skipped only when all three corners are 0. A 0 beside other values, as in (0,
    // 2, 3), enters the loop and is refused for being below 1.
    if (corners[0] != 0 || corners[1] != 0 || corners[2] != 0) {
        for (int c = 0; c < 3; ++c) {
            if (corners[c] < 1 || corners[c] > form->vertexCount)
                return kNullId;
            // Corners are 1-based, so corner 3 reads vertexIndices[2].
            ids[c] = form->vertexIndices[static_cast<size_t>(corners[c]) - 1];
        }
    }
    if (out)
        for (int c = 0; c < 3; ++c)
            out[c] = ids[c];
    return 0;
}
