#pragma once

#include "reader/util/c5_object.h"
#include "reader/util/ptr_vector.h"

class CUtStreamString;

// The objects of one document section. Names of a section are interned: the
// tagged object stream appends each name at its first occurrence, and later
// references name it by its index in this table.
class CC5FeatureContainer : public CC5Object {
public:
    CC5FeatureContainer() = default;
    CC5FeatureContainer(const CC5FeatureContainer&) = delete;
    CC5FeatureContainer& operator=(const CC5FeatureContainer&) = delete;
    ~CC5FeatureContainer() override;

    // Takes ownership of the name.
    void registerName(CUtStreamString* name);
    int getNameCount() const { return static_cast<int>(names_.count()); }
    CUtStreamString* getNameAt(int index) const;  // null outside the table

private:
    CUtTPtrVector<CUtStreamString*> names_;
};
