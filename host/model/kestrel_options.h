#pragma once
// Option sets of the host's translators and the manager that holds them.
// A set has a name, an option parser on which it registers its options, and
// the output stream on which it reports; the host constructs the sets,
// registers them with the manager, and translators look them up by name.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/base/ox_os_getopt.h"
#include "host/base/ox_os_output.h"
#include "host/base/ox_string.h"
#include "host/base/ox_util_error.h"

namespace oxModelDefn {

class kestrel_options {
 public:
  explicit kestrel_options(const oxString::CString& name);
  virtual ~kestrel_options();

  // Called by the parser for each option of this set found in the arguments.
  virtual int handleOption(int32_t id) = 0;
  // Prints the options of this set with their help texts.
  virtual void usage();

  // Hands the options of this set found in args to handleOption; every other
  // argument goes to rest, in order.
  oxUtil::Error parse(const std::vector<std::string>& args, std::vector<std::string>& rest);

  const oxString::CString& getName() const { return name_; }
  oxOS::GetOpt& getOpt() { return opt_; }
  const oxOS::GetOpt& getOpt() const { return opt_; }
  oxOS::AppOutputStream& getOutput() { return *output_; }

 private:
  oxString::CString name_;
  oxOS::GetOpt opt_;
  oxOS::AppOutputStream* output_;
};

class kestrel_option_manager {
 public:
  // The process-wide manager, made on first use.
  static kestrel_option_manager* getInstance();

  // The set registered under name, or null.
  kestrel_options* getOptions(const oxString::CString& name) const;
  // Takes the set; a set registered before under the same name is replaced.
  void registerOptions(std::unique_ptr<kestrel_options> options);
  void unregisterOptions(const oxString::CString& name);
  // The registered sets in the order they were registered.
  std::vector<kestrel_options*> getAllOptions() const;

  // Lets every registered set take its options from args, in turn; what no
  // set takes is left in rest.
  oxUtil::Error parse(const std::vector<std::string>& args, std::vector<std::string>& rest);

 private:
  std::vector<std::unique_ptr<kestrel_options>> sets_;
};

}  // namespace oxModelDefn
