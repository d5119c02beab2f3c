#include "reader/entities/c5_layer_filter_entity.h"

#include "reader/features/layers_and_filters.h"

CC5LayerFilterEntity::CC5LayerFilterEntity(CC5LayersAndFilters* layers) : layers_(layers) {}

int CC5LayerFilterEntity::getType() const
{
    return kEntityLayerFilter;
}

int CC5LayerFilterEntity::getFilterCount()
{
    return layers_->getFilterCount();
}

int CC5LayerFilterEntity::getCurrentFilterIndex()
{
    return layers_->getCurrentFilterIndex();
}

const char* CC5LayerFilterEntity::getFilterName(int index)
{
    return layers_->getFilterName(index);
}

const char* CC5LayerFilterEntity::getFilterValue(int index)
{
    return layers_->getFilterValue(index);
}

// Defined here rather than beside the rest of the settings object, because
// the entity class is of this layer.
CC5LayerFilterEntity* CC5LayersAndFilters::createEntity()
{
    if (!entity_)
        entity_ = std::make_unique<CC5LayerFilterEntity>(this);
    return static_cast<CC5LayerFilterEntity*>(entity_.get());
}
