// Feeds arbitrary bytes to the reader of the B-rep naming section: the
// header, the items, the naming records and the index pass, then the lookups
// and the object list of every item's cell, both link passes, and the face
// colours and adjacency walks of a name matcher per item over faces made of
// its records' cells. Nothing may read outside the bytes, allocate beyond
// them, or hang.
#include <cstdint>
#include <memory>
#include <vector>

#include "reader/entities/c5_body_adjacency.h"
#include "reader/entities/c5_name_comparisons.h"
#include "reader/entities/c5_name_matcher.h"
#include "reader/features/c5_mfbrp_manager.h"
#include "reader/storage/reader_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int32_t length = static_cast<int32_t>(size > 0x7FFFFFFF ? 0x7FFFFFFF : size);
    createMFBrpManager();
    readMFBrpSection(data, length, 0);
    CC5MFBrpManager& manager = *getMFBrpManager();
    for (int i = 0; i < manager.getItemCount(); ++i) {
        const CC5MFBrpItem* item = manager.getItem(i);
        const int32_t tag = item->getCellTag();
        getObjectIdOfCgmTag(tag);
        getCellObjectIdOfCgmTag(tag);
        manager.buildObjectList(tag);
        for (int k = 0; k < manager.getObjectListCount(item->getObjectId()); ++k)
            manager.getObjectListEntry(item->getObjectId(), k);
        const int selected = manager.selectItemsOfObject(item->getObjectId());
        for (int k = 0; k <= selected; ++k)
            manager.findItem(item->getObjectId(), k, true);
        for (int k = 0; k < item->getIdCount(); ++k)
            if (const CC5MFBrpRecord* record = item->getLinkedRecord(k))
                item->findRecordByPairId(record->getFirstPairId());
    }
    manager.runRecordPasses();
    for (int i = 0; i < manager.getRecordCount(); ++i) {
        CC5MFBrpRecord* record = manager.getRecord(i);
        record->getLinkFeatureDescending();
        record->resolveOwnerFeature(manager);
        record->getKeyObjectId();
        record->getFirstSubRecord();
        for (int k = 0; k < record->getSubRecordCount(); ++k)
            record->getSubRecord(k)->getFirstPairId();
        for (int k = 0; k < record->getOwnerRecordCount(); ++k)
            record->getOwnerRecord(k)->getKind();
    }
    for (int i = 0; i < manager.getItemCount(); ++i) {
        CC5MFBrpItem* item = manager.getItem(i);
        // Each linked record is a face on the edges its further cells name.
        auto adjacency = std::make_unique<CC5BodyAdjacency>(nullptr, false);
        for (int k = 0; k < item->getIdCount(); ++k) {
            const CC5MFBrpRecord* record = item->getLinkedRecord(k);
            if (!record)
                continue;
            std::vector<int32_t> edges;
            for (int c = 1; c < record->getCellCount(); ++c)
                edges.push_back(record->getCellTag(c));
            adjacency->addFace(record->getFirstPairId(), edges);
        }
        adjacency->buildFaceNeighbours();
        CC5NameMatcher matcher(item);
        const CC5BodyAdjacency& walks = *adjacency;
        matcher.addAdjacency(std::move(adjacency));
        const CC5MFBrpRecord* previous = nullptr;
        for (int k = 0; k < item->getIdCount(); ++k) {
            const CC5MFBrpRecord* record = item->getLinkedRecord(k);
            if (!record)
                continue;
            int rgb[3];
            int found = 0;
            matcher.getRecordColor(record->getFirstPairId(), rgb, found);
            walks.edgeNeighbourMatchesLimit(nullptr, *record, *item);
            walks.neighbourMatchesLimit(nullptr, *item, *record);
            recordsEqual(record, previous);
            previous = record;
        }
    }
    deleteMFBrpManager();
    setReaderError(kReaderErrorNone);
    return 0;
}
