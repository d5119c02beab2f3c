#pragma once
// The translator object. The driver (cv5CatiaV5Import) runs one import on the
// host's stack; the process-wide importer (getImporter) mirrors its state and
// is what every adapter reaches: options, the shape representation being
// filled, the maps of converted items, styles and layers.

#include <cstdint>
#include <set>
#include <string>

#include "host/base/ox_containers.h"
#include "host/base/ox_os_filename.h"
#include "host/base/ox_os_output.h"
#include "host/base/ox_reference.h"
#include "host/base/ox_string.h"
#include "host/model/entity.h"
#include "host/model/model.h"
#include "host/model/placements.h"
#include "host/model/presentation.h"
#include "host/model/representation.h"
#include "host/model/shells.h"
#include "host/model/text_entities.h"

class CC5Entity;
class CC5PartEntity;
class CC5Product;
struct CC5UnreadDocument;

namespace oxTranslatorCATIA5 {

class catiaV5InputOptions;

class catia5Import : public ox::ReferenceCount {
 public:
  catia5Import();
  catia5Import(const catia5Import& other);
  catia5Import& operator=(const catia5Import&) = delete;
  ~catia5Import() override;

  // Option queries: the process-wide importer's option set, or the defaults
  // when there is no importer or no option set.
  virtual bool wantSolids();
  virtual bool wantSheets();
  virtual bool wantCurves();
  virtual bool wantPoints();
  virtual bool wantInvisible();
  virtual bool wantInfinite();
  virtual bool wantUnstitch();
  virtual float fitTolerance();
  // Sets the root type text ("Unknown" here).
  virtual void setRootTypeInfo(const oxOS::Filename& file);

  // The model and the shape representation being filled; null when aborted.
  ox::Reference<oxModelDefn::model> getModel() const;
  ox::Reference<oxModelDefn::shape_representation> getShapeRepresentation() const;

  // The process-wide importer, made on first use.
  static catia5Import* getImporter();
  // The process-wide importer when one exists; never makes one.
  static catia5Import* findImporter() { return sm_importer; }

  // Maps of converted items. An item stored under a reader id takes that id
  // as its step id; adapters reuse it when they meet the same id again. The
  // ids 0 and kNullId (missing) store nothing.
  void markProcessed(const void* key, const ox::Reference<oxModelDefn::entity>& item);
  void markProcessed(CC5Entity* entity, const ox::Reference<oxModelDefn::entity>& item);
  void markProcessedID(int32_t id, const ox::Reference<oxModelDefn::entity>& item);
  ox::Reference<oxModelDefn::entity> getProcessedItem(int32_t id) const;
  // The edge, or the vertex, stored under a record index; null when none is.
  ox::Reference<oxModelDefn::edge> getProcessedEdge(int32_t id) const;
  ox::Reference<oxModelDefn::vertex> getProcessedVertex(int32_t id) const;
  void markPartProcessed(const oxString::IString& path, const ox::Reference<oxModelDefn::shape_representation>& rep);
  ox::Reference<oxModelDefn::shape_representation> findProcessedPart(const oxString::IString& path) const;
  // Each empties that map of the process-wide importer.
  void clearProcessed();
  void clearProcessedID();
  void clearProcessedPart();

  // Presentation attributes of an item from the reader entity it came from:
  // name, layer, colour and, for hidden items and reference planes, an
  // invisible style at the end of the import.
  void assignAttributes(CC5Entity* entity, const ox::Reference<oxModelDefn::representation_item>& item);
  void assignLayer(const ox::Reference<oxModelDefn::representation_item>& item, int32_t layer);
  // Components in 0..255; nothing when one of them is -1.
  void assignColor(const ox::Reference<oxModelDefn::representation_item>& item, const int rgb[3]);
  // Components in 0..1.
  void assignStyle(const ox::Reference<oxModelDefn::representation_item>& item, const double rgb[3]);
  // The style made for the same colour (the first within the host's epsilon);
  // null when none.
  ox::Reference<oxModelDefn::presentation_style_assignment> findStyle(const double rgb[3]) const;

  const catiaV5InputOptions* getOptions() const { return options_; }
  oxOS::AppOutputStream& output() { return output_->getStream(); }
  bool isAborted() const { return aborted_; }
  int32_t getRelease() const { return release_; }
  CC5PartEntity* getPartDocument() const { return part_document_; }
  const oxString::CString& getRootType() const { return root_type_; }
  const ox::Reference<oxModelDefn::label>& getLabel() const { return label_; }
  const ox::Reference<oxModelDefn::identifier>& getIdentifier() const { return identifier_; }
  double getModelTolerance() const { return model_tolerance_; }
  // The name a component is placed under: the part number of a product, else
  // the instance name; empty when that is unset.
  static oxString::IString getEntityName(const CC5Product* component);

  // Adds item to set by its kind: a geometric set as a nested set, a solid, a
  // surface model, or else a surface; nothing when either is null, when the
  // item is none of these (a curve or a point, say), or when it is a set that
  // is or holds set. The conversion does not use it.
  static void addItemToGeometricSet(const ox::Reference<oxModelDefn::representation_item>& item,
                                    const ox::Reference<oxModelDefn::geometric_set>& set);

  const ox::vector<ox::Reference<oxModelDefn::representation_item>>& getInvisibleItems() const {
    return invisible_items_;
  }
  size_t getStyleCount() const { return styles_.size(); }

 protected:
  // The import steps of the driver.
  void initialize(const oxOS::Filename& file);
  void createKestrelModel(const char* name);
  void convertCatiaV5File(const oxOS::Filename& file);
  void finalize();

  // Conversion of one file, cached by its path.
  ox::Reference<oxModelDefn::shape_representation> processCatiaV5Component(const oxOS::Filename& file);
  ox::Reference<oxModelDefn::shape_representation> processComponentFile(const oxString::IString& path);
  ox::Reference<oxModelDefn::shape_representation> processCATPart(const oxString::IString& path);
  ox::Reference<oxModelDefn::shape_representation> processCATProduct(const oxString::IString& path);
  // Converts and places the components of product in rep; the number placed.
  // A component whose file is missing, has no name or does not convert is
  // reported and left out; the others go on.
  int processCATProductComponents(const oxString::IString& path,
                                  const ox::Reference<oxModelDefn::shape_representation>& rep, CC5Product* product);
  // A component defined inside the product document at path: a product of its
  // own, named by its object name, holding its children; null (and no
  // product) when it places nothing.
  bool isBeingConverted(const oxString::IString& path) const;
  // Says, once per file, that the file of a component was not found and
  // where it was looked for.
  void reportMissingFile(const CC5Product& component);
  // Says, once per file, that a sub-product file could not be read and why.
  void reportUnreadFile(const CC5UnreadDocument& document);
  ox::Reference<oxModelDefn::shape_representation> processInternalProduct(const oxString::IString& path,
                                                                          CC5Product* component);

  // The product of one file: its definition, its representation in a new
  // context, registered with the model; for a part (documentKind 0) filled by
  // the part walk. Null when the text is no path or the part cannot be opened.
  ox::Reference<oxModelDefn::shape_representation> processV5Product(const oxString::IString& path,
                                                                    int documentKind);
  // The definition of a product from the file at path, named by name, and its
  // empty representation in a new context, registered with the model.
  ox::Reference<oxModelDefn::geometric_shape_representation> createProduct(const oxString::IString& path,
                                                                           const oxString::IString& name);
  // Takes the product of rep back out of the model.
  void removeProduct(const ox::Reference<oxModelDefn::shape_representation>& rep);
  ox::Reference<oxModelDefn::representation_context> createGeometricRepresentationContext(
      const ox::Reference<oxModelDefn::label>& name);

  // Places component in parent: parent gets the placement of the component's
  // 12 numbers (axes X, Y, Z, then the origin) and a mapped item of the
  // component's representation there; component gets its origin placement.
  // Axes that are not unit give the item a scale, a mirroring placement a
  // negative one. Null when either is no geometric shape representation.
  ox::Reference<oxModelDefn::mapped_item> processTransformation(
      const ox::Reference<oxModelDefn::shape_representation>& parent,
      const ox::Reference<oxModelDefn::shape_representation>& component, const double placement[12]);
  // The placement of m (location m9-m11, axis Z, reference direction X, as
  // given); the origin one for the identity, which leaves scale unchanged.
  static ox::Reference<oxModelDefn::axis2_placement_3d> createPlacement(const double m[12], double scale[3]);
  static ox::Reference<oxModelDefn::axis2_placement_3d> createDefaultPlacement();

  // Styled items of the collected colours and hidden items, once.
  void buildStyledItems();

  void setShapeRepresentation(const ox::Reference<oxModelDefn::geometric_shape_representation>& rep);
  void setPartDocument(CC5PartEntity* part);
  void setProduct(CC5Product* product);
  void setRootType(const oxString::CString& type);
  // Ends the import as failed, in this object and the process-wide importer.
  void abortImport();

  catiaV5InputOptions* options_ = nullptr;

 private:
  ox::Reference<oxModelDefn::presentation_style_assignment> processStyle(const double rgb[3]);
  ox::Reference<oxModelDefn::presentation_style_assignment> findSameStyle(const double rgb[3]) const;
  ox::Reference<oxModelDefn::presentation_style_assignment> createStyle(const double rgb[3]);
  ox::Reference<oxModelDefn::presentation_style_assignment> createDefaultStyle();
  static bool isSameColor(const ox::Reference<oxModelDefn::colour_rgb>& colour, const double rgb[3]);
  ox::Reference<oxModelDefn::presentation_style_assignment> appendStyle(
      const ox::Reference<oxModelDefn::label>& name, const double rgb[3], bool nameFillArea);
  void buildInvisibleStyledItems();

  static catia5Import* sm_importer;

  oxOS::AppOutput* output_;
  bool aborted_ = false;
  int32_t release_ = 0;
  int document_kind_ = -1;
  double model_tolerance_ = 0.001;
  ox::Reference<oxModelDefn::identifier> identifier_;
  ox::Reference<oxModelDefn::label> label_;
  oxString::CString root_type_;
  oxString::IString file_name_;
  ox::Reference<oxModelDefn::model> model_;
  ox::Reference<oxModelDefn::style_set> style_set_;
  ox::Reference<oxModelDefn::layer_set> layer_set_;
  ox::Reference<oxModelDefn::geometric_shape_representation> shape_representation_;
  CC5Product* product_ = nullptr;
  CC5PartEntity* part_document_ = nullptr;
  ox::RBTreeImpl<const void*, ox::Reference<oxModelDefn::entity>> processed_;
  ox::RBTreeImpl<int32_t, ox::Reference<oxModelDefn::entity>> processed_id_;
  ox::RBTreeImpl<oxString::IString, ox::Reference<oxModelDefn::shape_representation>> processed_parts_;
  // Files whose conversion has begun and not ended, by the file they name: a
  // product met again inside itself is not converted again.
  std::set<std::string> converting_;
  // Component files said to be missing or unreadable, so that each is said once.
  std::set<std::string> reported_files_;
  ox::RBTreeImpl<int32_t, ox::Reference<oxModelDefn::presentation_layer_assignment>> layers_;
  ox::vector<ox::Reference<oxModelDefn::presentation_style_assignment>> styles_;
  ox::vector<ox::Reference<oxModelDefn::colour_rgb>> colours_;
  bool styled_items_built_ = false;
  // The invisible styled items by item, kept in the order they were made so
  // that the written model does not depend on memory addresses.
  ox::RBTreeImpl<const oxModelDefn::representation_item*, size_t> styled_item_index_;
  ox::vector<ox::Reference<oxModelDefn::styled_item>> styled_items_;
  ox::vector<ox::Reference<oxModelDefn::representation_item>> invisible_items_;
};

// The placement of a record's frame: location origin, axis U x V, reference
// direction U. Conics and elementary surfaces are placed by their frames.
ox::Reference<oxModelDefn::axis2_placement_3d> createPlacementFromFrame(const double origin[3], const double u[3],
                                                                        const double v[3]);

}  // namespace oxTranslatorCATIA5
