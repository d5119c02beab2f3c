#include "reader/cgr/cgr_color_container.h"

#include <algorithm>
#include <cstring>

#include "reader/cgr/cgr_current_document.h"
#include "reader/cgr/cgr_document.h"

namespace {

bool isNewCodeFamily(int code)
{
    return code >= 14 && code <= 16;
}

void pair(const std::vector<int32_t>& tags, const std::vector<CC5ColorTables::Rgb>& colors,
          std::multimap<int32_t, CC5ColorTables::Rgb>& byTag)
{
    const size_t n = std::min(tags.size(), colors.size());
    for (size_t i = 0; i < n; ++i)
        byTag.emplace(tags[i], colors[i]);
}

// A part's records are read once, when its colours are loaded; the scene they
// made stays, their bytes need not.
void releaseRecordData(CC5CgrDocument& document)
{
    if (CC5ByteStream* records = document.getRecordStream())
        records->releaseData();
}

}  // namespace

void readCgrColorContainer(const uint8_t* data, int32_t size, int releaseCode, int byteOrder)
{
    if (!data || size <= 0 || std::all_of(data, data + size, [](uint8_t b) { return b == 0; }))
        return;
    auto* document = new CC5CgrDocument(data, static_cast<uint32_t>(size), releaseCode, byteOrder);
    replaceCurrentCgrDocument(document);
    CC5ByteStream& stream = document->colorStream();
    stream.setByteOrder(byteOrder);
    stream.setVersionCode(releaseCode);
    stream.setColorFlag(1);
    loadColorData(*document, data, static_cast<uint32_t>(size));
}

void loadColorData(CC5CgrDocument& document, const uint8_t* data, uint32_t size)
{
    CC5ByteStream& stream = document.colorStream();
    const int order = stream.getByteOrder();
    stream.setBuffer(data, size, order);
    stream.setDataSize(size);
    if (isNewCodeFamily(stream.getVersionCode())) {
        stream.setScanPosition(0);
        stream.scanColorRuns(0);
        // The runs are in the colour tables now, and every later lookup goes
        // to the tables: the copy of the container is not read again.
        stream.releaseData();
        if (std::strcmp(document.getMessage(), CC5CgrDocument::kContactMessage) != 0)
            document.setReadResult(document.read(0));
        releaseRecordData(document);
        return;
    }
    stream.setDataStart(0);
    stream.setDataEnd(size);
    // Kept so that the part's getCgrDocument does not answer 1 for records
    // that could not be read.
    document.setReadResult(document.read(0));
    releaseRecordData(document);
    stream.findFirstTag();
    stream.findLastTag();
    stream.setScanPosition(0);
    stream.readV5Header();
}

void readSurfacicReps(CC5CgrDocument& document)
{
    CC5ByteStream& stream = document.colorStream();
    if (!isNewCodeFamily(stream.getVersionCode()))
        return;
    CC5ColorTables& tables = stream.colorTables();
    std::stable_sort(tables.curveTags.begin(), tables.curveTags.end());
    std::stable_sort(tables.pointTags.begin(), tables.pointTags.end());
    document.readSurfacicReps(tables.surfacicTags, tables.faceRunLengths);
    pair(tables.surfacicTags, tables.faceColorRecords, tables.colorsByTag);
    pair(tables.curveTags, tables.edgeColorRecords, tables.colorsByTag);
    pair(tables.pointTags, tables.pointColorRecords, tables.colorsByTag);
}

void releaseDocument()
{
    if (CC5CgrDocument* document = currentCgrDocument())
        document->colorStream().colorTables().clear();
    replaceCurrentCgrDocument(nullptr);
}
