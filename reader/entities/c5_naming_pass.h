#pragma once

#include <cstdint>

class CC5MFBrpManager;
class CC5PartEntity;

// The naming pass of a part document: it completes the B-rep naming manager
// with the part's solid bodies, the items' features, the link passes, one
// name matcher per owner tag and the labels of every feature tree. The
// steps, in the order the pass runs them:
//
// Every body of every solid group goes to the manager's body list (the
// solids are deleted, so the bodies lose their parent); the owner tags of
// the bodies of shown groups go to its tag list.
void collectSolidBodies(CC5MFBrpManager& manager, CC5PartEntity& part);
// Each item's feature gets a node in the tree of its body.
void attachItemObjectsToTree(CC5MFBrpManager& manager);
// Each item takes the feature and "ResultIN" of its node; then the link passes.
void bindItemsToFeatureNodes(CC5MFBrpManager& manager);
// One matcher per owner tag that has an item with an object; every body goes
// to the matcher of its owner tag.
void createNameMatchers(CC5MFBrpManager& manager);
void bindMatcherBodies(CC5MFBrpManager& manager);
// Every feature tree of the part not yet resolved; the trees of second
// operands first.
void resolveFeatureNodeNames(CC5MFBrpManager& manager);

// Release 10 or later with tessellated colour data whose first body has
// vertices: those colours stand, and the pass does not run.
bool isNamingPassSkipped();
// The whole pass, unless skipped or without manager.
void linkMFBrpRecords(CC5PartEntity* part);

// The colour the records of the owner tag's matcher give the cell; false
// with found untouched when the owner tag has no matcher.
bool getCellColor(const CC5MFBrpManager& manager, int32_t cellTag, int32_t ownerTag, int rgb[3], int& found);
// The same through the open part's manager: the face colour of the naming
// records under the body of the tag.
void getMFBrpLinkFlag(int32_t faceTag, int32_t bodyTag, int rgb[3], int* found);
