/*
 * Converts one file with setCgrReading(0) and takes the model only when processCatiaV5Component
 * reports success; otherwise the result is null. After processing, finalize runs in both cases,
 * once any model has been fetched.
 */
#include "tests/support/import_without_colour_records.h"

#include "host/base/ox_os_filename.h"
#include "reader/storage/reader_state.h"
#include "translator/adapters/c5k_entity_creator.h"
#include "translator/cv5_catia_v5_import.h"

namespace cv5test {

namespace {

class WithoutColourRecords : public oxTranslatorCATIA5::cv5CatiaV5Import {
 public:
  ox::Reference<oxModelDefn::model> convert(const std::string& path) {
    const oxOS::Filename file(path.c_str());
    initialize(file);
    if (isAborted()) return nullptr;
    createKestrelModel("CATIA_V5");
    oxTranslatorCATIA5::C5K_EntityCreator creator;
    CC5ExportEntityCreator* previous = setExportEntityCreator(&creator);
    setCgrReading(0);
    enableFeatureReading();
    setExportFilterMode(1);
    const bool converted = static_cast<bool>(processCatiaV5Component(file));
    // The installed creator is a local object, so the previous one must be back in place before
    // this function returns and destroys it.
    setExportEntityCreator(previous);
    ox::Reference<oxModelDefn::model> model;
    if (converted) {
      buildStyledItems();
      model = getModel();
    }
    finalize();
    return model;
  }
};

}  // namespace

ox::Reference<oxModelDefn::model> importWithoutColourRecords(const std::string& path) {
  return WithoutColourRecords().convert(path);
}

}  // namespace cv5test
