#pragma once

#include "reader/entities/c5_entity.h"

class CC5LayersAndFilters;

// The entity (type code 8) that carries the part's layer filters.
class CC5LayerFilterEntity : public CC5Entity {
public:
    explicit CC5LayerFilterEntity(CC5LayersAndFilters* layers);
    int getType() const override;
    int getFilterCount();
    int getCurrentFilterIndex();
    const char* getFilterName(int index);
    int getFilterValue(int index);

private:
    CC5LayersAndFilters* layers_ = nullptr;
};
