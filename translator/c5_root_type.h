#pragma once
// The root type text of a converted file, told by its suffix: "CATIA V5
// Part", "CATIA V5 Product", or "unknown" for any other (or a non-ASCII)
// suffix. Letter case of the suffix does not matter.

#include "host/base/ox_os_filename.h"
#include "host/base/ox_string.h"

namespace oxTranslatorCATIA5 {

inline oxString::CString rootTypeFromSuffix(const oxOS::Filename& file) {
  oxString::IString suffix = file.baseSuffix();
  if (!suffix.isAscii()) return oxString::CString("unknown");
  suffix.toLowerCase();
  if (suffix.equal(oxString::IString("catproduct"))) return oxString::CString("CATIA V5 Product");
  if (suffix.equal(oxString::IString("catpart"))) return oxString::CString("CATIA V5 Part");
  return oxString::CString("unknown");
}

}  // namespace oxTranslatorCATIA5
