#include "host/step/step_writer.h"

#include <ctime>
#include <typeinfo>

#include "host/step/step_entity_table.h"

namespace cv5step {

namespace {

std::string currentTimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  return text;
}

}  // namespace

StepWriter::StepWriter() = default;

int64_t StepWriter::ref(const oxModelDefn::entity& e) {
  auto found = written_.find(&e);
  if (found != written_.end()) {
    if (found->second == kInProgress) throw StepWriteError("an entity refers to itself through its parts");
    return found->second;
  }
  StepWriteFunction write = findStepWriteFunction(e);
  if (!write) throw StepWriteError(std::string("no STEP mapping for entity kind ") + typeid(e).name());
  written_[&e] = kInProgress;
  int64_t id = write(*this, e);
  written_[&e] = id;
  return id;
}

void StepWriter::bind(const oxModelDefn::entity& e, int64_t id) {
  if (!written_.emplace(&e, id).second) throw StepWriteError("an entity is bound to a second instance");
}

int64_t StepWriter::store(std::string line) {
  lines_.push_back(std::move(line));
  return static_cast<int64_t>(lines_.size());
}

int64_t StepWriter::add(const char* type, const StepArgs& args) {
  return store(std::string(type) + "(" + args.str() + ")");
}

int64_t StepWriter::addComplex(const std::vector<std::string>& parts) {
  std::string line = "(";
  for (const std::string& part : parts) line += " " + part;
  return store(line + " )");
}

int64_t StepWriter::shared(const std::string& key, const std::function<int64_t()>& make) {
  auto found = shared_.find(key);
  if (found != shared_.end()) return found->second;
  int64_t id = make();
  shared_[key] = id;
  return id;
}

void StepWriter::write(std::ostream& out, const StepHeader& header) const {
  const auto list = [](const std::string& value) { return "(" + stepString(value) + ")"; };
  out << "ISO-10303-21;\nHEADER;\n";
  out << "FILE_DESCRIPTION((" << stepString("CATIA V5 model translated by cv5") << "),'2;1');\n";
  out << "FILE_NAME(" << stepString(header.fileName) << ","
      << stepString(header.timeStamp.empty() ? currentTimeStamp() : header.timeStamp) << ","
      << list(header.author) << "," << list(header.organization) << ","
      << stepString(header.preprocessorVersion) << "," << stepString(header.originatingSystem) << ","
      << stepString(header.authorization) << ");\n";
  out << "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\nENDSEC;\nDATA;\n";
  for (size_t i = 0; i < lines_.size(); ++i) out << "#" << (i + 1) << "=" << lines_[i] << ";\n";
  out << "ENDSEC;\nEND-ISO-10303-21;\n";
}

}  // namespace cv5step
