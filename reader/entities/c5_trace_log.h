#pragma once

#include <cstdint>
#include <memory>

#include "reader/entities/c5_trace_log_impl.h"

// The progress and trace object of the export walk. One is installed at a
// time (setTraceLog); every container walk steps the installed one's progress
// and asks it whether cancellation was requested.
class CC5TraceLog {
public:
    explicit CC5TraceLog(int outputMode);
    virtual ~CC5TraceLog();
    CC5TraceLog(const CC5TraceLog&) = delete;
    CC5TraceLog& operator=(const CC5TraceLog&) = delete;

    virtual void start(const char* text);
    virtual void end(const char* text);
    virtual void startPreprocess();
    virtual void endPreprocess();
    virtual void startProcess();
    virtual void endProcess();
    virtual void startPart(const char* text);
    virtual void endPart(const char* text);
    virtual void logEntity(const char* text);
    virtual void startEntity(const char* text);
    virtual void endEntity(const char* text);
    virtual void reset();

    int pushProgress(int32_t total) { return impl_->pushProgress(total); }
    int popProgress() { return impl_->popProgress(); }
    int32_t getCurrentTotal() const { return impl_->getCurrentTotal(); }
    int32_t getTotal(int level) const { return impl_->getTotal(level); }
    int32_t getCurrentDone() const { return impl_->getCurrentDone(); }
    int32_t getDone(int level) const { return impl_->getDone(level); }
    void stepProgress() { impl_->stepProgress(); }
    int isCancelled() const { return impl_->isCancelled(); }
    void cancel() { impl_->cancel(); }

    const CC5TraceLogImpl& getImpl() const { return *impl_; }

private:
    std::unique_ptr<CC5TraceLogImpl> impl_;
};
