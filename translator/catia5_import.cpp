/*
 * Answers the option queries, holds the results of an import and remembers which items were
 * already converted. sm_importer is the shared instance: setters called on another importer write
 * their value there too, so the results can be read through getImporter. The tables of processed
 * items differ, as marking and finding work on the object itself while clearing works on
 * sm_importer.
 */
#include "translator/catia5_import.h"

#include "reader/entities/c5_entity.h"
#include "reader/util/null_id.h"
#include "translator/c5_options.h"

namespace oxTranslatorCATIA5 {

catia5Import* catia5Import::sm_importer = nullptr;

catia5Import::catia5Import() : output_(oxOS::AppOutput::getInstance()) {}

catia5Import::catia5Import(const catia5Import& other) = default;

catia5Import::~catia5Import() = default;

// Creates the importer at the first call; as long as sm_importer is set, later calls return that
// same object.
catia5Import* catia5Import::getImporter() {
  if (!sm_importer) sm_importer = new catia5Import();
  return sm_importer;
}

namespace {

// Null stands both for no importer and for an importer without an option set, so callers have a
// single case in which to use catiaV5InputDefaults.
const catiaV5InputOptions* importerOptions() {
  catia5Import* importer = catia5Import::findImporter();
  return importer ? importer->getOptions() : nullptr;
}

}  // namespace

// The option set is looked up at each call and nothing is remembered here, so a value changed in
// the set shows at the next query. The other queries work the same way.
bool catia5Import::wantSolids() {
  const catiaV5InputOptions* options = importerOptions();
  return options ? options->getWantSolids() : catiaV5InputDefaults::wantSolids;
}

bool catia5Import::wantSheets() {
  const catiaV5InputOptions* options = importerOptions();
  return options ? options->getWantSheets() : catiaV5InputDefaults::wantSheets;
}

bool catia5Import::wantCurves() {
  const catiaV5InputOptions* options = importerOptions();
  return options ? options->getWantCurves() : catiaV5InputDefaults::wantCurves;
}

bool catia5Import::wantPoints() {
  const catiaV5InputOptions* options = importerOptions();
  return options ? options->getWantPoints() : catiaV5InputDefaults::wantPoints;
}

bool catia5Import::wantInvisible() {
  const catiaV5InputOptions* options = importerOptions();
  return options ? options->getWantInvisible() : catiaV5InputDefaults::wantInvisible;
}

bool catia5Import::wantInfinite() {
  const catiaV5InputOptions* options = importerOptions();
  return options ? options->getWantInfinite() : catiaV5InputDefaults::wantInfinite;
}

bool catia5Import::wantUnstitch() {
  const catiaV5InputOptions* options = importerOptions();
  return options ? options->getWantUnstitch() : catiaV5InputDefaults::wantUnstitch;
}

float catia5Import::fitTolerance() {
  const catiaV5InputOptions* options = importerOptions();
  return options ? options->getFitTolerance() : catiaV5InputDefaults::fitTolerance;
}

// The file name is not looked at. Going through setRootType makes the text reach sm_importer as
// well.
void catia5Import::setRootTypeInfo(const oxOS::Filename&) { setRootType(oxString::CString("Unknown")); }

// After abortImport the model stays in model_ but is no longer handed out, so callers see an
// aborted import as a null model.
ox::Reference<oxModelDefn::model> catia5Import::getModel() const {
  return aborted_ ? ox::Reference<oxModelDefn::model>() : model_;
}

ox::Reference<oxModelDefn::shape_representation> catia5Import::getShapeRepresentation() const {
  return aborted_ ? ox::Reference<oxModelDefn::shape_representation>() : shape_representation_;
}

// sm_importer may be null or may be this very object; only a different importer needs the second
// assignment. The setters below follow the same pattern.
void catia5Import::setShapeRepresentation(const ox::Reference<oxModelDefn::geometric_shape_representation>& rep) {
  shape_representation_ = rep;
  if (sm_importer && sm_importer != this) sm_importer->shape_representation_ = rep;
}

void catia5Import::setPartDocument(CC5PartEntity* part) {
  part_document_ = part;
  if (sm_importer && sm_importer != this) sm_importer->part_document_ = part;
}

void catia5Import::setProduct(CC5Product* product) {
  product_ = product;
  if (sm_importer && sm_importer != this) sm_importer->product_ = product;
}

void catia5Import::setRootType(const oxString::CString& type) {
  root_type_ = type;
  if (sm_importer && sm_importer != this) sm_importer->root_type_ = type;
}

// Only sets the flag, on both objects, so that getModel and getShapeRepresentation give null on
// either; running work has to notice it by itself.
void catia5Import::abortImport() {
  aborted_ = true;
  if (sm_importer && sm_importer != this) sm_importer->aborted_ = true;
}

// Marking a key again replaces the item stored before.
void catia5Import::markProcessed(const void* key, const ox::Reference<oxModelDefn::entity>& item) {
  if (!key || !item) return;
  *processed_.getValuePtr(key) = item;
}

// Entities are keyed by address, so an entry must not outlive its entity: another one created at
// the same address would be given the old item.
void catia5Import::markProcessed(CC5Entity* entity, const ox::Reference<oxModelDefn::entity>& item) {
  if (!entity || !item) return;
  *processed_.getValuePtr(entity) = item;
  // An entity without a positive id is still remembered, but its item gets no step id from here.
  if (entity->getId() > 0) item->setStepID(entity->getId());
}

// This table is separate from the one keyed by address: getProcessedItem finds what was stored
// here, not what markProcessed stored.
void catia5Import::markProcessedID(int32_t id, const ox::Reference<oxModelDefn::entity>& item) {
  // The reader's missing id names no record: items stored under it would be
  // handed to every later entity whose id is missing too.
  if (id == 0 || id == kNullId || !item) return;
  *processed_id_.getValuePtr(id) = item;
  item->setStepID(id);
}

ox::Reference<oxModelDefn::entity> catia5Import::getProcessedItem(int32_t id) const {
  const ox::Reference<oxModelDefn::entity>* found = processed_id_.findNode(id);
  return found ? *found : ox::Reference<oxModelDefn::entity>();
}

// An item of another kind under the same id gives null as well, so null does not prove that the id
// is still unprocessed.
ox::Reference<oxModelDefn::edge> catia5Import::getProcessedEdge(int32_t id) const {
  return getProcessedItem(id).dynamicCast<oxModelDefn::edge>();
}

ox::Reference<oxModelDefn::vertex> catia5Import::getProcessedVertex(int32_t id) const {
  return getProcessedItem(id).dynamicCast<oxModelDefn::vertex>();
}

// The path is used as it comes, with no normalising here, so storing and finding must spell it
// alike.
void catia5Import::markPartProcessed(const oxString::IString& path,
                                     const ox::Reference<oxModelDefn::shape_representation>& rep) {
  if (path.isEmpty() || !rep) return;
  *processed_parts_.getValuePtr(path) = rep;
}

ox::Reference<oxModelDefn::shape_representation> catia5Import::findProcessedPart(const oxString::IString& path) const {
  const ox::Reference<oxModelDefn::shape_representation>* found = processed_parts_.findNode(path);
  return found ? *found : ox::Reference<oxModelDefn::shape_representation>();
}

// Clears the table of sm_importer, whichever importer did the marking, and does nothing when there
// is none. Each of the three tables has its own function, and clearing one leaves the other two
// filled.
void catia5Import::clearProcessed() {
  if (sm_importer) sm_importer->processed_.clear();
}

void catia5Import::clearProcessedID() {
  if (sm_importer) sm_importer->processed_id_.clear();
}

void catia5Import::clearProcessedPart() {
  if (sm_importer) sm_importer->processed_parts_.clear();
}

}  // namespace oxTranslatorCATIA5
