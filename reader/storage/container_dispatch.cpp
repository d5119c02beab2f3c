/*
 * Picks a section reader by container name and runs it if the global reader state meets the
 * entry's needs. That state is read at each call, so it must be set before dispatchContainer.
 * Names handed over gather in one program-wide list until it is cleared.
 */
#include "reader/storage/container_dispatch.h"

#include <cstring>

#include "reader/cgm/cgm_release.h"
#include "reader/storage/container_state.h"
#include "reader/storage/reader_state.h"
#include "reader/storage/section_readers.h"

namespace {

std::vector<std::string>& handedOver()
{
    static std::vector<std::string> names;
    return names;
}

bool conditionsHold(unsigned needs)
{
    if ((needs & kNeedsRelease6) && containerState().releaseIndex < kFirstReadReleaseIndex)
        return false;
    if ((needs & kNeedsGeometry) && !isGeometryReadingEnabled())
        return false;
    if ((needs & kNeedsFeatures) && !isFeatureReadingEnabled())
        return false;
    if ((needs & kNeedsAnnotations) && !isAnnotationReadingEnabled())
        return false;
    if ((needs & kNeedsColourRecords) && !isCgrReadingEnabled())
        return false;
    return true;
}

}  // namespace

int dispatchContainer(const char* name, const uint8_t* bytes, int32_t size)
{
    if (!name)
        return 0;
    for (const CC5SectionReaderEntry& entry : sectionReaderTable()) {
        if (std::strcmp(entry.name, name) != 0)
            continue;
        // The first entry of that name decides; a later one of the same name is not tried.
        if (!conditionsHold(entry.needs))
            return 0;
        // Recorded before the reader runs, so the name stays listed even if the reader throws.
        handedOver().push_back(name);
        if (entry.reader)
            entry.reader(bytes, size);
        return 0;
    }
    return 0;
}

const std::vector<std::string>& getHandedOverContainers()
{
    return handedOver();
}

void clearHandedOverContainers()
{
    handedOver().clear();
}
