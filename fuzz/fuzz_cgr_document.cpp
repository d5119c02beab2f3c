// Feeds arbitrary bytes to the colour records of a part as its "CATCGRCont"
// container: byte 0 chooses the release code (9 to 16), byte 1 the byte order,
// the rest is the container (a flat document for 9 to 11). The records are read; for codes 14 to 16 the runs
// are scanned and paired with the tags of "SurfacicReps", for 12 and 13 the
// data is searched for the tags; every body of the scene is walked and the
// colour queries asked. A byte 0 of 255 reads the rest as a whole file of
// release 14 with its annotations' main data, browsed through the query.
// Nothing may read outside the bytes or hang.
#include <cstdint>
#include <string>

#include "reader/cgr/cgr_color_container.h"
#include "reader/cgr/cgr_current_document.h"
#include "reader/cgr/cgr_document.h"
#include "reader/cgr/cgr_main_data.h"
#include "reader/cgr/cgr_query.h"
#include "reader/storage/container_state.h"
#include "reader/storage/reader_state.h"

namespace {

volatile int64_t sink = 0;

void walkScene(const CC5CgrDocument& document)
{
    for (int i = 0; i < document.getPartBodyCount(); ++i) {
        const CC5CgrPartBody* body = document.getPartBody(i);
        for (size_t f = 0; f < body->storedFaceCount(); ++f) {
            const CC5CgrFace* face = body->getFace(static_cast<int>(f));
            for (uint32_t index : face->triangleIndices) {
                const float* v = body->getVertex(static_cast<int>(index));
                sink = sink + (v && v[0] > 0.0f ? 1 : 0);
            }
            sink = sink + face->getStripIndexCount() + face->getFanIndexCount();
        }
        for (size_t e = 0; e < body->storedEdgeCount(); ++e)
            sink = sink + body->getEdge(static_cast<int>(e))->getPointCount();
        for (size_t p = 0; p < body->storedPointCount(); ++p)
            sink = sink + body->getPoint(static_cast<int>(p))->getColor()[0];
        float transform[16];
        body->getTransform(transform);
    }
}

// A whole file of release 14 with its annotations' main data, browsed through the query.
void browseMainData(const uint8_t* data, size_t size)
{
    enableMainDataStreamReading();
    setReaderError(kReaderErrorNone);
    containerState().fileKind = kFileKindTessellated;
    buildCgrDocument(data, static_cast<int64_t>(size), 14, 1);
    if (CC5CgrDocument* document = currentCgrDocument()) {
        if (CC5CgrQuery* query = document->createQuery()) {
            int count = 0;
            query->getTextBlockCount(count);
            for (int i = 0; i < count; ++i) {
                CC5CgrTextAnnotation* annotation = nullptr;
                if (query->getTextAnnotation(i, annotation) != kCgrApiDone)
                    continue;
                int texts = 0;
                annotation->getTextCount(texts);
                std::string text;
                for (int k = 0; k < texts; ++k)
                    annotation->getText(k, text);
                CC5CgrTextStyle style;
                annotation->getTextStyle(style);
                CC5CgrPlacement placement;
                annotation->getPlacement(placement);
                sink = sink + static_cast<int64_t>(text.size() + style.fontName.size());
                delete annotation;
            }
            int placements = 0;
            query->getPlacementCount(placements);
            float out[9];
            int flag = 0;
            for (int i = 0; i < placements; ++i)
                query->getPlacement(i, out, flag);
            delete query;
        }
    }
    releaseMainDataLists();
    replaceCurrentCgrDocument(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3 || size > (1u << 24))
        return 0;
    if (data[0] == 0xFF) {
        browseMainData(data + 1, size - 1);
        return 0;
    }
    const int code = 9 + data[0] % 8;
    const int order = data[1] & 1;
    readCgrColorContainer(data + 2, static_cast<int32_t>(size - 2), code, order);
    CC5CgrDocument* document = currentCgrDocument();
    if (!document)
        return 0;
    walkScene(*document);
    CC5ColorTables& tables = document->colorStream().colorTables();
    for (int32_t tag : {0x11, 0x12, 0x21, 0x41})
        tables.curveTags.push_back(tag);
    tables.pointTags.push_back(0x41);
    if (code <= 13) {
        for (int32_t tag : {0x11, 0x12, 0x13}) {
            tables.solidFaceTags.emplace(tag, -1);
            tables.surfaceFaceTags.emplace(tag + 1, -1);
        }
        document->colorStream().buildColorRecordLists();
        tables.surfacicTags = {0x11, 0x12, 0x13, 0x14};
    }
    try {
        readSurfacicReps(*document);
    } catch (const CC5CgrException&) {
    }
    int rgb[3];
    for (int32_t tag : tables.surfacicTags) {
        sink = sink + document->getSolidColor(tag, rgb);
        sink = sink + document->getElementColor(tag, rgb, 0);
    }
    sink = sink + document->getElementColor(0x21, rgb, 1) + document->getElementColor(0x41, rgb, 2);
    releaseDocument();
    return 0;
}
