/*
 * Forwards the trace calls to the CC5TraceLogImpl that each log creates and owns, wrapping the C
 * strings in CUtString on the way. The methods are virtual, so a derived log can replace single
 * trace calls while the inline progress and cancel calls still go to the same object.
 */
#include "reader/entities/c5_trace_log.h"

CC5TraceLog::CC5TraceLog(int outputMode) : impl_(new CC5TraceLogImpl(outputMode)) {}

CC5TraceLog::~CC5TraceLog() = default;

void CC5TraceLog::start(const char* text) { impl_->start(CUtString(text)); }
void CC5TraceLog::end(const char* text) { impl_->end(CUtString(text)); }
void CC5TraceLog::startPreprocess() { impl_->startPreprocess(); }
void CC5TraceLog::endPreprocess() { impl_->endPreprocess(); }
void CC5TraceLog::startProcess() { impl_->startProcess(); }
void CC5TraceLog::endProcess() { impl_->endProcess(); }
void CC5TraceLog::startPart(const char* text) { impl_->startPart(CUtString(text)); }
void CC5TraceLog::endPart(const char* text) { impl_->endPart(CUtString(text)); }
void CC5TraceLog::logEntity(const char* text) { impl_->logEntity(CUtString(text)); }
void CC5TraceLog::startEntity(const char* text) { impl_->startEntity(CUtString(text)); }
void CC5TraceLog::endEntity(const char* text) { impl_->endEntity(CUtString(text)); }
// The part walk calls this on a log that is already installed, before it opens its progress level.
void CC5TraceLog::reset() { impl_->reset(); }
