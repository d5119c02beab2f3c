#pragma once

#include "reader/util/c5_object.h"

// Result codes of every annotation query: the value is in the out-parameter
// only on success.
enum CC5AnnotationResult : int {
    kAnnotationFailed = 0,
    kAnnotationOk = 1,
    kAnnotationOutOfRange = 3,
    kAnnotationNoData = 4,  // set object, feature, block or view missing
    kAnnotationAttributeMissing = 5,
    kAnnotationNotCreated = 7,
    kAnnotationEndOfList = 10,  // a view's list at its end
};

// Kind of a leader: a drawing feature named "DrwLeader".
constexpr int kAnnotationLeader = 11;

// Root of the annotation set and of every annotation class. Callers keep
// annotation objects through this root and delete them through it.
class CC5AnnotationBase : public CC5Object {
public:
    // kind = the kind code of the class (0 set, 1 view, 2 text ... 11 leader).
    virtual int getKind(int& kind) const = 0;
};
