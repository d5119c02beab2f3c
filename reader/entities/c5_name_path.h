#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reader/util/c5_object.h"

// The bodies and geometrical sets that own a feature of the part section, as
// the feature tree of CATIA shows them: each owner's display name ("Body.3",
// "Geometrical Set.2", an alias) and object id, innermost first.
class CC5NamePath : public CC5Object {
public:
    CC5NamePath() = default;
    // The owners of the feature with that id; none when the feature is
    // unknown or has no owner, or while a reader error other than 2009 is
    // recorded. A chain longer than 100 owners keeps its first 100.
    explicit CC5NamePath(int32_t objectId);

    int getCount() const { return static_cast<int>(names_.size()); }
    // Null outside 0 to count - 1.
    const char* getName(int index) const;
    // -1 outside 0 to count - 1.
    int32_t getId(int index) const;

private:
    std::vector<std::string> names_;
    std::vector<int32_t> ids_;
};
