/*
 * Formats messages and passes them to one sink, standard error by default. Both call operators
 * test the level before formatting, so a dropped message costs little, and both end in write,
 * which skips empty text. write calls sink_ unchecked, so it must stay callable.
 */
#include "host/base/ox_os_output.h"

#include <cstdarg>
#include <cstdio>

namespace oxOS {

namespace {

void writeToStandardError(int, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

AppOutputStream::AppOutputStream() : sink_(writeToStandardError) {}

void AppOutputStream::operator()(const char* format, ...) {
  // A plain message counts as level 0, so a negative stream level silences it too.
  if (level_ < 0) return;
  va_list args;
  va_start(args, format);
  std::string text = oxString::formatTextV(format, args);
  va_end(args);
  write(0, text);
}

void AppOutputStream::operator()(int level, const char* format, ...) {
  if (level > level_) return;
  va_list args;
  va_start(args, format);
  std::string text = oxString::formatTextV(format, args);
  va_end(args);
  write(level, text);
}

AppOutputStream::Sink AppOutputStream::setSink(Sink sink) {
  Sink previous = std::move(sink_);
  // An empty sink brings back the standard error writer, which keeps sink_ callable.
  sink_ = sink ? std::move(sink) : Sink(writeToStandardError);
  return previous;
}

std::string AppOutputStream::elapsed(double seconds) {
  return oxString::formatText("%.3f s", seconds);
}

void AppOutputStream::write(int level, const std::string& text) const {
  if (!text.empty()) sink_(level, text);
}

AppOutput* AppOutput::getInstance() {
  static AppOutput instance;
  return &instance;
}

}  // namespace oxOS
