#pragma once
// Builds the attribute list of one ISO 10303-21 instance, value by value, in
// the notation of the exchange structure: strings quoted and escaped,
// references "#n", reals always with a decimal point, enumerations ".X.".

#include <cstdint>
#include <string>
#include <vector>

namespace cv5step {

// ISO 10303-21 string literal (with its quotes) of UTF-8 text; characters
// outside printable ASCII are written in the \X2\ (or \X4\) notation.
std::string stepString(const std::string& utf8);
// Shortest text that reads back as exactly value; NaN and infinities cannot
// be written and throw StepWriteError.
std::string stepReal(double value);

class StepArgs {
 public:
  StepArgs& text(const std::string& utf8) { return raw(stepString(utf8)); }
  StepArgs& ref(int64_t instance) { return raw("#" + std::to_string(instance)); }
  StepArgs& refs(const std::vector<int64_t>& instances);
  StepArgs& real(double value) { return raw(stepReal(value)); }
  StepArgs& reals(const std::vector<double>& values);
  StepArgs& integers(const std::vector<int64_t>& values);
  StepArgs& integer(int64_t value) { return raw(std::to_string(value)); }
  StepArgs& enumeration(const char* name) { return raw(std::string(".") + name + "."); }
  StepArgs& boolean(bool value) { return raw(value ? ".T." : ".F."); }
  StepArgs& unset() { return raw("$"); }
  StepArgs& derived() { return raw("*"); }
  // A value written as given: a typed value such as LENGTH_MEASURE(0.001).
  StepArgs& raw(const std::string& value);

  const std::string& str() const { return text_; }

 private:
  std::string text_;
  bool empty_ = true;
};

}  // namespace cv5step
