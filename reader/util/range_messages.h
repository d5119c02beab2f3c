#pragma once

// The library's containers never throw: misuse is reported as one line on
// standard output and the caller carries on.
void reportOutOfRange(const char* message);

// The element handed out for an index outside a container: reads give a
// default value, writes are lost, and nothing outside the storage is touched.
template <typename T>
T& outOfRangeElement()
{
    static T sink;
    sink = T();
    return sink;
}
