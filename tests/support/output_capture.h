#pragma once
// Collects what is written to the application output stream while it lives,
// and puts the previous sink and level back afterwards.

#include <string>

#include "host/base/ox_os_output.h"

namespace cv5test {

class OutputCapture {
 public:
  explicit OutputCapture(int level = 0);
  ~OutputCapture();
  OutputCapture(const OutputCapture&) = delete;
  OutputCapture& operator=(const OutputCapture&) = delete;

  const std::string& text() const { return text_; }
  void clear() { text_.clear(); }

 private:
  std::string text_;
  oxOS::AppOutputStream::Sink previous_;
  int previous_level_;
};

}  // namespace cv5test
