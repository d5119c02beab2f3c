#pragma once

// Release an object and forget the pointer in one step, so that a pointer that
// has been released can never be used or released again.

// Used by the translator's adapters for reader geometry objects.
template <typename T>
void deleteAndClear(T*& object)
{
    delete object;
    object = nullptr;
}

// Used by the reading library for its documents, groups and container members.
template <typename T>
void deleteEntityAndClear(T*& object)
{
    delete object;
    object = nullptr;
}
