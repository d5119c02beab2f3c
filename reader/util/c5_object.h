#pragma once

// Root of the reading library's class hierarchy: it only gives every object a
// virtual destructor, so owners can delete through a base pointer.
class CC5Object {
public:
    CC5Object() = default;
    CC5Object(const CC5Object&) = default;
    CC5Object& operator=(const CC5Object&) = default;
    virtual ~CC5Object() = default;
};
