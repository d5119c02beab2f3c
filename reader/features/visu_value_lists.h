#pragma once

#include <cstdint>

#include "reader/util/ptr_vector.h"

class CC5VisuValue;

// The visual values that features and data objects read in their extensions
// and keep in stream order.
using CC5VisuValueList = CUtTPtrVector<CC5VisuValue*>;

// Whether extensions of a stream of this version start with values that are
// names only: features from version 146, data objects from 147, except in
// the versions that write none.
bool hasNameOnlyVisuValues(int version, bool dataObject);

// The name-only values at the cursor of the process-wide tagged stream: a
// name, a count m and, when m is not 0, a value, then m - 1 further names each
// followed by a value. The names are appended; count is reduced by m.
void readNameOnlyVisuValues(CC5VisuValueList& values, int32_t& count);

// count whole values (a name and a tagged value each), appended.
void readCountedVisuValues(CC5VisuValueList& values, int32_t count);

// The first value of that name; null when none.
const CC5VisuValue* findNamedVisuValue(const CC5VisuValueList& values, const char* name);
// Whether a value of that name exists; a list of 11 or more values answers false.
bool hasNamedVisuValue(const CC5VisuValueList& values, const char* name);

// The show state that a "VPGlobal" value gives: 1 (shown) without one, else by
// byte 1 of its data b: b % 16 up to 8 shown, else b % 8 odd hidden (0), else -1.
int showStateOfVisuValues(const CC5VisuValueList& values);
