#pragma once

#include "reader/util/null_id.h"

class CC5TraceLog;
class CC5ExportEntityCreator;

// Reader error codes recorded by the section loads.
enum CC5ReaderErrorCode : int {
    kReaderErrorNone = 0,
    kReaderErrorContainerFile = -1,
    kReaderErrorProductContainer = 1002,
    kReaderErrorMFBrp = 1101,
    kReaderErrorProductFeatures = 2001,
    kReaderErrorPartFeatures = 2002,
    kReaderErrorDrawing = 2003,
    kReaderErrorTolerancing = 2004,
    kReaderErrorTessellated = 2009,
    kReaderErrorMainDataFirst = 2010,
    kReaderErrorMainDataSecond = 2011,
};

// Export filter modes of the part walk: which top-level objects it exports by
// their show state. The translator sets 1.
constexpr int kExportFilterUnset = -1;

// The state that several layers of the reading library consult. The switches,
// the creator, the trace log and the filter mode keep their values for the life
// of the process; the error code is reset when a part document starts to open.
struct CC5ReaderState {
    CC5TraceLog* traceLog = nullptr;
    CC5ExportEntityCreator* exportEntityCreator = nullptr;
    int readerError = kReaderErrorNone;
    int featureReading = 0;
    int geometryReading = 1;
    int annotationReading = 0;
    int mainDataStreamReading = 0;
    int cgrReading = 0;
    int exportFilterMode = kExportFilterUnset;
};
CC5ReaderState& readerState();

CC5TraceLog* setTraceLog(CC5TraceLog* log);  // returns the previous one
CC5TraceLog* getTraceLog();
CC5ExportEntityCreator* setExportEntityCreator(CC5ExportEntityCreator* creator);  // returns the previous one
CC5ExportEntityCreator* getExportEntityCreator();

void setReaderError(int code);
int getReaderError();

int enableFeatureReading();
int disableFeatureReading();
int isFeatureReadingEnabled();
int enableGeometryReading();
int disableGeometryReading();
int isGeometryReadingEnabled();
// Annotation and main-data reading cannot be switched off again. The forms that
// take a value switch on only when it is non-zero.
int enableAnnotationReading();
int enableAnnotationReading(int on);
int isAnnotationReadingEnabled();
int enableMainDataStreamReading();
int enableMainDataStreamReading(int on);
int isMainDataStreamReadingEnabled();
void setCgrReading(int value);
int isCgrReadingEnabled();
void setExportFilterMode(int mode);
int getExportFilterMode();

// True when no tessellated document is loaded, colour-record reading is on and
// the open part's release index is 12 ("V5R10"): faces, edges and points then
// take their colours from the B-rep cells' visual properties.
int useCellVisuColors();

const char* getLibraryVersion();
// No document error state is kept: always 0.
int isDocumentInError();
