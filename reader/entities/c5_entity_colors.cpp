/*
 * Gathers the tags of the shown sets' faces, curves and points into the colour tables of the
 * document's colour stream, then starts the matching of colour records against them. Entities are
 * created only to read their tags and types and are dropped at once. The release code, read at the
 * start, decides both whether solid faces are gathered and which matching step runs at the end, so
 * the two choices must stay in agreement.
 */
#include "reader/entities/c5_entity_colors.h"

#include <functional>
#include <memory>

#include "reader/cgr/cgr_color_container.h"
#include "reader/cgr/cgr_document.h"
#include "reader/entities/c5_body_entity.h"
#include "reader/entities/c5_entity_group.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_part_entity.h"
#include "reader/entities/c5_pending_services.h"
#include "reader/entities/c5_solid_entity.h"
#include "reader/entities/c5_skin_entity.h"

namespace {

constexpr int kPlaneFace = 1200;
constexpr int kUnknownFlag = -1;
// These two values are stored beside a tag in wireTags and tell curves from point sets.
constexpr int kCurveKind = 2;
constexpr int kPointKind = 3;

// Every face of the skin, deleted right after use.
void forEachFace(CC5SkinEntity& skin, const std::function<void(CC5Entity&)>& visit)
{
    for (const std::unique_ptr<CC5GeomBoundedSurface>& face : skin.getFaces())
        if (face)
            visit(*face);
}

// Every child the group can create, deleted right after use.
void forEachChild(CC5EntityGroup& group, const std::function<void(CC5Entity&)>& visit)
{
    const int count = group.getChildCount();
    for (int i = 0; i < count; ++i) {
        // The smart pointer takes over the child that createChild hands to its caller, so it is
        // deleted even if the visit throws.
        std::unique_ptr<CC5Entity> child(group.createChild(i));
        if (child)
            visit(*child);
    }
}

void collectSurfaceFace(CC5Entity& face, int32_t groupTag, CC5ColorTables& tables)
{
    // An unbounded plane is drawn as the set itself, under the set's tag.
    auto* bounded = dynamic_cast<CC5GeomBoundedSurface*>(&face);
    if (face.getType() == kPlaneFace && bounded && !bounded->hasFiniteExtent()) {
        tables.curveTags.push_back(groupTag);
        tables.surfaceFaceTags.emplace(groupTag, kUnknownFlag);
        return;
    }
    tables.surfaceFaceTags.emplace(face.getTag(), kUnknownFlag);
}

void collectSolidFaces(CC5Entity& child, CC5ColorTables& tables)
{
    // Both the class and the type code must say solid; any other child of the set is passed over.
    auto* solid = dynamic_cast<CC5SolidEntity*>(&child);
    if (!solid || child.getType() != kEntitySolid)
        return;
    for (int b = 0; b < solid->getBodyCount(); ++b) {
        std::unique_ptr<CC5BodyEntity> body(solid->getBody(b));
        if (!body)
            continue;
        for (int k = 0; k < body->getSkinCount(); ++k) {
            std::unique_ptr<CC5SkinEntity> skin(body->getSkin(k));
            if (!skin)
                continue;
            forEachFace(*skin, [&](CC5Entity& face) {
                // Each face tag is recorded twice: the list keeps the order of the walk, and the
                // table is keyed by tag.
                tables.solidFaceList.push_back(face.getTag());
                tables.solidFaceTags.emplace(face.getTag(), kUnknownFlag);
            });
        }
    }
}

}  // namespace

void mapEntityColors(CC5CgrDocument& document, CC5PartEntity& part)
{
    CC5ByteStream& stream = document.colorStream();
    CC5ColorTables& tables = stream.colorTables();
    const int code = stream.getVersionCode();
    // Both ends are included, so codes 13 and 17 take the other route.
    const bool newerLayout = code >= 14 && code <= 16;
    const int groups = part.getGroupCount();
    for (int i = 0; i < groups; ++i) {
        std::unique_ptr<CC5EntityGroup> group(part.getGroup(i));
        // A hidden set adds no tags at all, so its members are not even created.
        if (!group || group->getShowState() == 0)
            continue;
        const int32_t groupTag = group->getTag();
        switch (group->getType()) {
        case kEntitySolidGroup:
            // For codes 14 to 16 a solid set adds nothing to the tables during this walk.
            if (!newerLayout)
                forEachChild(*group, [&](CC5Entity& child) { collectSolidFaces(child, tables); });
            break;
        case kEntitySurfaceGroup:
            forEachChild(*group, [&](CC5Entity& child) {
                auto* skin = dynamic_cast<CC5SkinEntity*>(&child);
                // A skin is broken up into its faces, while any other child is itself treated as
                // the face.
                if (child.getType() == kEntitySkin && skin)
                    forEachFace(*skin, [&](CC5Entity& face) { collectSurfaceFace(face, groupTag, tables); });
                else
                    collectSurfaceFace(child, groupTag, tables);
            });
            break;
        case kEntityCurveGroup:
            forEachChild(*group, [&](CC5Entity& child) {
                tables.curveTags.push_back(child.getTag());
                tables.wireTags.emplace(child.getTag(), kCurveKind);
            });
            break;
        case kEntityPointGroup:
            // The points of a set are coloured under the set's tag.
            forEachChild(*group, [&](CC5Entity&) {
                // This runs once per child that could be created: a set with three points lists
                // its tag three times, an empty set not at all.
                tables.pointTags.push_back(groupTag);
                tables.wireTags.emplace(groupTag, kPointKind);
            });
            break;
        default:
            break;
        }
    }
    // The matching comes last because it depends on tables filled by the whole walk.
    if (newerLayout)
        readSurfacicReps(document);
    else
        stream.buildColorRecordLists();
}
