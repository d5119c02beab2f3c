#pragma once
// A product of the model: where it came from, its definition, and the tie
// between the definition and its shape.

#include "host/model/entity.h"
#include "host/model/representation.h"
#include "host/model/text_entities.h"

namespace oxModelDefn {

// The source file of a product and the program (and version) that read it.
class product_origin_file : public entity {
 public:
  product_origin_file(const ox::Reference<label>& file, const ox::Reference<identifier>& translator,
                      const ox::Reference<identifier>& version)
      : file_(file), translator_(translator), version_(version) {}
  const ox::Reference<label>& getFile() const { return file_; }
  const ox::Reference<identifier>& getTranslator() const { return translator_; }
  const ox::Reference<identifier>& getVersion() const { return version_; }

 private:
  ox::Reference<label> file_;
  ox::Reference<identifier> translator_;
  ox::Reference<identifier> version_;
};

class product_definition : public entity {
 public:
  product_definition(const ox::Reference<product_origin_file>& origin, const ox::Reference<label>& name)
      : origin_(origin), name_(name) {}
  const ox::Reference<product_origin_file>& getOrigin() const { return origin_; }
  const ox::Reference<label>& getName() const { return name_; }

 private:
  ox::Reference<product_origin_file> origin_;
  ox::Reference<label> name_;
};

class shape_definition_representation : public entity {
 public:
  shape_definition_representation(const ox::Reference<product_definition>& definition,
                                  const ox::Reference<shape_representation>& shape)
      : definition_(definition), shape_(shape) {}
  const ox::Reference<product_definition>& getDefinition() const { return definition_; }
  const ox::Reference<shape_representation>& getShape() const { return shape_; }

 private:
  ox::Reference<product_definition> definition_;
  ox::Reference<shape_representation> shape_;
};

}  // namespace oxModelDefn
