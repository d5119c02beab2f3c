#pragma once

#include "reader/entities/c5_entity.h"

class CC5LayersAndFilters;

// The entity (type code 8) that carries the part's layer filters. It stands on
// no record and has no parent; the layers-and-filters object owns it.
class CC5LayerFilterEntity : public CC5Entity {
public:
    explicit CC5LayerFilterEntity(CC5LayersAndFilters* layers);
    int getType() const override;
    int getFilterCount();
    int getCurrentFilterIndex();
    // The filter's name and its filter text; null when absent or out of range.
    const char* getFilterName(int index);
    const char* getFilterValue(int index);

private:
    CC5LayersAndFilters* layers_ = nullptr;
};
