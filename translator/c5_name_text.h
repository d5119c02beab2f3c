#pragma once

#include <string>

namespace oxTranslatorCATIA5 {

// A name of the reading library as UTF-8 text for the neutral model. The
// tagged object stream folds the characters U+0080 to U+00FF into single
// bytes, so a CATIA name such as "K\xF6rper1" is no UTF-8: a name that is valid
// UTF-8 stays as it is, any other has each byte taken as a Latin-1 character.
std::string nameAsUtf8(const char* name);

}  // namespace oxTranslatorCATIA5
