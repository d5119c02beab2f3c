/*
 * Converts one file with a C5K_EntityCreator installed as the export entity creator, then puts the
 * previous creator back and returns the model. The steps follow a fixed order: initialize comes
 * first, and getModel before finalize.
 */
#include "tests/support/import_with_faces.h"

#include "reader/entities/c5_export_entity.h"
#include "reader/storage/reader_state.h"
#include "translator/adapters/c5k_entity_creator.h"
#include "translator/cv5_catia_v5_import.h"

namespace cv5test {

namespace {

class ImportWithFaces : public oxTranslatorCATIA5::cv5CatiaV5Import {
 public:
  ox::Reference<oxModelDefn::model> run(const oxOS::Filename& file) {
    initialize(file);
    ox::Reference<oxModelDefn::model> model;
    if (!isAborted()) {
      CC5ExportEntityCreator* previous = setExportEntityCreator(&creator_);
      try {
        createKestrelModel("CATIA_V5");
        setCgrReading(1);
        enableFeatureReading();
        setExportFilterMode(1);
        if (!processCatiaV5Component(file)) abortImport();
        buildStyledItems();
      } catch (...) {
        // Swallowing the exception turns it into an aborted import, so the previous creator is
        // still restored and finalize still runs.
        abortImport();
      }
      setExportEntityCreator(previous);
      model = getModel();
    }
    finalize();
    return model;
  }

 private:
  oxTranslatorCATIA5::C5K_EntityCreator creator_;
};

}  // namespace

ox::Reference<oxModelDefn::model> importWithFaces(const oxOS::Filename& file) { return ImportWithFaces().run(file); }

}  // namespace cv5test
