#pragma once
// Thrown when a model cannot be expressed as a STEP file (an entity kind
// without a mapping, a value STEP cannot carry, a cycle of references).

#include <stdexcept>
#include <string>

namespace cv5step {

class StepWriteError : public std::runtime_error {
 public:
  explicit StepWriteError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace cv5step
