#pragma once

#include <memory>

#include "reader/annotations/annotation_records.h"
#include "reader/annotations/annotation_slots.h"
#include "reader/annotations/c5_annotation_base.h"

class CC5Feature;

// A leader (kind 11): the line from an annotation to what it points at, a
// "DrwLeader" drawing feature whose lists hold its anchor and then its points,
// its gaps and its branches, themselves leaders.
class CC5AnnotationLeader : public CC5AnnotationBase {
public:
    explicit CC5AnnotationLeader(const CC5Feature* leaderFeature);

    int getKind(int& kind) const override;
    int getSymbolType(int& type) const;
    int getAttachment(CC5LeaderAttachment& attachment) const;
    // 0 when "AnchorPoint" holds no integer.
    int getAnchorPoint(int& point) const;
    int getPointCount(int& count) const;
    int getPoint(double point[2], int index) const;
    int getGapCount(int& count) const;
    int getGap(double gap[2], int index) const;
    int getBranchCount(int& count) const;
    // point receives where the branch leaves this leader.
    int getBranch(std::unique_ptr<CC5AnnotationLeader>& branch, double point[2], int index) const;

private:
    // Null once the sections it was made over are no longer held.
    const CC5Feature* leader() const;
    const CC5Feature* parent() const;

    CC5HeldSections held_;
    const CC5Feature* leaderFeature_;
    const CC5Feature* parentFeature_ = nullptr;
};
