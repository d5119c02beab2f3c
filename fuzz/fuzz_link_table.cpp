// Feeds arbitrary bytes, as the product reader hands them over (the ';' 0x01
// pairs removed), to the link table: the header, the link records with their
// path blocks and the id records, then every lookup. Nothing may read outside
// the bytes, allocate beyond them, or hang.
#include <cstdint>

#include "reader/features/feature_sections.h"
#include "reader/product/c5_link_table.h"
#include "reader/util/byte_buffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    CUtByteBuffer buffer(removePropertySeparators(data, static_cast<int32_t>(size)));
    buffer.setDocumentKind(1);
    // A folder that does not exist: resolution may look, but finds nothing.
    const CC5LinkTable table(buffer, "/nonexistent/cv5-fuzz");
    for (int i = 0; i < table.getIdCount(); ++i)
        table.getLinkDocumentName(table.getId(i));
    for (int i = 0; i < table.getPathCount(); ++i)
        table.getPath(i);
    return 0;
}
