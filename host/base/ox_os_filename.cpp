/*
 * Splits a stored path into its parts by text search alone, without asking the file system. The
 * trunk and the suffix are both cut from baseName, so a dot in a folder name cannot pass for the
 * start of a suffix.
 */
#include "host/base/ox_os_filename.h"

namespace oxOS {

namespace {

// Position of the dot that starts the suffix of name, or npos.
size_t suffixDot(const std::string& name) {
  // The last dot decides: "a.tar.gz" gives trunk "a.tar" and suffix "gz", while "a." gives trunk
  // "a" and an empty suffix.
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return std::string::npos;
  return dot;
}

}  // namespace

oxString::IString Filename::baseName() const {
  const std::string& path = path_.asMultibyte();
  size_t slash = path.rfind('/');
  return oxString::IString(slash == std::string::npos ? path : path.substr(slash + 1));
}

oxString::IString Filename::baseTrunk() const {
  std::string name = baseName().asMultibyte();
  size_t dot = suffixDot(name);
  return oxString::IString(dot == std::string::npos ? name : name.substr(0, dot));
}

oxString::IString Filename::baseSuffix() const {
  std::string name = baseName().asMultibyte();
  size_t dot = suffixDot(name);
  return oxString::IString(dot == std::string::npos ? std::string() : name.substr(dot + 1));
}

oxString::IString Filename::dirName() const {
  const std::string& path = path_.asMultibyte();
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return oxString::IString(".");
  // For "/b", cutting in front of the slash would leave an empty text instead of the root.
  if (slash == 0) return oxString::IString("/");
  return oxString::IString(path.substr(0, slash));
}

}  // namespace oxOS
