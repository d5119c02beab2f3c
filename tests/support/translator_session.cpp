/*
 * Gives a test a running importer with a model and a shape representation for adapters to fill,
 * finalized again on destruction.
 */
#include "tests/support/translator_session.h"

namespace cv5test {

TranslatorSession::TranslatorSession() {
  createKestrelModel("CATIA_V5");
  rep = new oxModelDefn::geometric_shape_representation(nullptr, nullptr);
  setShapeRepresentation(rep);
}

TranslatorSession::~TranslatorSession() { finalize(); }

}  // namespace cv5test
