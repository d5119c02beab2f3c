// The import steps of the driver: checks and identification of the file, the
// empty model, the conversion of the file (cached by path) and the clean-up.

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "host/base/ox_os_file.h"
#include "reader/entities/c5_export_entity.h"
#include "reader/entities/c5_pending_services.h"
#include "reader/product/c5_product.h"
#include "reader/product/c5_product_node.h"
#include "reader/storage/document_identification.h"
#include "reader/storage/reader_state.h"
#include "translator/adapters/c5k_entity_creator.h"
#include "translator/catia5_import.h"

namespace oxTranslatorCATIA5 {

namespace {

// Paths the reading library takes: at most 511 characters.
constexpr size_t kMaxPathLength = 511;

// What identification tells of a file.
enum IdentifiedKind { kIdentifiedCannotOpen = -2, kIdentifiedInvalid = -1, kIdentifiedPart = 0,
                      kIdentifiedProduct = 1, kIdentifiedCgr = 2 };

// Installs the translator's creator for the life of one conversion; the one
// installed before is put back, also when the conversion ends by an exception.
class InstalledCreator {
 public:
  InstalledCreator() : previous_(setExportEntityCreator(&creator_)) {}
  ~InstalledCreator() { setExportEntityCreator(previous_); }
  InstalledCreator(const InstalledCreator&) = delete;
  InstalledCreator& operator=(const InstalledCreator&) = delete;

 private:
  C5K_EntityCreator creator_;
  CC5ExportEntityCreator* previous_;
};

// The file a path names, however it is spelt ("a/../b" or "b"), so that a
// product reached again by another spelling of its path is still known.
std::string convertingKey(const oxString::IString& path) {
  std::error_code error;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path.asMultibyte(), error);
  return error ? path.asMultibyte() : canonical.string();
}

}  // namespace

bool catia5Import::isBeingConverted(const oxString::IString& path) const {
  return converting_.count(convertingKey(path)) != 0;
}

void catia5Import::initialize(const oxOS::Filename& file) {
  file_name_ = file.getName();
  if (file_name_.isEmpty()) {
    output()("File name empty\n");
    aborted_ = true;
    return;
  }
  const char* path = file_name_.asMultibyte().c_str();
  oxOS::FileStatus status;
  oxUtil::Error error = oxOS::File::query(file, status);
  if (error.isError() || !status.isReadableFile() || file_name_.asMultibyte().size() > kMaxPathLength) {
    output()("Cannot read file: %s\n", path);
    aborted_ = true;
    return;
  }
  clearProcessed();
  clearProcessedID();
  clearProcessedPart();

  int release = 0;
  int suffixCheck = 0;
  int kind = identifyCatiaFile(path, &release, &suffixCheck);
  release_ = release;
  document_kind_ = kind;
  bool refused = true;
  if (kind == kIdentifiedInvalid) {
    output()("Invalid CATIA V5 file.\n");
  } else if (kind == kIdentifiedCannotOpen) {
    // refused without a message of its own
  } else if (kind == kIdentifiedProduct && release < 6 && isDrawingDocument(path)) {
    // A drawing has no release mark of a part or a product, and its suffix
    // names neither: one line says what it is instead.
    output()("File is a CATIA V5 drawing: drawings are not converted.\n");
    aborted_ = true;
    return;
  } else if (release == -1) {
    output()("CATIA V5 file is of unknown release.\n");
  } else if (release == -2 || release < 6) {
    output()("CATIA V5 files of release less than 6 are not supported.\n");
  } else if (kind == kIdentifiedPart) {
    output()("CATIA V5 Part file is of Release %d\n", release);
    refused = false;
  } else if (kind == kIdentifiedProduct) {
    output()("CATIA V5 Product file is of Release %d\n", release);
    refused = false;
  } else if (kind == kIdentifiedCgr) {
    output()("File is of type CGR.\n");
  } else {
    refused = false;
  }
  if (suffixCheck == -1) output()("Warning: CATIA V5 file type and contents mismatch.\n");
  if (refused) {
    aborted_ = true;
    return;
  }

  oxString::IString trunk = file.baseTrunk();
  if (trunk.isAscii()) identifier_ = new oxModelDefn::identifier(trunk);
  label_ = new oxModelDefn::label(trunk);
  if (sm_importer && sm_importer != this) {
    sm_importer->identifier_ = identifier_;
    sm_importer->label_ = label_;
  }
  setRootTypeInfo(file);
}

void catia5Import::createKestrelModel(const char*) {
  model_ = new oxModelDefn::model();
  ox::Reference<oxModelDefn::model_definition> definition = new oxModelDefn::model_definition(model_);
  ox::Reference<oxModelDefn::model_presentation> presentation = new oxModelDefn::model_presentation();
  definition->addPresentation(presentation);
  layer_set_ = new oxModelDefn::layer_set();
  presentation->setLayerSet(layer_set_);
  style_set_ = new oxModelDefn::style_set();
  presentation->setStyleSet(style_set_);

  catia5Import* importer = getImporter();
  if (!importer || importer == this) return;
  importer->aborted_ = aborted_;
  importer->release_ = release_;
  importer->document_kind_ = document_kind_;
  importer->model_ = model_;
  importer->style_set_ = style_set_;
  importer->layer_set_ = layer_set_;
  importer->identifier_ = identifier_;
  importer->label_ = label_;
  importer->root_type_ = root_type_;
  importer->options_ = options_;
  importer->processed_ = processed_;
  importer->processed_id_ = processed_id_;
  importer->processed_parts_ = processed_parts_;
}

void catia5Import::convertCatiaV5File(const oxOS::Filename& file) {
  InstalledCreator creator;
  setCgrReading(1);
  enableFeatureReading();
  setExportFilterMode(1);
  // A document that gives nothing to write ends the import as failed: its
  // reason has been reported, and an empty model would pass for a conversion.
  if (!processCatiaV5Component(file)) abortImport();
}

ox::Reference<oxModelDefn::shape_representation> catia5Import::processCatiaV5Component(const oxOS::Filename& file) {
  const oxString::IString& key = file.getName();
  ox::Reference<oxModelDefn::shape_representation> rep = findProcessedPart(key);
  if (rep) return rep;
  // A file met again while it is being converted is a product that is its
  // own ancestor: converting it again would never end.
  if (isBeingConverted(key)) return nullptr;
  const std::string file_key = convertingKey(key);
  converting_.insert(file_key);
  struct Converted {
    catia5Import* importer;
    const std::string& key;
    ~Converted() { importer->converting_.erase(key); }
  } converted{this, file_key};
  rep = processComponentFile(key);
  if (rep) markPartProcessed(key, rep);
  clearProcessedID();
  clearProcessed();
  return rep;
}

ox::Reference<oxModelDefn::shape_representation> catia5Import::processComponentFile(const oxString::IString& path) {
  // The document's content decides how it is read; its suffix may not match.
  int release = 0;
  int suffixCheck = 0;
  const char* text = path.asMultibyte().c_str();
  int kind = path == file_name_ ? document_kind_ : identifyCatiaFile(text, &release, &suffixCheck);
  if (kind == kIdentifiedPart) {
    output()("Processing CATIA V5 Part file %s\n", text);
    return processCATPart(path);
  }
  if (kind == kIdentifiedProduct) {
    output()("Processing CATIA V5 Product file %s\n", text);
    return processCATProduct(path);
  }
  return nullptr;
}

ox::Reference<oxModelDefn::shape_representation> catia5Import::processCATPart(const oxString::IString& path) {
  ox::Reference<oxModelDefn::shape_representation> rep = processV5Product(path, kIdentifiedPart);
  if (!rep) output()("Could not process CATPart file %s\n", path.asMultibyte().c_str());
  return rep;
}

ox::Reference<oxModelDefn::shape_representation> catia5Import::processCATProduct(const oxString::IString& path) {
  const char* text = path.asMultibyte().c_str();
  std::unique_ptr<CC5Product> product(new CC5Product(text));
  // This product is the importer's until its components are done; a product
  // converted inside another one gives the outer one back.
  struct Restore {
    catia5Import* importer;
    CC5Product* product;
    ~Restore() { importer->setProduct(product); }
  } restore{this, product_};
  setProduct(product.get());

  ox::Reference<oxModelDefn::shape_representation> rep;
  if (product->isOpen()) rep = processV5Product(path, kIdentifiedProduct);
  // The tree holds no component for these: they are said here, before the
  // components that are there.
  for (const CC5UnreadDocument& unread : product->getUnreadSubProducts()) reportUnreadFile(unread);
  // A product that places nothing is no conversion: its reasons have been
  // reported, and an empty assembly would pass for a converted one.
  if (rep && processCATProductComponents(path, rep, product.get()) == 0) {
    removeProduct(rep);
    rep = nullptr;
  }
  if (!rep) {
    output()("Could not process CATProduct file %s\n", text);
    return nullptr;
  }
  // Its components made other representations current; the product's own is
  // the one converted last, as a part's is.
  setShapeRepresentation(rep.dynamicCast<oxModelDefn::geometric_shape_representation>());
  return rep;
}

int catia5Import::processCATProductComponents(const oxString::IString& path,
                                              const ox::Reference<oxModelDefn::shape_representation>& rep,
                                              CC5Product* product) {
  if (!rep || !product) return 0;
  int placed = 0;
  const int count = product->getChildCount();
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<CC5Product> child(product->getChild(i));
    if (!child) {
      output()("Could not get component %d\n", i + 1);
      continue;
    }
    const char* childPath = child->getFileName() ? child->getFileName() : "";
    const int kind = child->getKind();
    const char* failure =
        kind == kProductKindProduct ? "Conversion of Product file %s failed\n" : "Conversion of Part file %s failed\n";
    // A missing file is said by its path, also for a sub-product, which has
    // no part number to be named by; so is a product met inside itself, which
    // the product reader leaves unread and unnamed. A component defined inside
    // the document names an object, not a file.
    const bool internal = kind == kProductKindInternal;
    if (!child->isFileFound() || (!internal && isBeingConverted(oxString::IString(childPath)))) {
      if (!child->isFileFound()) reportMissingFile(*child);
      output()(failure, childPath);
      continue;
    }
    const oxString::IString name = getEntityName(child.get());
    if (name.isEmpty()) {
      output()("Component %d has no name!\n", i + 1);
      continue;
    }
    ox::Reference<oxModelDefn::shape_representation> childRep;
    if (internal) {
      // Left out without a line of its own: its children's lines say why.
      childRep = processInternalProduct(path, child.get());
      if (!childRep) continue;
    } else {
      childRep = processCatiaV5Component(oxOS::Filename(oxString::IString(childPath)));
      if (!childRep) {
        output()(failure, childPath);
        continue;
      }
      output()(kind == kProductKindProduct ? "Processed successfully Product file %s\n"
                                           : "Processed successfully Part file %s\n",
               childPath);
    }
    double placement[12];
    child->getTransformation(placement);
    ox::Reference<oxModelDefn::mapped_item> item = processTransformation(rep, childRep, placement);
    if (!item) continue;
    item->setName(new oxModelDefn::label(name));
    ++placed;
  }
  return placed;
}

ox::Reference<oxModelDefn::shape_representation> catia5Import::processInternalProduct(const oxString::IString& path,
                                                                                      CC5Product* component) {
  const char* name = component->getFileName();
  ox::Reference<oxModelDefn::shape_representation> rep =
      createProduct(path, oxString::IString(name && *name ? name : "Product"));
  if (processCATProductComponents(path, rep, component) > 0) return rep;
  removeProduct(rep);
  return nullptr;
}

void catia5Import::reportMissingFile(const CC5Product& component) {
  const std::string path = component.getFileName() ? component.getFileName() : "";
  if (!reported_files_.insert(path).second) return;
  const std::vector<std::string>& places = component.getFileLookupPlaces();
  std::string where = places.empty() ? path : places.front();
  for (size_t i = 1; i < places.size(); ++i) where += ", then at " + places[i];
  output()(component.getKind() == kProductKindProduct ? "Product file %s was not found; looked for at %s\n"
                                                        : "Part file %s was not found; looked for at %s\n",
           path.c_str(), where.c_str());
}

void catia5Import::reportUnreadFile(const CC5UnreadDocument& document) {
  if (!reported_files_.insert(document.fileName).second) return;
  if (document.reason == kUnreadSectionTooOld)
    output()("Product file %s could not be read: its product section is of version %d, too old to read\n",
             document.fileName.c_str(), document.sectionVersion);
  else
    output()("Product file %s could not be read: its product section failed to load\n", document.fileName.c_str());
}

oxString::IString catia5Import::getEntityName(const CC5Product* component) {
  if (!component) return oxString::IString();
  const char* name =
      component->getKind() == kProductKindProduct ? component->getPartNumber() : component->getInstanceName();
  return oxString::IString(name ? name : "");
}

void catia5Import::finalize() {
  clearProcessed();
  clearProcessedID();
  clearProcessedPart();
  delete sm_importer;
  sm_importer = nullptr;
}

}  // namespace oxTranslatorCATIA5
