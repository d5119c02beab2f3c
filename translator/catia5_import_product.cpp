// The product of one converted file: definition, representation context and
// shape representation; for a part, the walk that fills the representation.

#include <memory>

#include "reader/entities/c5_part_entity.h"
#include "reader/storage/reader_state.h"
#include "translator/catia5_import.h"

namespace oxTranslatorCATIA5 {

namespace {

// Deletes the part document (and with it the reader's state of the file)
// however the conversion ends, and forgets it in the importer.
struct PartDocumentDeleter {
  void operator()(CC5PartEntity* part) const { delete part; }
};

}  // namespace

ox::Reference<oxModelDefn::shape_representation> catia5Import::processV5Product(const oxString::IString& path,
                                                                                int documentKind) {
  const std::string& text = path.asMultibyte();
  if (text.empty()) return nullptr;

  std::unique_ptr<CC5PartEntity, PartDocumentDeleter> part;
  if (documentKind == 0) {
    part.reset(openPartDocument(text.c_str(), nullptr));
    // A part whose container file cannot be read is not converted: an empty
    // product would pass for a converted part.
    if (!part || getReaderError() == kReaderErrorContainerFile) return nullptr;
  }

  // The file converted first keeps the importer's label; every other file's
  // product is named by its own base name.
  oxString::IString name = path == file_name_ ? (label_ ? label_->getText() : oxString::IString())
                                              : oxOS::Filename(path).baseTrunk();
  ox::Reference<oxModelDefn::geometric_shape_representation> rep =
      createProduct(path, name.isEmpty() ? oxString::IString("Product") : name);

  if (part) {
    output()("Converting CATIA %s Part file:\n", part->getReleaseName());
    setPartDocument(part.get());
    struct Forget {
      catia5Import* importer;
      ~Forget() { importer->setPartDocument(nullptr); }
    } forget{this};
    if (part->exportEntity() == 1) markProcessed(static_cast<CC5Entity*>(part.get()), rep);
    // The part converts with its empty shape (a product places it all the
    // same), but a user must not take that shape for the part's geometry.
    if (rep->getItems().isEmpty())
      output()("Warning: nothing shown in Part file %s was converted; its shape is empty.\n", text.c_str());
  }
  return rep;
}

ox::Reference<oxModelDefn::geometric_shape_representation> catia5Import::createProduct(const oxString::IString& path,
                                                                                      const oxString::IString& name) {
  ox::Reference<oxModelDefn::label> productLabel = new oxModelDefn::label(name);
  ox::Reference<oxModelDefn::label> fileLabel = new oxModelDefn::label(path);
  ox::Reference<oxModelDefn::identifier> translator =
      new oxModelDefn::identifier(oxString::IString("Velkor PlyBridge CATIA V5 import translator"));
  ox::Reference<oxModelDefn::identifier> version;
  if (const char* library = getLibraryVersion()) {
    version = new oxModelDefn::identifier(
        oxString::IString(oxString::formatText("Library version: %s. File release version: %d", library, release_)));
  }
  ox::Reference<oxModelDefn::product_origin_file> origin =
      new oxModelDefn::product_origin_file(fileLabel, translator, version);
  ox::Reference<oxModelDefn::product_definition> definition =
      new oxModelDefn::product_definition(origin, productLabel);
  ox::Reference<oxModelDefn::representation_context> context = createGeometricRepresentationContext(productLabel);
  ox::Reference<oxModelDefn::geometric_shape_representation> rep =
      new oxModelDefn::geometric_shape_representation(productLabel, context);
  setShapeRepresentation(rep);
  if (model_ && model_->getDefinition()) {
    model_->getDefinition()->addProductShape(new oxModelDefn::shape_definition_representation(definition, rep));
  }
  return rep;
}

void catia5Import::removeProduct(const ox::Reference<oxModelDefn::shape_representation>& rep) {
  if (rep && model_ && model_->getDefinition()) model_->getDefinition()->removeProductShape(rep.get());
}

ox::Reference<oxModelDefn::representation_context> catia5Import::createGeometricRepresentationContext(
    const ox::Reference<oxModelDefn::label>& name) {
  ox::Reference<oxModelDefn::identifier> id =
      new oxModelDefn::identifier(name ? name->getText() : oxString::IString());
  ox::Reference<oxModelDefn::text> type = new oxModelDefn::text(oxString::IString(root_type_));
  ox::Reference<oxModelDefn::geometric_representation_context> context =
      new oxModelDefn::geometric_representation_context(id, type, 3);
  oxModelDefn::tolerance_table& table = context->getToleranceTable();
  table.setLengthUnit(new oxModelDefn::length_si_unit(oxModelDefn::si_prefix::milli));
  model_tolerance_ = 0.001;
  if (sm_importer && sm_importer != this) sm_importer->model_tolerance_ = model_tolerance_;
  table.setFitTolerance(model_tolerance_);
  table.setPlaneAngleUnit(oxModelDefn::plane_angle_unit::radian);
  table.setRationalCurvesAllowed(true);
  table.setPeriodicCurvesAllowed(true);
  table.setRationalSurfacesAllowed(true);
  table.setPeriodicSurfacesAllowed(true);
  return context;
}

}  // namespace oxTranslatorCATIA5
