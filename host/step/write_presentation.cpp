/*
 * Writes the style chain from an RGB colour up to the styled items and layers that use it. Each
 * link gets the id of the link below it from the writer and then adds its own instance, so
 * references lead to instances that already have an id. Items and layers ask wireSetOf first, so
 * an item that has a wire set is referred to by that set's id.
 */
#include "host/step/write_presentation.h"

#include "host/step/step_text.h"
#include "host/step/write_wires.h"

namespace cv5step {

namespace {

// A style assignment that styles nothing: what an invisible item without
// colour is styled with.
int64_t nullStyleAssignment(StepWriter& w) {
  // Shared under one key, as both an assignment without surface style and an item without styles
  // end here.
  return w.shared("null style", [&] {
    return w.add("PRESENTATION_STYLE_ASSIGNMENT", StepArgs().raw("(NULL_STYLE(.NULL.))"));
  });
}

const char* sideName(oxModelDefn::surface_side side) {
  switch (side) {
    case oxModelDefn::surface_side::positive: return "POSITIVE";
    case oxModelDefn::surface_side::negative: return "NEGATIVE";
    case oxModelDefn::surface_side::both: return "BOTH";
  }
  // Reached by a value outside the enumeration, since the switch has no default.
  throw StepWriteError("unknown surface side");
}

}  // namespace

int64_t writeColourRgb(StepWriter& w, const oxModelDefn::colour_rgb& e) {
  double r, g, b;
  e.evalRGB(r, g, b);
  return w.add("COLOUR_RGB", StepArgs().text(textOf(e.getName())).real(r).real(g).real(b));
}

int64_t writeFillAreaStyleColour(StepWriter& w, const oxModelDefn::fill_area_style_colour& e) {
  int64_t colour = w.ref(e.getColour());
  return w.add("FILL_AREA_STYLE_COLOUR", StepArgs().text("").ref(colour));
}

int64_t writeFillAreaStyle(StepWriter& w, const oxModelDefn::fill_area_style& e) {
  int64_t fill = w.ref(e.getFill());
  return w.add("FILL_AREA_STYLE", StepArgs().text(textOf(e.getName())).refs({fill}));
}

int64_t writeSurfaceSideStyle(StepWriter& w, const oxModelDefn::surface_side_style& e) {
  int64_t area = w.ref(e.getFillArea());
  // STEP wants this instance between the side style and the fill area. It is made here from the
  // area's id alone.
  int64_t fillArea = w.add("SURFACE_STYLE_FILL_AREA", StepArgs().ref(area));
  return w.add("SURFACE_SIDE_STYLE", StepArgs().text("").refs({fillArea}));
}

int64_t writeSurfaceStyleUsage(StepWriter& w, const oxModelDefn::surface_style_usage& e) {
  int64_t style = w.ref(e.getStyle());
  return w.add("SURFACE_STYLE_USAGE", StepArgs().enumeration(sideName(e.getSide())).ref(style));
}

int64_t writePresentationStyleAssignment(StepWriter& w, const oxModelDefn::presentation_style_assignment& e) {
  if (!e.getSurfaceStyle()) return nullStyleAssignment(w);
  int64_t usage = w.ref(e.getSurfaceStyle());
  return w.add("PRESENTATION_STYLE_ASSIGNMENT", StepArgs().refs({usage}));
}

int64_t writeStyledItem(StepWriter& w, const oxModelDefn::styled_item& e) {
  std::vector<int64_t> styles = w.refs(e.getStyles());
  // Keeps the style list from being empty, so that an item which is only hidden can still be
  // written as a styled item.
  if (styles.empty()) styles.push_back(nullStyleAssignment(w));
  // 0 stands for no wire set; the item's own instance is used then. A missing item takes that path
  // too.
  int64_t item = e.getItem() ? wireSetOf(w, *e.getItem()) : 0;
  if (!item) item = w.ref(e.getItem());
  int64_t styled = w.add("STYLED_ITEM", StepArgs().text(textOf(e.getName())).refs(styles).ref(item));
  // The invisibility points at the styled item and so has to follow it. Its own id is dropped:
  // callers get the styled item's.
  if (!e.isVisible()) w.add("INVISIBILITY", StepArgs().refs({styled}));
  return styled;
}

int64_t writePresentationLayerAssignment(StepWriter& w, const oxModelDefn::presentation_layer_assignment& e) {
  std::vector<int64_t> items;
  for (const auto& item : e.getItems()) {
    int64_t id = item ? wireSetOf(w, *item) : 0;
    // An id of 0 means the item was left out, which costs the layer that item alone.
    if (!id) id = w.refOrLeaveOut(item);
    if (id) items.push_back(id);
  }
  return w.add("PRESENTATION_LAYER_ASSIGNMENT",
               StepArgs().text(textOf(e.getName())).text(textOf(e.getDescription())).refs(items));
}

}  // namespace cv5step
