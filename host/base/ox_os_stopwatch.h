#pragma once
// Wall-clock timing of one step.

#include <chrono>

namespace oxOS {

class StopWatch {
 public:
  void start() { started_ = std::chrono::steady_clock::now(); }
  // Seconds since start.
  double stop() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  }

 private:
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace oxOS
