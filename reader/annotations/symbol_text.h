#pragma once

#include <string>

// Splits the RTF reader's pairs (a character, then its symbol-font flag) into
// the text of the characters and, when flags is given, the text of the flags.
std::string splitSymbolText(const std::string& pairs, std::string* flags = nullptr);
