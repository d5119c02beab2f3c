/*
 * Keeps a table of options and matches command-line words against it. An option's id is its index
 * in that table, which grows but is never reordered, so ids stay valid. parse handles one option
 * at a time through shared state: it fills current_args_, calls the handler, which reads the value
 * with getOptionArg, and then clears the list.
 */
#include "host/base/ox_os_getopt.h"

namespace oxOS {

int32_t GetOpt::addOption(const oxString::CString& name, const oxString::CString& type) {
  // A repeated name keeps the type of its first registration; the new type is ignored.
  int32_t existing = findOption(name.str());
  if (existing >= 0) return existing;
  options_.push_back(Option{name, type, oxString::IString(), false});
  return static_cast<int32_t>(options_.size() - 1);
}

void GetOpt::markOptionDeprecated(int32_t id) {
  if (id >= 0 && static_cast<size_t>(id) < options_.size()) options_[id].deprecated = true;
}

void GetOpt::addOptionUsage(int32_t id, const oxString::IString& help) {
  if (id >= 0 && static_cast<size_t>(id) < options_.size()) options_[id].help = help;
}

int32_t GetOpt::findOption(const std::string& name) const {
  for (size_t i = 0; i < options_.size(); ++i)
    if (options_[i].name.str() == name) return static_cast<int32_t>(i);
  return -1;
}

size_t GetOpt::argumentCount(const oxString::CString& type) {
  // The comparison is case-sensitive, and any type text other than "none" means one argument.
  return type.equal(oxString::CString("none")) ? 0 : 1;
}

oxUtil::Error GetOpt::parse(const std::vector<std::string>& args, const Handler& handler,
                            std::vector<std::string>& rest) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    int32_t id = -1;
    // A lone "-" is too short to name an option and goes to rest.
    if (arg.size() > 1 && arg[0] == '-') {
      size_t dashes = (arg.size() > 2 && arg[1] == '-') ? 2 : 1;
      id = findOption(arg.substr(dashes));
    }
    if (id < 0) {
      rest.push_back(arg);
      continue;
    }
    size_t wanted = argumentCount(options_[id].type);
    // i is below args.size(), so the subtraction cannot wrap. The next word is taken as the value
    // even when it starts with a dash.
    if (args.size() - i - 1 < wanted) {
      return oxUtil::Error(1, "option " + arg + " needs " + std::to_string(wanted) + " argument");
    }
    current_args_.clear();
    for (size_t k = 0; k < wanted; ++k) current_args_.emplace_back(args[i + 1 + k]);
    // Steps over the value, which would otherwise be examined as a word of its own.
    i += wanted;
    handler(id);
    current_args_.clear();
  }
  return oxUtil::Error();
}

const oxString::IString& GetOpt::getOptionArg(size_t i) const {
  static const oxString::IString kNone;
  return i < current_args_.size() ? current_args_[i] : kNone;
}

void GetOpt::usage(AppOutputStream& out) const {
  for (const Option& option : options_) {
    if (argumentCount(option.type) == 0)
      out("  -%s", option.name.asChar());
    else
      out("  -%s <%s>", option.name.asChar(), option.type.asChar());
    out("%s\n", option.deprecated ? " (deprecated)" : "");
    if (!option.help.isEmpty()) out("      %s\n", option.help.asMultibyte().c_str());
  }
}

}  // namespace oxOS
