/*
 * Links an item to its colour through a chain of small entities: a styled item holds style
 * assignments, and each leads through a surface usage, a side style, a fill area and a fill colour
 * to the RGB values. The constructors accept null links, so code that walks the chain has to test
 * every step. Visibility sits on the styled item itself, apart from the chain. Layers group items
 * independently of styles and answer membership by object identity.
 */
#pragma once
// Colours and the surface style chain, styled items with their visibility,
// and layer assignments.

#include <unordered_set>

#include "host/base/ox_containers.h"
#include "host/model/entity.h"
#include "host/model/text_entities.h"

namespace oxModelDefn {

// The side of a surface that a style applies to; both = 0 is the default.
enum class surface_side : int32_t { both = 0, positive = 1, negative = 2 };

// A colour with red, green and blue in 0..1.
class colour_rgb : public entity {
 public:
  // Components are stored as given, without clamping to 0..1, and the name stays null.
  colour_rgb(double red, double green, double blue) : rgb_{red, green, blue} {}
  colour_rgb(const ox::Reference<label>& name, double red, double green, double blue)
      : name_(name), rgb_{red, green, blue} {}

  void evalRGB(double& red, double& green, double& blue) const {
    red = rgb_[0];
    green = rgb_[1];
    blue = rgb_[2];
  }
  const ox::Reference<label>& getName() const { return name_; }

 private:
  ox::Reference<label> name_;
  double rgb_[3];
};

class fill_area_style_colour : public entity {
 public:
  explicit fill_area_style_colour(const ox::Reference<colour_rgb>& colour) : colour_(colour) {}
  const ox::Reference<colour_rgb>& getColour() const { return colour_; }

 private:
  ox::Reference<colour_rgb> colour_;
};

// The name is optional and null until setName is called, while the fill is fixed at construction.
class fill_area_style : public entity {
 public:
  explicit fill_area_style(const ox::Reference<fill_area_style_colour>& fill) : fill_(fill) {}
  void setName(const ox::Reference<label>& name) { name_ = name; }
  const ox::Reference<label>& getName() const { return name_; }
  const ox::Reference<fill_area_style_colour>& getFill() const { return fill_; }

 private:
  ox::Reference<fill_area_style_colour> fill_;
  ox::Reference<label> name_;
};

class surface_side_style : public entity {
 public:
  explicit surface_side_style(const ox::Reference<fill_area_style>& area) : area_(area) {}
  const ox::Reference<fill_area_style>& getFillArea() const { return area_; }

 private:
  ox::Reference<fill_area_style> area_;
};

// Ties a side style to the side it applies to; one usage covers both sides when side is
// surface_side::both.
class surface_style_usage : public entity {
 public:
  surface_style_usage(surface_side side, const ox::Reference<surface_side_style>& style)
      : side_(side), style_(style) {}
  surface_side getSide() const { return side_; }
  const ox::Reference<surface_side_style>& getStyle() const { return style_; }

 private:
  surface_side side_;
  ox::Reference<surface_side_style> style_;
};

// A set of styles; an assignment without a surface style styles nothing
// (such an assignment serves to mark an item invisible).
class presentation_style_assignment : public entity {
 public:
  // Replaces any earlier usage, so an assignment carries at most one surface style; null clears
  // it.
  void setSurfaceStyle(const ox::Reference<surface_style_usage>& usage) { surface_ = usage; }
  const ox::Reference<surface_style_usage>& getSurfaceStyle() const { return surface_; }

 private:
  ox::Reference<surface_style_usage> surface_;
};

// Wraps an item to give it styles and visibility without changing the item, which knows nothing of
// its wrapper.
class styled_item : public representation_item {
 public:
  explicit styled_item(const ox::Reference<representation_item>& item) : item_(item) {}

  void addStyle(const ox::Reference<presentation_style_assignment>& style) {
    // Null styles are dropped, so readers of getStyles need not test the entries themselves, only
    // the links behind them.
    if (style) styles_.append(style);
  }
  const ox::vector<ox::Reference<presentation_style_assignment>>& getStyles() const { return styles_; }
  const ox::Reference<representation_item>& getItem() const { return item_; }

  void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }

 private:
  ox::Reference<representation_item> item_;
  ox::vector<ox::Reference<presentation_style_assignment>> styles_;
  // Items show unless told otherwise; adding or lacking styles does not alter this flag.
  bool visible_ = true;
};

// A named group of items, kept both as a list in insertion order and as a pointer set that makes
// isItemPresent a hash lookup instead of a scan.
class presentation_layer_assignment : public entity {
 public:
  presentation_layer_assignment(const ox::Reference<label>& name, const ox::Reference<text>& description)
      : name_(name), description_(description) {}

  void addItem(const ox::Reference<representation_item>& item) {
    if (!item) return;
    // Adding the same item twice lists it twice, while the set keeps one entry; callers that want
    // no repeats ask isItemPresent first.
    items_.append(item);
    present_.insert(item.get());
  }
  bool isItemPresent(const ox::Reference<representation_item>& item) const {
    // Compares addresses, so two separate items with equal content count as different.
    return item && present_.count(item.get()) != 0;
  }
  const ox::vector<ox::Reference<representation_item>>& getItems() const { return items_; }
  const ox::Reference<label>& getName() const { return name_; }
  const ox::Reference<text>& getDescription() const { return description_; }

 private:
  ox::Reference<label> name_;
  ox::Reference<text> description_;
  ox::vector<ox::Reference<representation_item>> items_;
  // These raw pointers own nothing; the references in items_ keep their targets alive, so any
  // removal added later must update both members.
  std::unordered_set<const representation_item*> present_;
};

}  // namespace oxModelDefn
