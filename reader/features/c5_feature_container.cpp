#include "reader/features/c5_feature_container.h"

#include "reader/util/stream_string.h"

CC5FeatureContainer::~CC5FeatureContainer()
{
    names_.clear();
}

void CC5FeatureContainer::registerName(CUtStreamString* name)
{
    names_.append(name);
}

CUtStreamString* CC5FeatureContainer::getNameAt(int index) const
{
    if (index < 0 || index >= getNameCount())
        return nullptr;
    return names_[static_cast<size_t>(index)];
}
