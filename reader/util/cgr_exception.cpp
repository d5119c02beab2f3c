/*
 * Keeps the text in a buffer inside the object, so storing or copying a message allocates nothing.
 * The buffer must be terminated before appendMessage runs, because that measures the text already
 * there.
 */
#include "reader/util/cgr_exception.h"

#include <algorithm>
#include <cstring>

CC5CgrException::CC5CgrException()
{
    message_[0] = '\0';
}

CC5CgrException::CC5CgrException(const char* message)
{
    message_[0] = '\0';
    setMessage(message);
}

void CC5CgrException::setMessage(const char* text)
{
    message_[0] = '\0';
    appendMessage(text);
}

void CC5CgrException::appendMessage(const char* text)
{
    if (!text)
        return;
    const size_t used = std::strlen(message_);
    // One byte stays reserved for the terminator: after 95 characters, 4 more fit.
    const size_t room = kMessageSize - 1 - used;
    const size_t n = std::min(room, std::strlen(text));
    std::memcpy(message_ + used, text, n);
    message_[used + n] = '\0';
}
