#pragma once

#include "reader/util/c5_object.h"

// The reading library's only exception type. It is thrown by the bounded
// binary readers and caught where a section load turns it into a result code.
class CC5CgrException : public CC5Object {
public:
    static constexpr int kMessageSize = 100;  // 99 characters and the terminator

    CC5CgrException();
    explicit CC5CgrException(const char* message);

    // Both cut the text at 99 characters.
    void setMessage(const char* text);
    void appendMessage(const char* text);
    const char* getMessage() const { return message_; }

private:
    char message_[kMessageSize];
};
