/*
 * Writes a model to a string, cuts that text into instances keyed by number, and answers prefix
 * and reference lookups from the resulting map.
 */
#include "tests/support/written_step_file.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "host/step/step_model_writer.h"

namespace cv5test {

WrittenFile::WrittenFile(const oxModelDefn::model& m, cv5step::StepHeader header) {
  std::ostringstream out;
  omissions = cv5step::writeModelAsStep(m, out, header);
  text = out.str();
  // Only a line that is an instance as a whole matches: `#12=A(1);` gives key 12 and the text
  // `A(1)`. Header lines and section marks fall through.
  std::regex line("^#([0-9]+)=(.*);$");
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    std::smatch match;
    if (std::regex_match(l, match, line)) instances[std::stoi(match[1])] = match[2];
  }
}

std::vector<std::string> WrittenFile::starting(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const auto& entry : instances)
    if (entry.second.rfind(prefix, 0) == 0) found.push_back(entry.second);
  return found;
}

std::string WrittenFile::only(const std::string& prefix) const {
  std::vector<std::string> found = starting(prefix);
  // A wrong count records a failure without ending the test, so the first match or an empty string
  // is still returned.
  EXPECT_EQ(found.size(), 1u) << prefix;
  return found.empty() ? std::string() : found[0];
}

const std::string& WrittenFile::at(const std::string& reference) const {
  // Static because a reference to it is returned and must outlive the call.
  static const std::string kNone;
  auto it = instances.find(std::stoi(reference.substr(1)));
  return it == instances.end() ? kNone : it->second;
}

std::vector<std::string> referencesIn(const std::string& instance) {
  std::vector<std::string> refs;
  std::regex ref("#[0-9]+");
  for (auto it = std::sregex_iterator(instance.begin(), instance.end(), ref); it != std::sregex_iterator(); ++it)
    refs.push_back(it->str());
  return refs;
}

}  // namespace cv5test
