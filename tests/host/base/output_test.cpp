/*
 * Checks the filtering of application output by level, its redirection into a capture object, and
 * the stop watch. The tests write to one shared stream, so each capture has to put the former
 * state back when it goes out of scope.
 */
#include <gtest/gtest.h>

#include "host/base/ox_os_output.h"
#include "host/base/ox_os_stopwatch.h"
#include "tests/support/output_capture.h"

namespace {

oxOS::AppOutputStream& stream() { return oxOS::AppOutput::getInstance()->getStream(); }

TEST(AppOutputStream, PlainMessagesAlwaysPassLevelledOnesUpToTheStreamLevel) {
  cv5test::OutputCapture capture(1);
  stream()("plain %d\n", 1);
  stream()(1, "level one %s\n", "shown");
  stream()(2, "level two hidden\n");
  EXPECT_EQ(capture.text(), "plain 1\nlevel one shown\n");
}

TEST(AppOutputStream, CaptureRestoresTheSinkAndLevel) {
  cv5test::OutputCapture outer;
  {
    cv5test::OutputCapture inner(2);
    stream()(2, "inner\n");
    EXPECT_EQ(inner.text(), "inner\n");
  }
  // The inner capture had raised the level to 2, and its destructor brings back the 0 of the outer
  // one.
  EXPECT_EQ(stream().getLevel(), 0);
  stream()("outer\n");
  EXPECT_EQ(outer.text(), "outer\n");
}

TEST(AppOutputStream, TextHelpers) {
  EXPECT_STREQ(oxOS::AppOutputStream::aBool(true), "true");
  EXPECT_STREQ(oxOS::AppOutputStream::aBool(false), "false");
  EXPECT_EQ(oxOS::AppOutputStream::elapsed(0.25), "0.250 s");
}

TEST(StopWatch, MeasuresForward) {
  oxOS::StopWatch watch;
  watch.start();
  double first = watch.stop();
  EXPECT_GE(first, 0.0);
  // stop() does not restart the watch, so a second reading still counts from start().
  EXPECT_GE(watch.stop(), first);
}

}  // namespace
