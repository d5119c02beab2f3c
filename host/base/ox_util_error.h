#pragma once
// The result of a host library call: code 0 is success, anything else an
// error (for the operating-system services, the errno value).

#include <string>
#include <utility>

namespace oxUtil {

class Error {
 public:
  Error() = default;
  Error(int code, std::string message) : code_(code), message_(std::move(message)) {}

  int getCode() const { return code_; }
  bool isError() const { return code_ != 0; }
  const std::string& getMessage() const { return message_; }

 private:
  int code_ = 0;
  std::string message_;
};

}  // namespace oxUtil
