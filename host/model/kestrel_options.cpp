/*
 * Offers command line arguments to named option sets, each of which passes the options its parser
 * recognises to its own handleOption. The manager owns the sets and chains them, so what one set
 * leaves over becomes the input of the next. Pointers it hands out are borrowed and end when their
 * set is replaced or unregistered.
 */
#include "host/model/kestrel_options.h"

#include <algorithm>

namespace oxModelDefn {

kestrel_options::kestrel_options(const oxString::CString& name)
    : name_(name), output_(&oxOS::AppOutput::getInstance()->getStream()) {}

kestrel_options::~kestrel_options() = default;

void kestrel_options::usage() {
  getOutput()("Options of %s:\n", name_.asChar());
  opt_.usage(getOutput());
}

oxUtil::Error kestrel_options::parse(const std::vector<std::string>& args, std::vector<std::string>& rest) {
  return opt_.parse(args, [this](int32_t id) { return handleOption(id); }, rest);
}

kestrel_option_manager* kestrel_option_manager::getInstance() {
  static kestrel_option_manager instance;
  return &instance;
}

kestrel_options* kestrel_option_manager::getOptions(const oxString::CString& name) const {
  for (const auto& set : sets_)
    if (set->getName() == name) return set.get();
  return nullptr;
}

void kestrel_option_manager::registerOptions(std::unique_ptr<kestrel_options> options) {
  if (!options) return;
  for (auto& set : sets_) {
    if (set->getName() == options->getName()) {
      // Destroys the old set but keeps its place in the parsing order.
      set = std::move(options);
      return;
    }
  }
  sets_.push_back(std::move(options));
}

void kestrel_option_manager::unregisterOptions(const oxString::CString& name) {
  sets_.erase(std::remove_if(sets_.begin(), sets_.end(),
                             [&](const std::unique_ptr<kestrel_options>& set) { return set->getName() == name; }),
              sets_.end());
}

std::vector<kestrel_options*> kestrel_option_manager::getAllOptions() const {
  std::vector<kestrel_options*> all;
  for (const auto& set : sets_) all.push_back(set.get());
  return all;
}

oxUtil::Error kestrel_option_manager::parse(const std::vector<std::string>& args, std::vector<std::string>& rest) {
  std::vector<std::string> remaining = args;
  // An option known to two sets goes to the one registered first. Handlers must not register or
  // unregister sets, since that would disturb this loop.
  for (const auto& set : sets_) {
    std::vector<std::string> left;
    oxUtil::Error error = set->parse(remaining, left);
    // rest is still untouched here, but handlers may already have run.
    if (error.isError()) return error;
    remaining.swap(left);
  }
  rest.insert(rest.end(), remaining.begin(), remaining.end());
  return oxUtil::Error();
}

}  // namespace oxModelDefn
