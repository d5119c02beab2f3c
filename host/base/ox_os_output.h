#pragma once
// The application's message stream. Every message of the translator goes
// through it in printf style; a message carries a level (0 when none is
// given) and is passed on only while that level does not exceed the stream's.
// Messages go to standard error until the application installs another sink.

#include <functional>
#include <string>

#include "host/base/ox_string.h"

namespace oxOS {

class AppOutputStream {
 public:
  using Sink = std::function<void(int level, const std::string& text)>;

  AppOutputStream();

  void operator()(const char* format, ...) OX_PRINTF_LIKE(2, 3);
  void operator()(int level, const char* format, ...) OX_PRINTF_LIKE(3, 4);

  // Messages above this level are dropped; 0 passes plain messages only.
  void setLevel(int level) { level_ = level; }
  int getLevel() const { return level_; }

  // Installs sink and returns the one it replaces.
  Sink setSink(Sink sink);

  static const char* aBool(bool value) { return value ? "true" : "false"; }
  // Seconds as the timing messages show them ("0.250 s").
  static std::string elapsed(double seconds);

 private:
  void write(int level, const std::string& text) const;

  int level_ = 0;
  Sink sink_;
};

class AppOutput {
 public:
  // The process-wide instance, made on first use.
  static AppOutput* getInstance();

  AppOutputStream& getStream() { return stream_; }

 private:
  AppOutputStream stream_;
};

}  // namespace oxOS
