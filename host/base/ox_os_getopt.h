#pragma once
// Command-line style option parsing. Options are registered with a name and
// a value type and are written "-name value" (or "--name value"); "bool",
// "int", "float" and "string" options take one argument, options of type
// "none" take none. Each option found is handed to a handler with its id;
// while the handler runs, getOptionArg gives the option's argument.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/base/ox_os_output.h"
#include "host/base/ox_string.h"
#include "host/base/ox_util_error.h"

namespace oxOS {

class GetOpt {
 public:
  using Handler = std::function<int(int32_t id)>;

  // Returns the new option's id; registering a name twice returns the id it has.
  int32_t addOption(const oxString::CString& name, const oxString::CString& type);
  void markOptionDeprecated(int32_t id);
  void addOptionUsage(int32_t id, const oxString::IString& help);

  // Walks args: each known option (with its argument) goes to handler, every
  // other argument is appended to rest in order. An option that lacks its
  // argument is an error; parsing stops there.
  oxUtil::Error parse(const std::vector<std::string>& args, const Handler& handler,
                      std::vector<std::string>& rest);

  // Argument i of the option being handled; empty when there is none.
  const oxString::IString& getOptionArg(size_t i) const;
  size_t getOptionArgCount() const { return current_args_.size(); }

  // Id of the option called name, or -1.
  int32_t findOption(const std::string& name) const;

  // One entry per option: "  -name <type>", "(deprecated)" where marked, then
  // its help text on the next line.
  void usage(AppOutputStream& out) const;

 private:
  struct Option {
    oxString::CString name;
    oxString::CString type;
    oxString::IString help;
    bool deprecated = false;
  };

  static size_t argumentCount(const oxString::CString& type);

  std::vector<Option> options_;
  std::vector<oxString::IString> current_args_;
};

}  // namespace oxOS
