/*
 * Runs one importer and turns any exception into a null result, with a message that tells an
 * exception from a plain failure.
 */
#include "translator/cv5_import_entry.h"

#include "host/base/ox_os_output.h"
#include "translator/cv5_catia_v5_import.h"

ox::Reference<oxModelDefn::model> importCatiaV5File(const oxOS::Filename& file) {
  ox::Reference<oxModelDefn::model> result;
  bool exceptionSeen = false;
  try {
    oxTranslatorCATIA5::cv5CatiaV5Import importer;
    importer.importCatiaV5File(file);
    // Taken while the importer still exists; the reference then outlives it.
    result = importer.getModel();
  } catch (...) {
    result.reset();
    exceptionSeen = true;
  }
  if (!result) {
    oxOS::AppOutputStream& out = oxOS::AppOutput::getInstance()->getStream();
    out(exceptionSeen ? "Import CATIA V5 file finished abnormally.\n" : "Import CATIA V5 file failed.\n");
  }
  return result;
}
