#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reader/features/feature_catalogs.h"
#include "tests/support/feature_section_writer.h"

// Features and objects of a part's feature tree for fixtures: the part with
// its member list and main tool, bodies, boolean operations and a location
// object.
namespace cv5test {

constexpr int kLinkValueType = 23;

// The part feature ("Part1", id 2) with its "_FtrList" and "MainTool".
SectionFeature partFeature(const std::vector<int32_t>& members, int32_t mainTool);
// A body (or another mechanical tool type) with its "_FtrList".
SectionFeature bodyFeature(const std::string& name, int32_t id, const std::vector<int32_t>& members,
                           int type = kTypeHybridBody);
// A boolean operation ("Add") that brings in the operand body.
SectionFeature addOperation(int32_t id, int32_t operand);
// A "BrpLocation" data object whose body names the features 13, 12 and 11
// and the object 21; withCodes gives it a code list.
SectionObject locationObject(int32_t id, bool withCodes);
// A "BrpLocation" data object of those location codes and child objects,
// whose body names the three parents (the features 13, 12 and 11 by default).
SectionObject locationObject(int32_t id, const std::vector<int32_t>& codes, const std::vector<int32_t>& children,
                             const std::vector<int32_t>& parents = {13, 12, 11});

}  // namespace cv5test
