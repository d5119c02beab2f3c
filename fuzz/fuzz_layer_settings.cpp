// Feeds arbitrary bytes to the reader of a part's "CATStdCont" settings, then
// asks every query, and walks the bytes with the dictionary readers and the
// whole-settings walk. Nothing may read outside the bytes, throw out of the
// section reader, or hang.
#include <cstdint>
#include <cstdio>

#include "reader/features/layers_and_filters.h"
#include "reader/util/tag_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto length = static_cast<int32_t>(size);
    createLayersAndFilters();
    readLayersSection(data, length);
    CC5LayersAndFilters* layers = getLayersAndFilters();
    if (!layers || tagStream().getSize() != 0)
        __builtin_trap();
    for (int i = 0; i < layers->getFilterCount(); ++i) {
        layers->getFilterName(i);
        layers->getFilterValue(i);
    }
    layers->getCurrentFilterIndex();
    for (int i = 0; i < layers->getOtherItemCount(); ++i)
        layers->getOtherItem(i)->getFilter().getClassName();

    // The dictionaries and the walk from the start, as a caller would point them.
    CUtTagStream& stream = tagStream();
    stream.setBuffer(data, length);
    layers->readEnumDictionary();
    layers->readTypeDictionary();
    stream.seek(0);
    layers->readAllSettings();
    stream.setBuffer(nullptr, 0);
    if (std::FILE* sink = std::fopen("/dev/null", "w")) {
        layers->dumpEnumDictionary(sink);
        layers->dumpTypeDictionary(sink);
        std::fclose(sink);
    }
    deleteLayersAndFilters();
    return 0;
}
