/*
 * Redirects the shared application output stream into a string, so captures that overlap must be
 * destroyed in reverse order of creation.
 */
#include "tests/support/output_capture.h"

namespace cv5test {

OutputCapture::OutputCapture(int level) {
  oxOS::AppOutputStream& stream = oxOS::AppOutput::getInstance()->getStream();
  previous_level_ = stream.getLevel();
  stream.setLevel(level);
  // The sink captures this, so the object must not move.
  previous_ = stream.setSink([this](int, const std::string& text) { text_ += text; });
}

OutputCapture::~OutputCapture() {
  oxOS::AppOutputStream& stream = oxOS::AppOutput::getInstance()->getStream();
  stream.setSink(previous_);
  stream.setLevel(previous_level_);
}

}  // namespace cv5test
