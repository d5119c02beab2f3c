/*
 * Keeps the state of an export walk: the indent depth, the cancel flag and a stack of progress
 * levels. The start methods for preprocess, process, part and entity write their line and then
 * raise the depth; their end methods lower it first, so both lines of a pair get the same depth.
 * Calls must therefore be paired. The depth, the flag and the levels are kept in the silent output
 * modes too.
 */
#include "reader/entities/c5_trace_log_impl.h"

#include <cstdio>
#include <iostream>
#include <string>

CC5TraceLogImpl::CC5TraceLogImpl(int outputMode) : outputMode_(outputMode) {}

CC5TraceLogImpl::~CC5TraceLogImpl() = default;

void CC5TraceLogImpl::writeLine(const char* format, const CUtString* text, bool indented) const
{
    if (outputMode_ != 1 && outputMode_ != 2)
        return;
    std::string indent;
    // A depth of 2 gives "| | "; a depth of zero or below gives no indent.
    for (int i = 0; i < depth_; ++i)
        indent += "| ";
    const char* body = text ? text->text() : "";
    char buffer[1024];
    // snprintf returns the length the whole text needs, not what it wrote, which is how a cut-off
    // line is noticed below.
    int length = indented ? std::snprintf(buffer, sizeof buffer, format, indent.c_str(), body)
                          : std::snprintf(buffer, sizeof buffer, format, body);
    // A negative length means that formatting failed; the line is then empty.
    std::string line = length < 0 ? std::string() : std::string(buffer);
    // The buffer holds 1023 characters and the terminator, so a length of 1023 still fits and 1024
    // is formatted again into a string of 1025, later cut back to 1024.
    if (length >= static_cast<int>(sizeof buffer)) {
        std::string longer(static_cast<size_t>(length) + 1, '\0');
        if (indented)
            std::snprintf(&longer[0], longer.size(), format, indent.c_str(), body);
        else
            std::snprintf(&longer[0], longer.size(), format, body);
        longer.resize(static_cast<size_t>(length));
        line = longer;
    }
    if (outputMode_ == 1) {
        // std::endl adds a line end of its own, so the one from the format is removed to avoid a
        // blank line. Mode 2 prints the line with its own.
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        std::cout << line << std::endl;
    } else {
        std::fputs(line.c_str(), stdout);
    }
}

void CC5TraceLogImpl::start(const CUtString& text)
{
    // Start and end lines of this kind carry no indent and leave the depth alone.
    writeLine("Start<%s>\n", &text, false);
}

void CC5TraceLogImpl::end(const CUtString& text)
{
    writeLine("End<%s>\n", &text, false);
}

void CC5TraceLogImpl::startPreprocess()
{
    writeLine("+-Start Preprocess\n", nullptr, false);
    ++depth_;
}

void CC5TraceLogImpl::endPreprocess()
{
    // Lowered before writing, so that what follows is back at the depth from before
    // startPreprocess.
    --depth_;
    writeLine("+-End Preprocess\n", nullptr, false);
}

void CC5TraceLogImpl::startProcess()
{
    writeLine("+-Start Process\n", nullptr, false);
    ++depth_;
}

void CC5TraceLogImpl::endProcess()
{
    --depth_;
    writeLine("+-End Process\n", nullptr, false);
}

void CC5TraceLogImpl::startPart(const CUtString& text)
{
    writeLine("%s+-Start Part<%s>\n", &text, true);
    ++depth_;
}

void CC5TraceLogImpl::endPart(const CUtString& text)
{
    // Lowered first so that the end line is indented like its start line.
    --depth_;
    writeLine("%s+-End Part<%s>\n", &text, true);
}

void CC5TraceLogImpl::logEntity(const CUtString& text)
{
    writeLine("%s|-Entity<%s>\n", &text, true);
}

void CC5TraceLogImpl::startEntity(const CUtString& text)
{
    writeLine("%s+-Start Entity<%s>\n", &text, true);
    ++depth_;
}

void CC5TraceLogImpl::endEntity(const CUtString& text)
{
    --depth_;
    writeLine("%s+-End Entity<%s>\n", &text, true);
}

void CC5TraceLogImpl::reset()
{
    depth_ = 0;
    cancelled_ = 0;
    // The old levels stay in the array but cannot be read, since the getters stop at levelCount_
    // and a push overwrites its slot. The output mode is kept.
    levelCount_ = 0;
}

int CC5TraceLogImpl::pushProgress(int32_t total)
{
    // Valid indexes run from 0 to 49, so 50 cannot be mistaken for an opened level.
    if (levelCount_ >= kMaxLevels)
        return kMaxLevels;
    levels_[levelCount_] = Level{total, 0};
    // The index returned counts from 0, while getTotal and getDone count from 1: the level that
    // got index 0 is read with getTotal(1).
    return levelCount_++;
}

int CC5TraceLogImpl::popProgress()
{
    if (levelCount_ == 0)
        return 0;
    --levelCount_;
    levels_[levelCount_] = Level{};
    return levelCount_;
}

int32_t CC5TraceLogImpl::getCurrentTotal() const
{
    return levelCount_ > 0 ? levels_[levelCount_ - 1].total : 0;
}

int32_t CC5TraceLogImpl::getCurrentDone() const
{
    return levelCount_ > 0 ? levels_[levelCount_ - 1].done : 0;
}

int32_t CC5TraceLogImpl::getTotal(int level) const
{
    // With two levels open, level 2 reads levels_[1], and levels 0 and 3 both answer 0.
    return level >= 1 && level <= levelCount_ ? levels_[level - 1].total : 0;
}

int32_t CC5TraceLogImpl::getDone(int level) const
{
    return level >= 1 && level <= levelCount_ ? levels_[level - 1].done : 0;
}

void CC5TraceLogImpl::stepProgress()
{
    // Only the innermost level advances, and done is not capped at the total. Without an open
    // level the step is ignored.
    if (levelCount_ > 0)
        ++levels_[levelCount_ - 1].done;
}
