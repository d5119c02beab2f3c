#pragma once

#include <cstdint>
#include <vector>

#include "reader/util/c5_object.h"

class CC5Feature;
class CC5MFBrpItem;
class CC5MFBrpRecord;

// The visual properties of one B-rep cell (a face, an edge, a point) of the
// open part: the CATMFBRP item of the cell, the naming record of a sub-cell,
// the feature that produced the cell, and the colour of the "Label" feature
// whose support locations equal the record's location codes. Faces, edges and
// points of a release that carries no tessellated colours take their colours
// from here.
class CC5CellVisu : public CC5Object {
public:
    // Looks the cell up in the process-wide B-rep naming manager (without one,
    // nothing is found). A sub-cell tag of 0 asks only for the item; otherwise
    // the sub-cell's record and the label colour are searched too.
    CC5CellVisu(int32_t cellTag, int32_t subCellTag);

    // rgb = (243, 254, 177), then the producing feature's colour of the kind:
    // 0 "VPPoint", 1 "VPLine", 2 "VPMesh"; other kinds keep the default.
    void getColorByKind(int rgb[3], int kind) const;
    // The label colour found at construction; (-1, -1, -1) when none.
    void getLabelColor(int rgb[3]) const;

    CC5MFBrpItem* getItem() const { return item_; }
    CC5MFBrpRecord* getRecord() const { return record_; }
    CC5Feature* getFeature() const { return feature_; }
    const std::vector<int32_t>& getSupportCodes() const { return supportCodes_; }
    const std::vector<int32_t>& getRecordCodes() const { return recordCodes_; }

private:
    void findLabelColor();

    CC5MFBrpItem* item_ = nullptr;
    CC5MFBrpRecord* record_ = nullptr;
    CC5Feature* feature_ = nullptr;
    std::vector<int32_t> supportCodes_;  // of the last support location examined
    std::vector<int32_t> recordCodes_;
    int labelColor_[3] = {-1, -1, -1};
};

// The entities' flat forms. The colour of the kind (0 points, 1 lines, 2
// meshes) of the cell with the tag, default (243, 254, 177); 1 when the cell's
// item names a feature of the part section.
int getCellVisuColor(int32_t tag, int rgb[3], int kind);
// The label colour of the face's cell (its tag) under the owner with the tag;
// (-1, -1, -1) when none is found.
void getCellLabelColor(int32_t ownerTag, int32_t faceTag, int rgb[3]);
