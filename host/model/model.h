#pragma once
// The skeleton of a neutral model: the model owns its definition, which
// holds the products (shape definition representations) and the
// presentations with their style and layer sets.

#include "host/base/ox_containers.h"
#include "host/model/entity.h"
#include "host/model/presentation.h"
#include "host/model/product.h"

namespace oxModelDefn {

class style_set : public entity {
 public:
  void addStyledItem(const ox::Reference<styled_item>& item) {
    if (item) items_.append(item);
  }
  const ox::vector<ox::Reference<styled_item>>& getStyledItems() const { return items_; }

 private:
  ox::vector<ox::Reference<styled_item>> items_;
};

class layer_set : public entity {
 public:
  void addLayer(const ox::Reference<presentation_layer_assignment>& layer) {
    if (layer) layers_.append(layer);
  }
  const ox::vector<ox::Reference<presentation_layer_assignment>>& getLayers() const { return layers_; }

 private:
  ox::vector<ox::Reference<presentation_layer_assignment>> layers_;
};

class model_presentation : public entity {
 public:
  void setLayerSet(const ox::Reference<layer_set>& layers) { layers_ = layers; }
  void setStyleSet(const ox::Reference<style_set>& styles) { styles_ = styles; }
  const ox::Reference<layer_set>& getLayerSet() const { return layers_; }
  const ox::Reference<style_set>& getStyleSet() const { return styles_; }

 private:
  ox::Reference<layer_set> layers_;
  ox::Reference<style_set> styles_;
};

// The product part of a model definition.
class model_product {
 public:
  void addProductShape(const ox::Reference<shape_definition_representation>& shape) {
    if (shape) shapes_.append(shape);
  }
  const ox::vector<ox::Reference<shape_definition_representation>>& getProductShapes() const {
    return shapes_;
  }
  // Takes back the product of that shape (one that came to nothing).
  void removeProductShape(const shape_representation* shape) {
    for (size_t i = shapes_.size(); i-- > 0;) {
      if (shapes_[i]->getShape().get() == shape) shapes_.removeAt(i);
    }
  }

 private:
  ox::vector<ox::Reference<shape_definition_representation>> shapes_;
};

// The presentation part of a model definition.
class model_style_layer {
 public:
  void addPresentation(const ox::Reference<model_presentation>& presentation) {
    if (presentation) presentations_.append(presentation);
  }
  const ox::vector<ox::Reference<model_presentation>>& getPresentations() const { return presentations_; }

 private:
  ox::vector<ox::Reference<model_presentation>> presentations_;
};

class model;

class model_definition : public entity, public model_product, public model_style_layer {
 public:
  // Becomes the definition of owner (which then holds it).
  explicit model_definition(model* owner);
  model_definition(const ox::Reference<model>& owner) : model_definition(owner.get()) {}
};

class model : public entity {
 public:
  model_definition* getDefinition() const { return definition_.get(); }

 private:
  friend class model_definition;
  ox::Reference<model_definition> definition_;
};

}  // namespace oxModelDefn
