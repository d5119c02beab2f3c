// The link passes of the B-rep naming records. A record's choice depends on
// the choices of the records it derives from, so the passes resolve those
// first; the history is walked with an explicit stack because a chain of
// sub-record ids is as deep as the file says, and a record met again while
// its own pass is under way counts as unresolved.

#include <set>
#include <vector>

#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/c5_feature_tree.h"
#include "reader/features/c5_mfbrp_manager.h"
#include "reader/features/c5_mfbrp_records.h"
#include "reader/features/feature_sections.h"

namespace {

CC5FeatureNode* findNode(int32_t objectId)
{
    const CC5FeatureContainer* container = getPartContainer();
    return container ? container->findFeatureNode(objectId) : nullptr;
}

CC5Feature* keyFeatureOf(const CC5MFBrpRecord& record)
{
    return record.getKeyItem() ? record.getKeyItem()->getFeature() : nullptr;
}

bool isBoolean(const CC5Feature* feature)
{
    return feature && feature->isBooleanOperation();
}

// The chain of "ResultIN" objects from the node of an id reaches the target
// id; a node met again ends the chain without a match.
bool resultInChainReaches(int32_t id, const CC5Feature* target)
{
    std::set<const CC5FeatureNode*> visited;
    for (CC5FeatureNode* node = findNode(id); node; node = findNode(node->getResultInId())) {
        if (!visited.insert(node).second || !target || !node->getResultIn())
            return false;
        if (node->getResultInId() == target->getId())
            return true;
    }
    return false;
}

// The chain of the second pass: it also ends, at a node without "ResultIN",
// by comparing that node's feature with the result of the node of S's own
// key feature.
bool secondResultInChainReaches(int32_t id, const CC5MFBrpRecord& sub)
{
    std::set<const CC5FeatureNode*> visited;
    for (CC5FeatureNode* node = findNode(id); node; node = findNode(node->getResultInId())) {
        if (!visited.insert(node).second || !sub.getSecondLinkFeature())
            return false;
        if (!node->getResultIn()) {
            const CC5Feature* subKey = keyFeatureOf(sub);
            const CC5FeatureNode* subNode = subKey ? findNode(subKey->getId()) : nullptr;
            return subNode && node->getFeatureId() == subNode->getResultInId();
        }
        const CC5Feature* descending = sub.getLinkFeatureDescending();
        if (descending && node->getResultInId() == descending->getId())
            return true;
    }
    return false;
}

}  // namespace

// One of the two link passes: which link feature it sets and how it tests
// whether a record it derives from matches.
class CC5MFBrpLinkPass {
public:
    CC5MFBrpLinkPass(const CC5MFBrpManager& manager, bool second) : manager_(manager), second_(second) {}

    void run(CC5MFBrpRecord* start)
    {
        push(start);
        while (!stack_.empty())
            step();
    }

private:
    enum class Mode { Scan, Single };
    struct Frame {
        CC5MFBrpRecord* record;
        Mode mode;
        int next;
    };

    CC5MFBrpRecord::PassState& state(CC5MFBrpRecord& record) const
    {
        return second_ ? record.secondPass_ : record.firstPass_;
    }

    // What a matching record hands on: its descending link feature, or in
    // the second pass its second link feature.
    CC5Feature* valueOf(const CC5MFBrpRecord& sub) const
    {
        return second_ ? sub.getSecondLinkFeature() : sub.getLinkFeatureDescending();
    }

    void choose(CC5MFBrpRecord& record, CC5Feature* feature)
    {
        (second_ ? record.secondLink_ : record.firstLink_) = feature;
        state(record) = CC5MFBrpRecord::kPassDone;
    }

    CC5MFBrpRecord* subRecord(const CC5MFBrpRecord& record, int i) const
    {
        return manager_.findRecordById(record.getSubRecordId(i));
    }

    // Starts the pass on a record: settles the cases that need no history at
    // once, and stacks the others.
    void push(CC5MFBrpRecord* record)
    {
        if (!record || !record->getKeyItem() || state(*record) != CC5MFBrpRecord::kPassClear)
            return;
        state(*record) = CC5MFBrpRecord::kPassRunning;
        const int ids = record->getSubRecordIdCount();
        const bool kindOne = record->getKind() == 1;
        if (record->getKind() == 0 || (kindOne && record->getSecondByteCount() == 7))
            choose(*record, keyFeatureOf(*record));
        else if (kindOne && ids >= 2)
            stack_.push_back({record, Mode::Scan, 0});
        else if (ids == 1 && subRecord(*record, 0))
            stack_.push_back({record, Mode::Single, 0});
        else
            choose(*record, keyFeatureOf(*record));
    }

    // Either stacks the next record the top one waits for, or decides the
    // top one.
    void step()
    {
        const size_t top = stack_.size() - 1;
        CC5MFBrpRecord& record = *stack_[top].record;
        if (stack_[top].next >= record.getSubRecordIdCount()) {
            choose(record, keyFeatureOf(record));
            stack_.pop_back();
            return;
        }
        CC5MFBrpRecord* sub = subRecord(record, stack_[top].next);
        if (sub && sub->getKeyItem() && state(*sub) == CC5MFBrpRecord::kPassClear) {
            push(sub);
            return;
        }
        const bool running = sub && state(*sub) == CC5MFBrpRecord::kPassRunning;
        if (stack_[top].mode == Mode::Single) {
            choose(record, running ? keyFeatureOf(record) : valueOf(*sub));
            stack_.pop_back();
            return;
        }
        if (sub && !running && matches(record, *sub)) {
            choose(record, valueOf(*sub));
            stack_.pop_back();
            return;
        }
        ++stack_[top].next;
    }

    bool matches(const CC5MFBrpRecord& record, const CC5MFBrpRecord& sub) const
    {
        const CC5Feature* key = keyFeatureOf(record);
        const CC5Feature* subValue = valueOf(sub);
        if (isBoolean(key) && subValue && key->getBodyId() == subValue->getBodyId())
            return true;
        const CC5Feature* keyResultIn = record.getKeyResultIn();
        if (!record.getKeyItem() || !keyResultIn || !subValue)
            return false;
        if (keyResultIn->getId() == subValue->getId())
            return true;
        if (second_)
            return secondResultInChainReaches(keyResultIn->getId(), sub);
        if (resultInChainReaches(keyResultIn->getId(), sub.getLinkFeatureDescending()))
            return true;
        const CC5Feature* subResultIn = sub.getKeyResultIn();
        return subResultIn && subResultIn->getId() == keyResultIn->getId();
    }

    const CC5MFBrpManager& manager_;
    const bool second_;
    std::vector<Frame> stack_;
};

CC5Feature* CC5MFBrpRecord::getLinkFeatureDescending() const
{
    const CC5MFBrpRecord* record = this;
    std::set<const CC5MFBrpRecord*> visited{record};
    while (record->firstLink_ && record->firstLink_->isBooleanOperation()) {
        const CC5MFBrpRecord* next = nullptr;
        for (const CC5MFBrpRecord* sub : record->subRecords_)
            if (sub && !next)
                next = sub;
        if (!next || !visited.insert(next).second)
            return record->firstLink_;
        record = next;
    }
    return record->firstLink_;
}

void CC5MFBrpRecord::resolveLinkFeature(const CC5MFBrpManager& manager)
{
    CC5MFBrpLinkPass(manager, false).run(this);
}

void CC5MFBrpRecord::resolveSecondLinkFeature(const CC5MFBrpManager& manager)
{
    CC5MFBrpLinkPass(manager, true).run(this);
}

namespace {

// Whether the record derived from belongs with the record's owner: the same
// support feature, or the body of a boolean operation's second operand.
bool ownerMatches(const CC5MFBrpRecord& record, const CC5MFBrpRecord& sub)
{
    const CC5MFBrpItem* item = record.getKeyItem();
    const auto* object = item ? dynamic_cast<const CC5Feature*>(item->getObject()) : nullptr;
    if (!object)
        return false;
    const CC5Feature* descending = sub.getLinkFeatureDescending();
    const CC5Feature* support = object->getSupportFeature();
    if (support && descending && support->getId() == descending->getId())
        return true;
    const CC5Feature* key = keyFeatureOf(record);
    if (!isBoolean(key) || !descending)
        return false;
    const auto* operand = dynamic_cast<const CC5Feature*>(key->getSecondOperand());
    return operand && operand->getBodyId() == descending->getBodyId();
}

}  // namespace

void CC5MFBrpRecord::resolveOwnerFeature(const CC5MFBrpManager& manager)
{
    if (kind_ == 0 || labelFeature_)
        return;
    if (kind_ == 1 && getSecondByteCount() == 7 && firstLink_ && firstLink_->hasVisuValue("VPMesh"))
        return;
    if (getSubRecordIdCount() == 1) {
        if (const CC5MFBrpRecord* sub = manager.findRecordById(subRecordIds_[0])) {
            labelFeature_ = sub->labelFeature_;
            return;
        }
    }
    CC5Feature* fallback = nullptr;
    for (int32_t id : subRecordIds_) {
        const CC5MFBrpRecord* sub = manager.findRecordById(id);
        if (!sub)
            continue;
        if (sub->labelFeature_ && ownerMatches(*this, *sub)) {
            labelFeature_ = sub->labelFeature_;
            return;
        }
        if (!fallback)
            fallback = sub->labelFeature_;
    }
    labelFeature_ = fallback ? fallback : firstLink_;
}
