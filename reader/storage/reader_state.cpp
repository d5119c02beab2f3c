/*
 * Keeps the library's switches, error code, hooks and filter mode in one process-wide object
 * behind plain accessors. Setting a value here starts nothing: it takes effect when some code next
 * asks for it. Only the cell-colour query combines this state with the current tessellated
 * document and the container state.
 */
#include "reader/storage/reader_state.h"

#include "reader/cgr/cgr_current_document.h"
#include "reader/storage/container_state.h"

CC5ReaderState& readerState()
{
    // A local static is built on the first call, so even a static initialiser in another source
    // file gets a constructed object.
    static CC5ReaderState state;
    return state;
}

CC5TraceLog* setTraceLog(CC5TraceLog* log)
{
    // The old pointer is returned so that a caller can put it back afterwards. Only the pointer is
    // stored and nothing is deleted here, so a log must outlive its registration.
    CC5TraceLog* previous = readerState().traceLog;
    readerState().traceLog = log;
    return previous;
}

CC5TraceLog* getTraceLog()
{
    return readerState().traceLog;
}

CC5ExportEntityCreator* setExportEntityCreator(CC5ExportEntityCreator* creator)
{
    CC5ExportEntityCreator* previous = readerState().exportEntityCreator;
    readerState().exportEntityCreator = creator;
    return previous;
}

CC5ExportEntityCreator* getExportEntityCreator()
{
    return readerState().exportEntityCreator;
}

void setReaderError(int code)
{
    readerState().readerError = code;
}

int getReaderError()
{
    return readerState().readerError;
}

int enableFeatureReading()
{
    readerState().featureReading = 1;
    return 0;
}

int disableFeatureReading()
{
    readerState().featureReading = 0;
    return 0;
}

int isFeatureReadingEnabled()
{
    return readerState().featureReading;
}

int enableGeometryReading()
{
    readerState().geometryReading = 1;
    return 0;
}

int disableGeometryReading()
{
    readerState().geometryReading = 0;
    return 0;
}

int isGeometryReadingEnabled()
{
    return readerState().geometryReading != 0 ? 1 : 0;
}

int enableAnnotationReading()
{
    readerState().annotationReading = 1;
    return 0;
}

int enableAnnotationReading(int on)
{
    if (on)
        enableAnnotationReading();
    return 0;
}

int isAnnotationReadingEnabled()
{
    return readerState().annotationReading;
}

int enableMainDataStreamReading()
{
    readerState().mainDataStreamReading = 1;
    return 0;
}

int enableMainDataStreamReading(int on)
{
    if (on)
        enableMainDataStreamReading();
    return 0;
}

int isMainDataStreamReadingEnabled()
{
    return readerState().mainDataStreamReading;
}

void setCgrReading(int value)
{
    readerState().cgrReading = value;
}

int isCgrReadingEnabled()
{
    // Gives back the value passed to setCgrReading, not reduced to 0 or 1, so test it for
    // non-zero.
    return readerState().cgrReading;
}

void setExportFilterMode(int mode)
{
    readerState().exportFilterMode = mode;
}

int getExportFilterMode()
{
    return readerState().exportFilterMode;
}

const char* getLibraryVersion()
{
    return "3.0 20060815";
}

int isDocumentInError()
{
    return 0;
}

int useCellVisuColors()
{
    constexpr int kCellColourReleaseIndex = 12;
    // The match is exact: release index 11 or 13 gives 0 even with colour reading on. A loaded
    // tessellated document decides first, before the container state is looked at.
    return !currentCgrDocument() && isCgrReadingEnabled() && containerState().releaseIndex == kCellColourReleaseIndex;
}
