/*
 * Supplies the import options and runs the conversion steps in their fixed order. The option set
 * is looked up once, in the constructor, and the getters read it anew on each call, falling back
 * to catiaV5InputDefaults when the pointer is null. An exception during model creation, conversion
 * or styling turns into an aborted import and a message, while one from initialize or finalize
 * reaches the caller.
 */
#include "translator/cv5_catia_v5_import.h"

#include "host/model/kestrel_options.h"
#include "translator/c5_options.h"
#include "translator/c5_root_type.h"

namespace oxTranslatorCATIA5 {

cv5CatiaV5Import::cv5CatiaV5Import() {
  oxModelDefn::kestrel_options* set =
      oxModelDefn::kestrel_option_manager::getInstance()->getOptions(oxString::CString(kCatiaV5InputName));
  // Gives null both when no set is found and when the set has another type; the getters rely on
  // that null to choose the defaults.
  options_ = dynamic_cast<catiaV5InputOptions*>(set);
}

cv5CatiaV5Import::~cv5CatiaV5Import() = default;

bool cv5CatiaV5Import::wantSolids() {
  return options_ ? options_->getWantSolids() : catiaV5InputDefaults::wantSolids;
}

bool cv5CatiaV5Import::wantSheets() {
  return options_ ? options_->getWantSheets() : catiaV5InputDefaults::wantSheets;
}

bool cv5CatiaV5Import::wantCurves() {
  return options_ ? options_->getWantCurves() : catiaV5InputDefaults::wantCurves;
}

bool cv5CatiaV5Import::wantPoints() {
  return options_ ? options_->getWantPoints() : catiaV5InputDefaults::wantPoints;
}

bool cv5CatiaV5Import::wantInvisible() {
  return options_ ? options_->getWantInvisible() : catiaV5InputDefaults::wantInvisible;
}

bool cv5CatiaV5Import::wantInfinite() {
  return options_ ? options_->getWantInfinite() : catiaV5InputDefaults::wantInfinite;
}

bool cv5CatiaV5Import::wantUnstitch() {
  return options_ ? options_->getWantUnstitch() : catiaV5InputDefaults::wantUnstitch;
}

float cv5CatiaV5Import::fitTolerance() {
  return options_ ? options_->getFitTolerance() : catiaV5InputDefaults::fitTolerance;
}

void cv5CatiaV5Import::setRootTypeInfo(const oxOS::Filename& file) { setRootType(rootTypeFromSuffix(file)); }

void cv5CatiaV5Import::importCatiaV5File(const oxOS::Filename& file) {
  oxOS::AppOutputStream& out = output();
  out("\nCATIA V5 import options:\n");
  out("\twantPoints     = %s\n", oxOS::AppOutputStream::aBool(wantPoints()));
  out("\twantCurves     = %s\n", oxOS::AppOutputStream::aBool(wantCurves()));
  out("\twantUnstitch   = %s\n", oxOS::AppOutputStream::aBool(wantUnstitch()));
  out("\twantInvisible  = %s\n", oxOS::AppOutputStream::aBool(wantInvisible()));
  out("\n");

  initialize(file);
  // An import aborted by initialize ends here, without a model and without finalize.
  if (isAborted()) return;
  try {
    // Has to precede the conversion: createProduct silently leaves a product out of the model when
    // there is none.
    createKestrelModel("CATIA_V5");
    convertCatiaV5File(file);
    buildStyledItems();
  } catch (...) {
    // The exception stops here, so finalize still runs after a failed conversion.
    abortImport();
    out("Failed to convert %s.\n", file.getName().asMultibyte().c_str());
  }
  finalize();
}

}  // namespace oxTranslatorCATIA5
