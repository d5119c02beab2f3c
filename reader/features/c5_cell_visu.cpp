#include "reader/features/c5_cell_visu.h"

#include "reader/features/c5_attribute.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/c5_mfbrp_manager.h"
#include "reader/features/c5_mfbrp_records.h"
#include "reader/features/c5_visu_value.h"
#include "reader/features/feature_sections.h"

namespace {

CC5Feature* partFeature(int32_t id)
{
    const CC5FeatureContainer* part = getPartContainer();
    return part ? part->findObjectById(id) : nullptr;
}

// Only a colour-tagged value holds a colour: a layer-tagged line value or a
// short integer value would otherwise give colours made of missing bytes.
bool takeColor(const CC5Feature& feature, const char* name, int rgb[3])
{
    const CC5VisuValue* value = feature.findVisuValue(name);
    if (!value || value->getLength() == 0 || value->hasColorTag() != 0)
        return false;
    value->getColor(rgb);
    return true;
}

}  // namespace

CC5CellVisu::CC5CellVisu(int32_t cellTag, int32_t subCellTag)
{
    const CC5MFBrpManager* manager = getMFBrpManager();
    if (!manager)
        return;
    // The first item in section order: the manager's index keeps the last one
    // of a repeated tag.
    for (int i = 0; i < manager->getItemCount() && !item_; ++i) {
        CC5MFBrpItem* item = manager->getItem(i);
        if (item && item->getCellTag() == cellTag)
            item_ = item;
    }
    if (!item_ || subCellTag == 0)
        return;
    for (int i = 0; i < item_->getLinkedRecordCount() && !record_; ++i) {
        CC5MFBrpRecord* record = item_->getLinkedRecord(i);
        if (record && record->getFirstPairId() == subCellTag)
            record_ = record;
    }
    if (record_)
        for (int i = 0; i < record_->getLocationCodeCount(); ++i)
            recordCodes_.push_back(record_->getLocationCode(i));
    feature_ = partFeature(item_->getObjectId());
    if (feature_)
        findLabelColor();
}

// The members of the producing feature's "_FtrList" are asked in order for
// their "Label" feature; the first whose support location has the record's
// codes gives its mesh colour. A missing member, support or location ends the
// search, as does a support location that is itself a composite.
void CC5CellVisu::findLabelColor()
{
    const CC5Attribute* members = feature_->findAttribute("_FtrList");
    if (!members)
        return;
    const CC5FeatureContainer* part = getPartContainer();
    for (int i = 0; i < members->getIntCount(); ++i) {
        const CC5Feature* member = part->findObjectById(members->getInt(i));
        if (!member)
            return;
        const CC5Feature* label = member->getLinkedFeature("Label", 0);
        if (!label)
            continue;
        const CC5Attribute* support = label->findAttribute("_Support");
        if (!support)
            return;
        int32_t supportId;
        support->getFirstInt(supportId);
        const CC5DataObject* location = part->findDataObjectById(supportId);
        if (!location || location->getChildCount() != 0)
            return;
        supportCodes_.clear();
        for (int k = 0; k < location->getLocationCodeCount(); ++k)
            supportCodes_.push_back(location->getLocationCode(k));
        if (supportCodes_ == recordCodes_) {
            takeColor(*member, "VPMesh", labelColor_);
            return;
        }
    }
}

void CC5CellVisu::getColorByKind(int rgb[3], int kind) const
{
    rgb[0] = 243;
    rgb[1] = 254;
    rgb[2] = 177;
    static const char* const kNames[] = {"VPPoint", "VPLine", "VPMesh"};
    if (!item_ || kind < 0 || kind > 2)
        return;
    // Looked up now: without a sub-cell the constructor stops at the item.
    const CC5Feature* feature = partFeature(item_->getObjectId());
    if (feature)
        takeColor(*feature, kNames[kind], rgb);
}

void CC5CellVisu::getLabelColor(int rgb[3]) const
{
    rgb[0] = labelColor_[0];
    rgb[1] = labelColor_[1];
    rgb[2] = labelColor_[2];
}

int getCellVisuColor(int32_t tag, int rgb[3], int kind)
{
    const CC5CellVisu visu(tag, 0);
    visu.getColorByKind(rgb, kind);
    return visu.getItem() && partFeature(visu.getItem()->getObjectId()) ? 1 : 0;
}

void getCellLabelColor(int32_t ownerTag, int32_t faceTag, int rgb[3])
{
    CC5CellVisu(ownerTag, faceTag).getLabelColor(rgb);
}
