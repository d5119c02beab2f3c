/*
 * Ties section names to the functions that parse them and to the conditions under which they run.
 * Small adapters give parsers that want other arguments the common signature, taking what is
 * missing from the container state or from a constant.
 */
#include "reader/storage/section_readers.h"

#include "reader/cgm/c5_prepare_cgmgeom.h"
#include "reader/cgr/cgr_color_container.h"
#include "reader/features/c5_mfbrp_manager.h"
#include "reader/features/feature_sections.h"
#include "reader/features/layers_and_filters.h"
#include "reader/features/see_body_section.h"
#include "reader/storage/container_state.h"

namespace {

int readGeometrySection(const uint8_t* bytes, int32_t size)
{
    // A negative size cast straight to size_t would become a huge length, so it is passed as 0.
    return readCgmHeader(bytes, size > 0 ? static_cast<size_t>(size) : 0);
}

int readNamingSection(const uint8_t* bytes, int32_t size)
{
    return readMFBrpSection(bytes, size, 0);
}

// The colour records take the part's release code (release index - 2) and
// its platform byte as their byte order.
int readColorSection(const uint8_t* bytes, int32_t size)
{
    // Both values are read at the moment of the call, so the state must already describe the
    // document that the section belongs to. Release index 12 gives code 10.
    const CC5ContainerState& state = containerState();
    readCgrColorContainer(bytes, size, state.releaseIndex - 2, state.platformByte);
    return 0;
}

}  // namespace

const std::vector<CC5SectionReaderEntry>& sectionReaderTable()
{
    // Built once and returned by reference, so it stays valid between calls. The needs are bits
    // joined by OR: "CATCGRCont" wants a release index above 7, colour records and geometry all at
    // once, while "CATSeeBodyCont" is taken under any settings.
    static const std::vector<CC5SectionReaderEntry> table = {
        {"CGMGeom", kNeedsGeometry, readGeometrySection},
        {"CATSeeBodyCont", kNeedsNothing, storeSeeBodySection},
        {"CATMFBRP", kNeedsRelease6 | kNeedsFeatures, readNamingSection},
        {"CATPrtCont", kNeedsRelease6 | kNeedsFeatures, loadPartContainer},
        {"CATDrwCont", kNeedsRelease6 | kNeedsAnnotations, loadDrawingContainer},
        {"CATTTRSCont", kNeedsRelease6 | kNeedsAnnotations, loadTtrsContainer},
        {"CATProdCont", kNeedsRelease6, loadProductContainer},
        {"CATStdCont", kNeedsRelease6 | kNeedsFeatures, readLayersSection},
        {"CATCGRCont", kNeedsRelease6 | kNeedsColourRecords | kNeedsGeometry, readColorSection},
    };
    return table;
}

CC5SectionReader documentPropertyReader()
{
    return parseDocumentProperty;
}
