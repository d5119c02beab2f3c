/*
 * Opens corpus parts through reader functions that take no document handle, so state is reset
 * before each part.
 */
#include "tests/support/corpus_parts.h"

#include "reader/cgm/cgm_record_table.h"
#include "reader/storage/container_pipeline.h"
#include "reader/storage/container_state.h"
#include "reader/storage/document_identification.h"
#include "reader/util/byte_order.h"

namespace cv5test {

int openCorpusPart(const std::filesystem::path& path)
{
    // Comes before the kind check, so the reset happens even when -2 is returned.
    resetContainerState();
    int release = 0, extensionOk = 0;
    if (identifyCatiaFile(path.string().c_str(), &release, &extensionOk) != kFileKindPart)
        return -2;
    setDocumentPaths(path.string().c_str(), nullptr);
    return openCatiaFile();
}

void closeCorpusPart()
{
    releaseGeometryTable();
}

void forgetCorpusParts()
{
    resetContainerState();
    setByteSwapFlag(0);
}

}  // namespace cv5test
