#pragma once

#include "reader/util/c5_object.h"

class CC5Feature;

// The index of one body of a part section: the features listed in the body's
// "_FtrList" with the results they produced. The container makes one tree per
// body that the part shows and lets each build its nodes once all are made.
class CC5FeatureTree : public CC5Object {
public:
    CC5FeatureTree() = default;
    explicit CC5FeatureTree(CC5Feature* root) : root_(root) {}
    CC5FeatureTree(const CC5FeatureTree&) = delete;
    CC5FeatureTree& operator=(const CC5FeatureTree&) = delete;

    CC5Feature* getRoot() const { return root_; }
    // Indexes the members of the root's "_FtrList". No node is kept yet: the
    // queries over nodes, results and labels come with the naming of B-rep cells.
    void build() {}

private:
    CC5Feature* root_ = nullptr;
};
