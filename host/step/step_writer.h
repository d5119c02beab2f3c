#pragma once
// Collects the instances of one ISO 10303-21 file. Each neutral entity is
// written once, by the write function that the entity table gives for its
// kind, and stands for the instance number that function returns; instance
// numbers are the writer's own, counted from 1 in the order of creation.

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/base/ox_reference.h"
#include "host/model/entity.h"
#include "host/model/product.h"
#include "host/model/representation.h"
#include "host/step/step_args.h"
#include "host/step/step_write_error.h"

namespace cv5step {

struct StepHeader {
  std::string fileName;
  std::string timeStamp;  // ISO 8601; the current time when empty
  std::string author;
  std::string organization;
  std::string preprocessorVersion = "cv5 STEP writer";
  std::string originatingSystem;
  std::string authorization;
};

// e as messages name it: its kind, its name when it is an item with one, and
// the id its producer gave it.
std::string describeEntity(const oxModelDefn::entity& e);

class StepWriter {
 public:
  StepWriter();

  // The instance that stands for e, writing e first when it is new. A kind
  // without write function, or an entity that refers back to itself, throws.
  int64_t ref(const oxModelDefn::entity& e);
  template <class T>
  int64_t ref(const ox::Reference<T>& e) {
    if (!e) throw StepWriteError("a required entity is missing");
    return ref(static_cast<const oxModelDefn::entity&>(*e));
  }
  // Instances of each element of a list of entities, in order.
  template <class List>
  std::vector<int64_t> refs(const List& entities) {
    std::vector<int64_t> ids;
    for (const auto& e : entities) ids.push_back(ref(e));
    return ids;
  }

  // Writes e as ref does; when e or a part of it cannot be written, every
  // instance made on the way is taken back, e is left out of the file (its
  // later refs throw with the same reason) with a message naming it, and the
  // answer is 0. The rest of the file does not depend on what was left out.
  int64_t refOrLeaveOut(const oxModelDefn::entity& e);
  template <class T>
  int64_t refOrLeaveOut(const ox::Reference<T>& e) {
    return e ? refOrLeaveOut(static_cast<const oxModelDefn::entity&>(*e)) : 0;
  }
  // Runs write; when it throws StepWriteError, the instances made on the way
  // are taken back, what names the part left out in the message and the
  // answer is false.
  bool writeOrLeaveOut(const std::string& what, const std::function<void()>& write);
  // Records that what was left out, and why.
  void noteOmission(const std::string& what, const std::string& reason);
  // One line per item left out: what it was and why.
  const std::vector<std::string>& omissions() const { return omissions_; }

  // The product definition whose shape a representation is, for writing the
  // placement of one product's shape in another's as an assembly; null for
  // a representation of no product (the first product given holds).
  void setProductOf(const oxModelDefn::representation& shape, const oxModelDefn::product_definition& product);
  const oxModelDefn::product_definition* productOf(const oxModelDefn::representation& shape) const;
  // Numbers the uses of one product in another, from 1.
  int64_t nextUsageNumber() { return ++usages_; }

  // A new instance "NAME(args)".
  int64_t add(const char* type, const StepArgs& args);
  // A new complex instance; parts are the "NAME(args)" of its partial entities.
  int64_t addComplex(const std::vector<std::string>& parts);
  // One instance per key and file: make runs on first use of the key only.
  int64_t shared(const std::string& key, const std::function<int64_t()>& make);
  bool isShared(const std::string& key) const { return shared_.count(key) != 0; }

  // Whether e stands for an instance already; and making id the instance of
  // e before e is written (for a write function that writes e in another
  // form); binding an entity that was written throws.
  bool isWritten(const oxModelDefn::entity& e) const { return written_.count(&e) != 0; }
  void bind(const oxModelDefn::entity& e, int64_t id);

  // Keeps an entity alive until the file is written; for entities that a
  // write function makes on its own (defaults the model does not hold).
  void keep(const ox::Reference<oxModelDefn::entity>& e) { kept_.push_back(e); }

  void write(std::ostream& out, const StepHeader& header) const;
  size_t instanceCount() const { return lines_.size(); }

 private:
  int64_t store(std::string line);
  // Forgets every instance from number first on and what stood for them.
  void takeBack(int64_t first);

  std::vector<std::string> lines_;  // instance n is lines_[n - 1], without "#n="
  std::unordered_map<const oxModelDefn::entity*, int64_t> written_;
  std::map<std::string, int64_t> shared_;
  std::vector<ox::Reference<oxModelDefn::entity>> kept_;
  std::unordered_map<const oxModelDefn::entity*, std::string> left_out_;
  std::vector<std::string> omissions_;
  std::unordered_map<const oxModelDefn::representation*, const oxModelDefn::product_definition*> products_;
  int64_t usages_ = 0;
  static constexpr int64_t kInProgress = -1;
};

}  // namespace cv5step
