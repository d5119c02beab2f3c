#pragma once
// Representations, their contexts with units and tolerances, and the
// mapping of one representation into another (assembly placement).

#include <cstdint>
#include <unordered_set>

#include "host/base/ox_containers.h"
#include "host/model/entity.h"
#include "host/model/text_entities.h"

namespace oxModelDefn {

// Prefixes of SI units, numbered from 1 in the order of ISO 10303-41
// (exa = 1 ... milli = 11 ... atto = 16); none = 0 is the bare unit.
enum class si_prefix : int32_t {
  none = 0, exa, peta, tera, giga, mega, kilo, hecto, deca, deci, centi, milli, micro, nano, pico,
  femto, atto
};

enum class plane_angle_unit : int32_t { radian = 0, degree = 1 };

class length_si_unit : public entity {
 public:
  explicit length_si_unit(si_prefix prefix) : prefix_(prefix) {}
  si_prefix getPrefix() const { return prefix_; }

 private:
  si_prefix prefix_;
};

// Units and tolerances that hold for every item of a representation.
class tolerance_table {
 public:
  void setLengthUnit(const ox::Reference<length_si_unit>& unit) { length_unit_ = unit; }
  const ox::Reference<length_si_unit>& getLengthUnit() const { return length_unit_; }
  void setFitTolerance(double tolerance) { fit_tolerance_ = tolerance; }
  double getFitTolerance() const { return fit_tolerance_; }
  void setPlaneAngleUnit(plane_angle_unit unit) { angle_unit_ = unit; }
  plane_angle_unit getPlaneAngleUnit() const { return angle_unit_; }

  void setRationalCurvesAllowed(bool allowed) { rational_curves_ = allowed; }
  void setPeriodicCurvesAllowed(bool allowed) { periodic_curves_ = allowed; }
  void setRationalSurfacesAllowed(bool allowed) { rational_surfaces_ = allowed; }
  void setPeriodicSurfacesAllowed(bool allowed) { periodic_surfaces_ = allowed; }
  bool getRationalCurvesAllowed() const { return rational_curves_; }
  bool getPeriodicCurvesAllowed() const { return periodic_curves_; }
  bool getRationalSurfacesAllowed() const { return rational_surfaces_; }
  bool getPeriodicSurfacesAllowed() const { return periodic_surfaces_; }

 private:
  ox::Reference<length_si_unit> length_unit_;
  double fit_tolerance_ = 0.001;
  plane_angle_unit angle_unit_ = plane_angle_unit::radian;
  bool rational_curves_ = false;
  bool periodic_curves_ = false;
  bool rational_surfaces_ = false;
  bool periodic_surfaces_ = false;
};

class representation_context : public entity {
 public:
  representation_context(const ox::Reference<identifier>& id, const ox::Reference<text>& type)
      : identifier_(id), type_(type) {}
  const ox::Reference<identifier>& getIdentifier() const { return identifier_; }
  const ox::Reference<text>& getType() const { return type_; }

 private:
  ox::Reference<identifier> identifier_;
  ox::Reference<text> type_;
};

class geometric_representation_context : public representation_context {
 public:
  geometric_representation_context(const ox::Reference<identifier>& id, const ox::Reference<text>& type,
                                   int32_t dimension)
      : representation_context(id, type), dimension_(dimension) {}
  int32_t getDimension() const { return dimension_; }
  tolerance_table& getToleranceTable() { return tolerances_; }
  const tolerance_table& getToleranceTable() const { return tolerances_; }

 private:
  int32_t dimension_;
  tolerance_table tolerances_;
};

class representation : public entity {
 public:
  representation(const ox::Reference<label>& name, const ox::Reference<representation_context>& context)
      : name_(name), context_(context) {}

  // Appends item (the caller asks isItemPresent first where it must not repeat).
  void addItem(const ox::Reference<representation_item>& item);
  bool isItemPresent(const ox::Reference<representation_item>& item) const;
  const ox::vector<ox::Reference<representation_item>>& getItems() const { return items_; }

  const ox::Reference<label>& getName() const { return name_; }
  const ox::Reference<representation_context>& getContext() const { return context_; }

 private:
  ox::Reference<label> name_;
  ox::Reference<representation_context> context_;
  ox::vector<ox::Reference<representation_item>> items_;
  std::unordered_set<const representation_item*> present_;
};

class shape_representation : public representation {
 public:
  using representation::representation;
};

class geometric_shape_representation : public shape_representation {
 public:
  using shape_representation::shape_representation;
};

// A representation that can be placed: its items are seen from origin.
class representation_map : public entity {
 public:
  representation_map(const ox::Reference<representation_item>& origin,
                     const ox::Reference<representation>& mapped)
      : origin_(origin), mapped_(mapped) {}
  const ox::Reference<representation_item>& getMappingOrigin() const { return origin_; }
  const ox::Reference<representation>& getMappedRepresentation() const { return mapped_; }

 private:
  ox::Reference<representation_item> origin_;
  ox::Reference<representation> mapped_;
};

// One placed use of a representation map: the map's origin goes to target.
// With a scale (sx, sy, sz), the point at (a, b, c) in the origin's frame
// goes to O + |sx| a x + m |sy| b y + |sz| c z, where O, x, y, z are the
// target's origin and right-handed frame and m is -1 when sx sy sz < 0: a
// mirror, whose left-handed axes the frame shows with y reversed.
class mapped_item : public representation_item {
 public:
  mapped_item(const ox::Reference<representation_map>& source, const ox::Reference<representation_item>& target)
      : source_(source), target_(target) {}

  void setScale(double x, double y, double z);
  bool hasScale() const { return has_scale_; }
  void getScale(double& x, double& y, double& z) const;

  const ox::Reference<representation_map>& getMappingSource() const { return source_; }
  const ox::Reference<representation_item>& getMappingTarget() const { return target_; }

 private:
  ox::Reference<representation_map> source_;
  ox::Reference<representation_item> target_;
  bool has_scale_ = false;
  double scale_[3] = {1.0, 1.0, 1.0};
};

}  // namespace oxModelDefn
