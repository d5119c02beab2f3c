/*
 * Runs the reader's own stages on a stream held in memory, in the order records, links, decoding,
 * after dropping the document and byte order that an earlier load left behind.
 */
#include "tests/support/cgm_table_loader.h"

#include "reader/cgm/c5_prepare_cgmgeom.h"
#include "reader/cgm/cgm_record_decoding.h"
#include "reader/cgm/cgm_record_links.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/storage/container_state.h"
#include "reader/util/byte_order.h"

namespace cv5test {

void loadCgmRecordTable(const std::vector<uint8_t>& stream)
{
    forgetCgmDocument();
    readCgmHeader(stream.data(), stream.size());
    linkObjectReferences();
    decodeGeometryRecords();
}

void forgetCgmDocument()
{
    releaseGeometryTable();
    resetContainerState();
    setByteSwapFlag(0);
}

}  // namespace cv5test
