/*
 * Turns an object id into the names a user sees: a display name for one feature, or the chain of
 * owners above it. Ids are looked up in the part container of the current reader state, and each
 * walk then climbs through parent ids. findNamingOwner holds the shared rule for which feature
 * lends its name; the display name applies it level by level, while the owner path uses it to pick
 * the next owner. An alias wins over a built name, except that the display name of a default plane
 * is returned before aliases are looked at.
 */
#include "reader/features/feature_display_names.h"

#include <cstring>
#include <set>

#include "reader/features/c5_attribute.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/feature_catalogs.h"
#include "reader/features/feature_sections.h"
#include "reader/storage/reader_state.h"

namespace {

// Caps the entries of one owner path; a repeated id ends the walk earlier.
constexpr int kOwnerPathLimit = 100;

// Pairs are matched against the whole feature name, before the instance number is added:
// "GSMCurve" with number 2 becomes "Spline.2".
struct DisplayWord {
    const char* name;
    const char* word;
};

// The words CATIA's feature tree shows for some feature names.
constexpr DisplayWord kDisplayWords[] = {
    {"MechanicalTool", "Body"},       {"HybridBody", "Body"}, {"GSMRevol", "Revolute"},
    {"CATSt3DCurveFeatureName", "3D Curve"}, {"GSMCurve", "Spline"}, {"GSMAssemble", "Join"},
    {"GSMBiDim", "Surface"},
};

// Two null names do not count as equal, so callers can pass the result of a failed lookup
// directly.
bool equals(const char* a, const char* b)
{
    return a && b && std::strcmp(a, b) == 0;
}

// Folds an empty type name into null, so callers need one test for "no known type".
const char* knownTypeName(const CC5Feature* feature)
{
    const char* name = feature->getTypeNameIfKnown();
    return name && *name ? name : nullptr;
}

bool namesAreReadable()
{
    const int error = getReaderError();
    return error == kReaderErrorNone || error == kReaderErrorTessellated;
}

// Returns null in any error state other than the tessellated one, which makes the public lookups
// fail as if the id did not exist.
const CC5Feature* findPartFeature(int32_t objectId)
{
    if (!namesAreReadable())
        return nullptr;
    const CC5FeatureContainer* part = getPartContainer();
    return part ? part->findObjectById(objectId) : nullptr;
}

bool isMainTool(const CC5Feature& feature)
{
    const CC5FeatureContainer* container = feature.getContainer();
    const CC5SectionObject* mainTool = container ? container->getMainTool() : nullptr;
    return mainTool && mainTool->getId() == feature.getId();
}

const char* firstAlias(const CC5Feature& feature)
{
    const CC5Attribute* alias = feature.findAttribute("MMAlias");
    return alias && alias->getReferenceCount() > 0 ? alias->getReference(0) : nullptr;
}

const CC5Feature* parentAt(const CC5Feature& feature, int i)
{
    return feature.findFeatureInContainer(feature.getParentId(i));
}

bool isDefaultPlane(const char* name)
{
    return equals(name, "xy-plane") || equals(name, "yz-plane") || equals(name, "zx-plane");
}

// Tries the naming rule on each parent of the current level, in order, and climbs one level when
// none gives an owner. A feature without parents, or one in the axis-system or cloud-editor
// catalog, ends the climb and is its own answer.
const CC5Feature* findNamingOwnerOf(const CC5Feature& named)
{
    std::set<int32_t> visited{named.getId()};
    const CC5Feature* cur = &named;
    for (;;) {
        const int catalog = cur->getCatalogIndex();
        if (catalog == kCatalogAxisSystem || catalog == kCatalogCloudEditor || cur->getParentCount() == 0)
            return cur;
        for (int i = 0; i < cur->getParentCount(); ++i)
            if (const CC5Feature* parent = parentAt(*cur, i))
                if (const CC5Feature* owner = findNamingOwner(parent, named))
                    return owner;
        // Only the first resolvable parent not yet visited is followed, so the climb takes a
        // single branch; the visited ids make it end when parent links form a cycle.
        const CC5Feature* next = nullptr;
        for (int i = 0; i < cur->getParentCount() && !next; ++i) {
            const CC5Feature* parent = parentAt(*cur, i);
            if (parent && visited.insert(parent->getId()).second)
                next = parent;
        }
        if (!next)
            return nullptr;
        cur = next;
    }
}

// The copy includes the terminating null and is allocated with new[], so whoever receives it must
// release it with delete[].
char* copyText(const std::string& text)
{
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// A number below 1 is left off. "Open_body" with number 3 gives "Geometrical Set.3",
// "MechanicalTool" with 2 gives "Body.2", and with 1 gives plain "PartBody".
std::string ownerPathEntry(const CC5Feature& owner)
{
    if (const char* alias = firstAlias(owner))
        return alias;
    if (isMainTool(owner))
        return "PartBody";
    const char* own = owner.getName();
    std::string name = own ? own : "";
    int n = owner.getInstanceNumber();
    if (name == "PartBody") {
        n = 0;
    } else if (name == "Open_body") {
        name = "Geometrical Set";
    } else if (name == "HybridBody" || name == "MechanicalTool") {
        if (n > 1) {
            name = "Body";
        } else {
            name = "PartBody";
            n = 0;
        }
    }
    return n < 1 ? name : name + "." + std::to_string(n);
}

// findNamingOwner may answer with the feature itself, which is no owner, so such answers are
// passed over here. The second loop then settles for the first resolvable parent with a different
// id.
const CC5Feature* owningToolOf(const CC5Feature& feature)
{
    const CC5Feature* last = nullptr;
    for (int i = 0; i < feature.getParentCount(); ++i) {
        const CC5Feature* parent = parentAt(feature, i);
        if (!parent)
            continue;
        last = parent;
        const CC5Feature* owner = findNamingOwner(parent, feature);
        if (owner && owner->getId() != feature.getId())
            return owner;
    }
    for (int i = 0; i < feature.getParentCount(); ++i) {
        const CC5Feature* parent = parentAt(feature, i);
        if (parent && parent->getId() != feature.getId())
            return parent;
    }
    // Reached with a non-null last only when every resolvable parent carries the feature's own id.
    return last ? findNamingOwner(last, feature) : nullptr;
}

}  // namespace

// The result may be the candidate, one of its parents, a parent of the named feature, or the named
// feature itself. Null means that this candidate decides nothing, and the caller goes on to
// another.
const CC5Feature* findNamingOwner(const CC5Feature* candidate, const CC5Feature& named)
{
    if (!candidate)
        return nullptr;
    const CC5Feature* x = candidate;
    if (!knownTypeName(candidate)) {
        if (candidate->getParentCount() == 0)
            return candidate;
        x = nullptr;
        // Stops at the first parent that is one of the three tool types. Without a match x stays
        // at the last parent, or null if that one cannot be resolved.
        for (int i = 0; i < candidate->getParentCount(); ++i) {
            x = parentAt(*candidate, i);
            const char* type = x ? knownTypeName(x) : nullptr;
            if (equals(type, "MechanicalTool") || equals(type, "HybridBody") || equals(type, "GSMTool"))
                break;
        }
    }
    if (!x)
        return nullptr;
    const char* type = knownTypeName(x);
    if (!type || equals(type, "MechanicalTool"))
        return x;
    // Under a "HybridBody", a hybrid-shape feature keeps its own name; features of other catalogs
    // take the body's.
    if (equals(type, "HybridBody"))
        return named.getCatalogIndex() == kCatalogHybridShape ? &named : x;
    // Under a "GSMTool" a feature names itself unless it is called "Solid", which takes its first
    // resolvable parent, or the tool if it has no parents.
    if (equals(type, "GSMTool")) {
        if (!equals(named.getName(), "Solid"))
            return &named;
        if (named.getParentCount() == 0)
            return x;
        for (int i = 0; i < named.getParentCount(); ++i)
            if (const CC5Feature* parent = parentAt(named, i))
                return parent;
        return nullptr;
    }
    return nullptr;
}

std::string getAliasOrNumberedName(const CC5Feature& feature)
{
    if (const char* alias = firstAlias(feature))
        return alias;
    const char* name = feature.getName();
    return std::string(name ? name : "") + "." + std::to_string(feature.getInstanceNumber());
}

// Null means that the id or its naming owner was not found; otherwise the caller owns the new[]
// text.
char* getFeatureDisplayName(int32_t objectId, bool solid)
{
    const CC5Feature* named = findPartFeature(objectId);
    if (!named)
        return nullptr;
    if (isDefaultPlane(named->getName()))
        return copyText(named->getName());
    const CC5Feature* owner = findNamingOwnerOf(*named);
    if (!owner)
        return nullptr;
    if (const char* alias = firstAlias(*owner))
        return copyText(alias);
    if (isMainTool(*owner))
        return copyText("PartBody");
    const char* own = owner->getName();
    std::string s = own ? own : "";
    if (s == "PartBody")
        return copyText(s);
    for (const DisplayWord& entry : kDisplayWords)
        if (s == entry.name)
            s = entry.word;
    s += "." + std::to_string(owner->getInstanceNumber());
    // The prefix test follows the word table, so only names without an entry there lose "GSM":
    // "GSMExtrude" with number 3 gives "Extrude.3", or "Volume Extrude.3" when solid is set.
    if (s.compare(0, 3, "GSM") == 0)
        return copyText((solid ? "Volume " : "") + s.substr(3));
    return copyText(s == "Body.1" ? "PartBody" : s);
}

const CC5Feature* findOwningTool(int32_t objectId)
{
    const CC5Feature* feature = findPartFeature(objectId);
    return feature ? owningToolOf(*feature) : nullptr;
}

// Fills names and ids in parallel, nearest owner first, and returns their common length, 0 for an
// unknown id. The starting feature's id is put in seen, so a cycle back to it ends the path
// without listing it.
int getOwnerNamePath(int32_t objectId, std::vector<std::string>& names, std::vector<int32_t>& ids)
{
    names.clear();
    ids.clear();
    const CC5Feature* feature = findPartFeature(objectId);
    std::set<int32_t> seen;
    if (feature)
        seen.insert(feature->getId());
    for (const CC5Feature* owner = feature ? owningToolOf(*feature) : nullptr;
         owner && static_cast<int>(names.size()) < kOwnerPathLimit && seen.insert(owner->getId()).second;
         owner = owningToolOf(*owner)) {
        names.push_back(ownerPathEntry(*owner));
        ids.push_back(owner->getId());
    }
    return static_cast<int>(names.size());
}
