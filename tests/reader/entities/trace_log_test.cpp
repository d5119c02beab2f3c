/*
 * Checks the trace log by itself: its nested progress counters, its cancel flag and the indented
 * text it prints. Progress levels form a stack in which steps count on the innermost level. The
 * text test redirects standard output at descriptor level into a temporary file, because the log
 * prints there directly.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "reader/entities/c5_trace_log.h"

namespace {

TEST(TraceLogProgress, LevelsOpenCloseAndStep) {
    CC5TraceLog log(3);
    EXPECT_EQ(log.getCurrentTotal(), 0);
    EXPECT_EQ(log.popProgress(), 0);
    // Push returns the number of levels open before it, and pop the number left after it. A pop
    // with nothing open stays at 0.
    EXPECT_EQ(log.pushProgress(7), 0);
    EXPECT_EQ(log.pushProgress(3), 1);
    log.stepProgress();
    log.stepProgress();
    EXPECT_EQ(log.getCurrentTotal(), 3);
    EXPECT_EQ(log.getCurrentDone(), 2);
    // Levels are numbered from 1, outermost first. Steps taken on level 2 leave level 1 at 0, and
    // numbers outside the open levels give 0.
    EXPECT_EQ(log.getTotal(1), 7);
    EXPECT_EQ(log.getDone(1), 0);
    EXPECT_EQ(log.getTotal(0), 0);
    EXPECT_EQ(log.getTotal(3), 0);
    EXPECT_EQ(log.popProgress(), 1);
    log.stepProgress();
    EXPECT_EQ(log.getCurrentDone(), 1);
    // A freed level starts again from nothing.
    EXPECT_EQ(log.pushProgress(5), 1);
    EXPECT_EQ(log.getCurrentDone(), 0);
}

TEST(TraceLogProgress, FiftyLevelsAtMostAndTheExtraPopClosesAnOuterOne) {
    CC5TraceLog log(3);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(log.pushProgress(i + 1), i);
    // The 51st push is refused: it returns 50 and its total of 99 is not stored. The matching pop
    // then closes level 50, so an outer level is lost.
    EXPECT_EQ(log.pushProgress(99), 50);
    EXPECT_EQ(log.getCurrentTotal(), 50);
    EXPECT_EQ(log.popProgress(), 49);
    EXPECT_EQ(log.getCurrentTotal(), 49);
}

TEST(TraceLogProgress, CancelAndResetStartAfresh) {
    CC5TraceLog log(3);
    log.pushProgress(4);
    // Raises the depth, so the reset below has an indentation to clear.
    log.startEntity("a");
    EXPECT_FALSE(log.isCancelled());
    log.cancel();
    EXPECT_TRUE(log.isCancelled());
    log.reset();
    EXPECT_FALSE(log.isCancelled());
    EXPECT_EQ(log.getCurrentTotal(), 0);
    EXPECT_EQ(log.getImpl().getDepth(), 0);
}

// Runs the trace calls with the log printing to standard output, which is
// sent to a temporary file meanwhile.
std::string traceText(int mode)
{
    // Text already buffered would otherwise end up in the temporary file.
    std::fflush(stdout);
    std::FILE* saved = std::tmpfile();
    // Keeps the real output open under another descriptor, to be put back below.
    int out = dup(fileno(stdout));
    dup2(fileno(saved), fileno(stdout));
    {
        CC5TraceLog log(mode);
        log.start("run");
        log.startPart("p");
        log.startEntity("e");
        log.logEntity("x");
        log.endEntity("e");
        log.endPart("p");
        log.startProcess();
        log.endProcess();
        log.end("run");
        EXPECT_EQ(log.getImpl().getDepth(), 0);
        // Left open on purpose: the expected text shows that destroying the log adds no end line.
        log.startEntity("open");
        EXPECT_EQ(log.getImpl().getDepth(), 1);
    }
    // The log's text may still sit in the stdio buffer, so it is flushed before the descriptor is
    // switched back.
    std::fflush(stdout);
    dup2(out, fileno(stdout));
    close(out);
    std::string text;
    std::rewind(saved);
    char buffer[256];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, saved)) > 0)
        text.append(buffer, got);
    std::fclose(saved);
    return text;
}

TEST(TraceLogLines, IndentedByDepthAndSilentInOtherModes) {
    const std::string expected =
        "Start<run>\n"
        "+-Start Part<p>\n"
        "| +-Start Entity<e>\n"
        "| | |-Entity<x>\n"
        "| +-End Entity<e>\n"
        "+-End Part<p>\n"
        "+-Start Process\n"
        "+-End Process\n"
        "End<run>\n"
        "+-Start Entity<open>\n";
    EXPECT_EQ(traceText(2), expected);
    EXPECT_EQ(traceText(1), expected);
    EXPECT_EQ(traceText(3), "");
}

}  // namespace
