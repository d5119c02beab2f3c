/*
 * Keeps the file's instances as text lines and maps entity addresses to instance numbers. ref
 * writes an entity on first request; its write function calls ref for the parts, so parts usually
 * get lower numbers than what uses them. refOrLeaveOut and writeOrLeaveOut act as checkpoints
 * around that recursion: on a StepWriteError they cut the lines back to where they began and
 * forget every number given since. write prints the header and the lines once everything is
 * collected.
 */
#include "host/step/step_writer.h"

#include <cxxabi.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <typeinfo>

#include "host/step/step_entity_table.h"
#include "host/step/step_text.h"

namespace cv5step {

namespace {

// UTC, to the second and without a zone suffix.
std::string currentTimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  return text;
}

// The model's name of the kind of e, without namespace.
std::string kindOf(const oxModelDefn::entity& e) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence std::free as deleter. If it fails, the raw
  // typeid name is used instead.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string kind = status == 0 && demangled ? demangled.get() : typeid(e).name();
  // "oxModelDefn::circle" becomes "circle"; a name without "::" stays whole.
  size_t colon = kind.rfind("::");
  return colon == std::string::npos ? kind : kind.substr(colon + 2);
}

}  // namespace

std::string describeEntity(const oxModelDefn::entity& e) {
  std::string text = kindOf(e);
  if (const auto* item = dynamic_cast<const oxModelDefn::representation_item*>(&e)) {
    std::string name = textOf(item->getName());
    if (!name.empty()) text += " \"" + name + "\"";
  }
  if (e.getStepID() != 0) text += " (id " + std::to_string(e.getStepID()) + ")";
  return text;
}

StepWriter::StepWriter() = default;

int64_t StepWriter::ref(const oxModelDefn::entity& e) {
  // An entity left out before fails again at once with its first reason, so it is not tried a
  // second time.
  auto left = left_out_.find(&e);
  if (left != left_out_.end()) throw StepWriteError(left->second);
  auto found = written_.find(&e);
  if (found != written_.end()) {
    // The mark means that the write function of e is still on the call stack. Its number is not
    // known yet, so no reference to it can be given.
    if (found->second == kInProgress) throw StepWriteError("an entity refers to itself through its parts");
    return found->second;
  }
  StepWriteFunction write = findStepWriteFunction(e);
  if (!write) throw StepWriteError("no STEP mapping for entity kind " + kindOf(e));
  written_[&e] = kInProgress;
  int64_t id;
  try {
    id = write(*this, e);
  } catch (...) {
    // A mark left behind would make the next ref of e report a cycle that does not exist.
    written_.erase(&e);
    throw;
  }
  // Several entities may stand for one number: writeReparametrisedCurve, for one, returns the
  // number of another curve.
  written_[&e] = id;
  return id;
}

int64_t StepWriter::refOrLeaveOut(const oxModelDefn::entity& e) {
  auto found = written_.find(&e);
  if (found != written_.end()) {
    if (found->second != kInProgress) return found->second;
    // e is being written further up: only this use of it is left out.
    noteOmission(describeEntity(e), "an entity refers to itself through its parts");
    return 0;
  }
  int64_t id = 0;
  std::string reason;
  // The number the next instance will get: with 10 lines stored, first is 11.
  int64_t first = static_cast<int64_t>(lines_.size()) + 1;
  try {
    id = ref(e);
  } catch (const StepWriteError& error) {
    // Parts that were written completely during the attempt go as well; a later ref to one of them
    // writes it anew.
    takeBack(first);
    reason = error.what();
  }
  if (id != 0) return id;
  // emplace succeeds only the first time, so repeated requests for the same entity add no second
  // message.
  if (left_out_.emplace(&e, reason).second) noteOmission(describeEntity(e), reason);
  return 0;
}

bool StepWriter::writeOrLeaveOut(const std::string& what, const std::function<void()>& write) {
  int64_t first = static_cast<int64_t>(lines_.size()) + 1;
  try {
    write();
    return true;
  } catch (const StepWriteError& error) {
    takeBack(first);
    noteOmission(what, error.what());
    return false;
  }
}

void StepWriter::noteOmission(const std::string& what, const std::string& reason) {
  omissions_.push_back("left out " + what + ": " + reason);
}

void StepWriter::takeBack(int64_t first) {
  // Instance n is at index n - 1, so first = 11 keeps the 10 lines before it.
  lines_.resize(static_cast<size_t>(first - 1));
  // Entities still being written hold kInProgress, which is -1 and so below any first: those
  // further up the call stack keep their mark.
  for (auto it = written_.begin(); it != written_.end();) {
    it = it->second >= first ? written_.erase(it) : std::next(it);
  }
  for (auto it = shared_.begin(); it != shared_.end();) it = it->second >= first ? shared_.erase(it) : std::next(it);
}

void StepWriter::setProductOf(const oxModelDefn::representation& shape, const oxModelDefn::product_definition& product) {
  // emplace does not overwrite, which is what makes the first product hold.
  products_.emplace(&shape, &product);
}

const oxModelDefn::product_definition* StepWriter::productOf(const oxModelDefn::representation& shape) const {
  auto found = products_.find(&shape);
  return found == products_.end() ? nullptr : found->second;
}

void StepWriter::bind(const oxModelDefn::entity& e, int64_t id) {
  // An entity in progress is in the map too, so binding it throws just like binding a finished
  // one.
  if (!written_.emplace(&e, id).second) throw StepWriteError("an entity is bound to a second instance");
}

int64_t StepWriter::store(std::string line) {
  lines_.push_back(std::move(line));
  return static_cast<int64_t>(lines_.size());
}

int64_t StepWriter::add(const char* type, const StepArgs& args) {
  return store(std::string(type) + "(" + args.str() + ")");
}

// Parts are joined in the order given: "A()" and "B()" make "( A() B() )". Callers must pass them
// alphabetically by name, as ISO 10303-21 asks for complex instances.
int64_t StepWriter::addComplex(const std::vector<std::string>& parts) {
  std::string line = "(";
  for (const std::string& part : parts) line += " " + part;
  return store(line + " )");
}

int64_t StepWriter::shared(const std::string& key, const std::function<int64_t()>& make) {
  auto found = shared_.find(key);
  if (found != shared_.end()) return found->second;
  // make may create instances and call shared itself. The key is stored only after it returns, so
  // a throw leaves the key free for another attempt.
  int64_t id = make();
  shared_[key] = id;
  return id;
}

void StepWriter::write(std::ostream& out, const StepHeader& header) const {
  // FILE_NAME takes author and organization as lists, so the single string X is written as ('X').
  const auto list = [](const std::string& value) { return "(" + stepString(value) + ")"; };
  out << "ISO-10303-21;\nHEADER;\n";
  out << "FILE_DESCRIPTION((" << stepString("CATIA V5 model translated by cv5") << "),'2;1');\n";
  out << "FILE_NAME(" << stepString(header.fileName) << ","
      << stepString(header.timeStamp.empty() ? currentTimeStamp() : header.timeStamp) << ","
      << list(header.author) << "," << list(header.organization) << ","
      << stepString(header.preprocessorVersion) << "," << stepString(header.originatingSystem) << ","
      << stepString(header.authorization) << ");\n";
  out << "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\nENDSEC;\nDATA;\n";
  // Printing i + 1 matches the numbers that store handed out, on which the references inside the
  // lines rely.
  for (size_t i = 0; i < lines_.size(); ++i) out << "#" << (i + 1) << "=" << lines_[i] << ";\n";
  out << "ENDSEC;\nEND-ISO-10303-21;\n";
}

}  // namespace cv5step
