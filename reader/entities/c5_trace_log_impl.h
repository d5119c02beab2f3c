#pragma once

#include <cstdint>

#include "reader/util/cut_string.h"

// The progress stack, cancel flag and indented trace lines behind CC5TraceLog.
// Output mode 1 writes trace lines to the console stream, 2 prints them to
// standard output; any other mode is silent (the depth still changes).
class CC5TraceLogImpl {
public:
    static constexpr int kMaxLevels = 50;

    explicit CC5TraceLogImpl(int outputMode);
    virtual ~CC5TraceLogImpl();
    CC5TraceLogImpl(const CC5TraceLogImpl&) = delete;
    CC5TraceLogImpl& operator=(const CC5TraceLogImpl&) = delete;

    virtual void start(const CUtString& text);
    virtual void end(const CUtString& text);
    virtual void startPreprocess();
    virtual void endPreprocess();
    virtual void startProcess();
    virtual void endProcess();
    virtual void startPart(const CUtString& text);
    virtual void endPart(const CUtString& text);
    virtual void logEntity(const CUtString& text);
    virtual void startEntity(const CUtString& text);
    virtual void endEntity(const CUtString& text);
    virtual void reset();

    // Opens a level of total steps: its index, or 50 (and nothing changes)
    // when 50 levels are open.
    int pushProgress(int32_t total);
    // Closes the innermost level: the new level count (0 when none was open).
    int popProgress();
    int32_t getCurrentTotal() const;
    int32_t getCurrentDone() const;
    // Total and done of a level counted from 1; 0 outside the open levels.
    int32_t getTotal(int level) const;
    int32_t getDone(int level) const;
    void stepProgress();
    int isCancelled() const { return cancelled_; }
    void cancel() { cancelled_ = 1; }

    int getDepth() const { return depth_; }
    int getLevelCount() const { return levelCount_; }

private:
    struct Level {
        int32_t total = 0;
        int32_t done = 0;
    };

    // Writes format with the text for its last "%s" and, when it has two, the
    // indent for the first.
    void writeLine(const char* format, const CUtString* text, bool indented) const;

    int32_t depth_ = 0;
    int32_t outputMode_;
    int32_t cancelled_ = 0;
    int32_t levelCount_ = 0;
    Level levels_[kMaxLevels];
};
