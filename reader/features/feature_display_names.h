#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CC5Feature;

// The names a CATIA user sees in the feature tree ("PartBody", "Body.2",
// "Geometrical Set.1", "Join.3", or the user's alias), for features of the
// open part's "CATPrtCont" section. The operations that take an object id
// answer null (or 0 entries) while a reader error other than 2009 is recorded
// and for an id without feature.

// A new[]'ed display name (the caller deletes it), or null. solid is true when
// a solid group asks.
char* getFeatureDisplayName(int32_t objectId, bool solid);

// The owner test of the naming searches: which feature names the candidate
// parent of the feature being named; null for none.
const CC5Feature* findNamingOwner(const CC5Feature* candidate, const CC5Feature& named);

// The body or geometrical set that owns the feature; null when none.
const CC5Feature* findOwningTool(int32_t objectId);

// The display names and ids of the chain of owners, innermost first, at most
// 100; answers their number (0 without owner).
int getOwnerNamePath(int32_t objectId, std::vector<std::string>& names, std::vector<int32_t>& ids);

// The first "MMAlias" name, else name "." instance number.
std::string getAliasOrNumberedName(const CC5Feature& feature);
