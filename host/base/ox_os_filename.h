#pragma once
// A file path with its parts. Paths are kept as given ('/' separated); the
// name parts are taken from the last component.

#include "host/base/ox_string.h"

namespace oxOS {

class Filename {
 public:
  Filename() = default;
  Filename(const oxString::IString& path) : path_(path) {}
  Filename(const char* path) : path_(path) {}
  Filename(const std::string& path) : path_(path) {}

  const oxString::IString& getName() const { return path_; }
  bool isEmpty() const { return path_.isEmpty(); }

  // The last component ("b.CATPart" of "/a/b.CATPart").
  oxString::IString baseName() const;
  // The last component without its suffix ("b").
  oxString::IString baseTrunk() const;
  // The suffix of the last component without the dot ("CATPart"); empty when
  // it has none. A leading dot starts a name, not a suffix (".profile").
  oxString::IString baseSuffix() const;
  // The folder part, "." when the path has none ("/a" of "/a/b.CATPart").
  oxString::IString dirName() const;

 private:
  oxString::IString path_;
};

}  // namespace oxOS
