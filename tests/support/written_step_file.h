#pragma once
// A neutral model written as STEP text, split into its instances, for tests
// of the writer that look at single instances.

#include <map>
#include <string>
#include <vector>

#include "host/model/model.h"
#include "host/step/step_writer.h"

namespace cv5test {

// The DATA section of a written file, one entry per instance.
struct WrittenFile {
  std::string text;
  std::map<int, std::string> instances;
  std::vector<std::string> omissions;  // what the writer left out, and why

  explicit WrittenFile(const oxModelDefn::model& m, cv5step::StepHeader header = {});
  // Instances whose text starts with prefix.
  std::vector<std::string> starting(const std::string& prefix) const;
  // The one instance that starts with prefix (a test failure when not one).
  std::string only(const std::string& prefix) const;
  // The instance that a reference "#n" names; empty when none.
  const std::string& at(const std::string& reference) const;
};

// The references ("#n") in an instance's text, in order.
std::vector<std::string> referencesIn(const std::string& instance);

}  // namespace cv5test
