#pragma once

#include <memory>
#include <vector>

// The children an entity makes by index, 0 to count - 1, each handed to the
// caller. A child that cannot be made stays in the list as a null, so that a
// child's place in the list is its index.
template <typename Child, typename MakeChild>
std::vector<std::unique_ptr<Child>> takeOwnedChildren(int count, MakeChild makeChild)
{
    std::vector<std::unique_ptr<Child>> children;
    for (int i = 0; i < count; ++i)
        children.emplace_back(makeChild(i));
    return children;
}
