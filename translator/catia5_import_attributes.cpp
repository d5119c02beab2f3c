// Presentation attributes: names, layers, colours as shared styles, and the
// invisible styling of hidden items at the end of the import.

#include <cmath>
#include <cstring>

#include "host/base/ox_linear.h"
#include "reader/entities/c5_entity.h"
#include "translator/c5_name_text.h"
#include "translator/catia5_import.h"

namespace oxTranslatorCATIA5 {

namespace {

// The three default planes must match in full and in this case, while "GSMPlane" may stand
// anywhere: "GSMPlane.3" counts as a reference plane, "xy-plane.1" does not.
bool isReferencePlaneName(const char* name) {
  return std::strcmp(name, "xy-plane") == 0 || std::strcmp(name, "yz-plane") == 0 ||
         std::strcmp(name, "zx-plane") == 0 || std::strstr(name, "GSMPlane") != nullptr;
}

}  // namespace

// Reads the entity's name, layer, show state and colour one after the other. Each is optional, so
// an unnamed entity leaves the item's name as it was and can still get a layer or a colour.
void catia5Import::assignAttributes(CC5Entity* entity, const ox::Reference<oxModelDefn::representation_item>& item) {
  if (!entity || !item) return;
  const char* name = entity->getName();
  bool referencePlane = false;
  if (name && *name) {
    item->setName(new oxModelDefn::label(oxString::IString(nameAsUtf8(name))));
    // Tested on the reader's raw name, not on the UTF-8 text given to the item.
    referencePlane = isReferencePlaneName(name);
  }
  int layer = entity->getLayer();
  if (layer != -1) assignLayer(item, layer);
  // Only collected here; buildStyledItems makes the invisible styles later. An item passed in
  // twice is listed twice, which buildInvisibleStyledItems allows for.
  if (entity->getShowState() == 0 || referencePlane) invisible_items_.append(item);
  int rgb[3] = {-1, -1, -1};
  // A component of -1 means no colour, even when getColor returns 1. Otherwise 0..255 is scaled to
  // 0..1, so 51 becomes 0.2.
  if (entity->getColor(rgb) == 1 && rgb[0] != -1 && rgb[1] != -1 && rgb[2] != -1) {
    double colour[3] = {std::fabs(rgb[0] / 255.0), std::fabs(rgb[1] / 255.0), std::fabs(rgb[2] / 255.0)};
    assignStyle(item, colour);
  }
}

void catia5Import::assignLayer(const ox::Reference<oxModelDefn::representation_item>& item, int32_t layer) {
  // A reference to the map's own slot, so the assignment made below is stored in layers_ and found
  // by the next item on the same layer.
  ox::Reference<oxModelDefn::presentation_layer_assignment>& assignment = *layers_.getValuePtr(layer);
  // First use of this number: layer 7 gets the texts "7" and "Layer_7" and joins the layer set
  // once. This happens even when item is null.
  if (!assignment) {
    assignment = new oxModelDefn::presentation_layer_assignment(
        new oxModelDefn::label(oxString::IString(oxString::formatText("%d", layer))),
        new oxModelDefn::text(oxString::IString(oxString::formatText("Layer_%d", layer))));
    if (layer_set_) layer_set_->addLayer(assignment);
  }
  if (item && !assignment->isItemPresent(item)) assignment->addItem(item);
}

void catia5Import::assignColor(const ox::Reference<oxModelDefn::representation_item>& item, const int rgb[3]) {
  if (rgb[0] == -1 || rgb[1] == -1 || rgb[2] == -1) return;
  double colour[3] = {rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0};
  assignStyle(item, colour);
}

// Items of one colour share a style, but each call makes a new styled item to tie the style to its
// item.
void catia5Import::assignStyle(const ox::Reference<oxModelDefn::representation_item>& item, const double rgb[3]) {
  if (!item) return;
  ox::Reference<oxModelDefn::presentation_style_assignment> style = processStyle(rgb);
  if (!style) style = createDefaultStyle();
  if (!style) return;
  ox::Reference<oxModelDefn::styled_item> styled = new oxModelDefn::styled_item(item);
  styled->addStyle(style);
  if (style_set_) style_set_->addStyledItem(styled);
}

ox::Reference<oxModelDefn::presentation_style_assignment> catia5Import::processStyle(const double rgb[3]) {
  ox::Reference<oxModelDefn::presentation_style_assignment> style = findSameStyle(rgb);
  return style ? style : createStyle(rgb);
}

ox::Reference<oxModelDefn::presentation_style_assignment> catia5Import::findSameStyle(const double rgb[3]) const {
  oxLinear::Point wanted(rgb);
  // colours_ and styles_ run in parallel: entry i of one belongs to entry i of the other, and the
  // first match wins.
  for (size_t i = 0; i < colours_.size() && i < styles_.size(); ++i) {
    double r = 0.0, g = 0.0, b = 0.0;
    colours_[i]->evalRGB(r, g, b);
    if (oxLinear::equivalent(oxLinear::Point(r, g, b), wanted, oxLinear::epsilonTol)) return styles_[i];
  }
  return nullptr;
}

ox::Reference<oxModelDefn::presentation_style_assignment> catia5Import::findStyle(const double rgb[3]) const {
  for (size_t i = 0; i < colours_.size() && i < styles_.size(); ++i) {
    if (isSameColor(colours_[i], rgb)) return styles_[i];
  }
  return nullptr;
}

// Compares each component on its own with a strict limit of 0.001: 0.5 and 0.5005 match, 0.5 and
// 0.502 do not. Neighbouring steps of a 0..255 colour lie about 0.0039 apart and so stay distinct.
bool catia5Import::isSameColor(const ox::Reference<oxModelDefn::colour_rgb>& colour, const double rgb[3]) {
  if (!colour) return false;
  double r = 0.0, g = 0.0, b = 0.0;
  colour->evalRGB(r, g, b);
  return std::fabs(r - rgb[0]) < 0.001 && std::fabs(g - rgb[1]) < 0.001 && std::fabs(b - rgb[2]) < 0.001;
}

ox::Reference<oxModelDefn::presentation_style_assignment> catia5Import::createStyle(const double rgb[3]) {
  oxString::IString name(oxString::formatText("C5_%d_%d_%d", static_cast<int>(rgb[0]), static_cast<int>(rgb[1]),
                                              static_cast<int>(rgb[2])));
  return appendStyle(new oxModelDefn::label(name), rgb, false);
}

ox::Reference<oxModelDefn::presentation_style_assignment> catia5Import::createDefaultStyle() {
  const double red[3] = {1.0, 0.0, 0.0};
  return appendStyle(new oxModelDefn::label(oxString::IString("DefaultStyle")), red, true);
}

// Wraps the colour from the inside out: fill area colour, fill area style, side style, usage for
// both sides, then the assignment that items refer to.
ox::Reference<oxModelDefn::presentation_style_assignment> catia5Import::appendStyle(
    const ox::Reference<oxModelDefn::label>& name, const double rgb[3], bool nameFillArea) {
  ox::Reference<oxModelDefn::colour_rgb> colour =
      name->getText().isEmpty() ? new oxModelDefn::colour_rgb(rgb[0], rgb[1], rgb[2])
                                : new oxModelDefn::colour_rgb(name, rgb[0], rgb[1], rgb[2]);
  // Must be paired with the append to styles_ below; adding to only one list would shift the
  // indexes that both style searches rely on.
  colours_.append(colour);
  ox::Reference<oxModelDefn::fill_area_style> area =
      new oxModelDefn::fill_area_style(new oxModelDefn::fill_area_style_colour(colour));
  if (nameFillArea) area->setName(name);
  ox::Reference<oxModelDefn::surface_style_usage> usage = new oxModelDefn::surface_style_usage(
      oxModelDefn::surface_side::both, new oxModelDefn::surface_side_style(area));
  ox::Reference<oxModelDefn::presentation_style_assignment> style = new oxModelDefn::presentation_style_assignment();
  style->setSurfaceStyle(usage);
  styles_.append(style);
  return style;
}

void catia5Import::buildStyledItems() {
  // The adapters collect into the process-wide importer.
  if (sm_importer && sm_importer != this) {
    sm_importer->buildStyledItems();
    return;
  }
  // The work is done once, so items hidden after the first call get no invisible style. The flag
  // that counts is that of the process-wide importer when there is one.
  if (styled_items_built_) return;
  buildInvisibleStyledItems();
  for (const ox::Reference<oxModelDefn::styled_item>& styled : styled_items_) {
    if (style_set_) style_set_->addStyledItem(styled);
  }
  // The style set has been given the styled items by now, so the working list and its index go
  // together; the index holds positions in that list. invisible_items_ is kept for
  // getInvisibleItems.
  styled_items_.clear();
  styled_item_index_.clear();
  styled_items_built_ = true;
}

// Gives each distinct hidden item one styled item. For hidden items A, B, A the list gets A at 0
// and B at 1, and the third pass finds 0 again.
void catia5Import::buildInvisibleStyledItems() {
  for (const ox::Reference<oxModelDefn::representation_item>& item : invisible_items_) {
    size_t* index = styled_item_index_.findNode(item.get());
    if (!index) {
      ox::Reference<oxModelDefn::styled_item> styled = new oxModelDefn::styled_item(item);
      // The assignment is left empty: it carries no colour, only something for the invisible flag
      // to hang on. A coloured hidden item also keeps the separate styled item made by
      // assignStyle.
      styled->addStyle(new oxModelDefn::presentation_style_assignment());
      styled_items_.append(styled);
      // Stores the position rather than an address, which stays valid as styled_items_ grows.
      index = styled_item_index_.getValuePtr(item.get());
      *index = styled_items_.size() - 1;
    }
    styled_items_[*index]->setVisible(false);
  }
}

}  // namespace oxTranslatorCATIA5
