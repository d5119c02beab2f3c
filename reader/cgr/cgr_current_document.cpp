/*
 * Owns the current tessellated document through a function-local static and answers the colour
 * queries from it, so a raw pointer handed out here dangles once another document is made current.
 */
#include "reader/cgr/cgr_current_document.h"

#include <memory>

#include "reader/cgr/cgr_document.h"
#include "reader/storage/reader_state.h"

namespace {

std::unique_ptr<CC5CgrDocument>& current()
{
    static std::unique_ptr<CC5CgrDocument> document;
    return document;
}

}  // namespace

CC5CgrDocument* currentCgrDocument()
{
    return current().get();
}

void replaceCurrentCgrDocument(CC5CgrDocument* document)
{
    current().reset(document);
}

int getCurrentCgrDocument(CC5CgrDocument*& document)
{
    document = current().get();
    if (!document || document->getReadResult() == -1)
        return -1;
    return 1;
}

int findCgrElementColor(int32_t tag, int rgb[3], int kind)
{
    const CC5CgrDocument* document = current().get();
    return document && document->getElementColor(tag, rgb, kind) ? 1 : 0;
}

int findCgrSolidColor(int32_t tag, int rgb[3])
{
    const CC5CgrDocument* document = current().get();
    return document && document->getSolidColor(tag, rgb) ? 1 : 0;
}

void buildCgrDocument(const uint8_t* data, int64_t size, int releaseCode, int byteOrder)
{
    // The constructor takes a 32-bit size, so input that fails this test leaves the previous
    // document current.
    if (!data || size < 0 || size > INT32_MAX)
        return;
    auto* document = new CC5CgrDocument(data, static_cast<uint32_t>(size), releaseCode, byteOrder);
    // Made current before the read, so a document that fails to read stays in place, and
    // getCurrentCgrDocument answers -1 while still handing it out.
    replaceCurrentCgrDocument(document);
    document->setReadResult(document->read(1));
    if (getReaderError() != kReaderErrorTessellated)
        document->readMainDataStreams();
}
