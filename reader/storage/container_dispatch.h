#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Hands one container's bytes to the reader of its section, chosen by the
// container's exact name, when the entry's conditions hold; any other name, or a
// condition not met, does nothing. The bytes stay the caller's. Returns 0.
int dispatchContainer(const char* name, const uint8_t* bytes, int32_t size);

// The names of the containers handed over since the last clear, in order,
// whether or not their reader exists yet.
const std::vector<std::string>& getHandedOverContainers();
void clearHandedOverContainers();
