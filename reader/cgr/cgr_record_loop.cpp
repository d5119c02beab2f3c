#include <memory>

#include "reader/cgr/cgr_document.h"
#include "reader/cgr/cgr_owned_append.h"

// What the record readers of every release family share: header blocks, the
// hand-off of view records, transform records and multi-body markers, the
// reference and instance mechanism, recording bodies, the scan to the next
// record tag and the end of the data.

std::unique_ptr<CC5CgrRecordHeader> CC5CgrDocument::readHeaderBlock(HeaderForm form, HeaderBytes& bytes)
{
    CC5ByteStream& s = *recordStream_;
    auto header = std::make_unique<CC5CgrRecordHeader>();
    CC5CgrHeaderValues values;
    if (form == HeaderForm::B) {
        for (uint8_t& b : bytes.hdr)
            b = s.readByte();
    } else {
        header->idA = s.readInt32();
    }
    header->idB = s.readInt32();
    s.readInt16();
    values.value1 = s.readFloat();
    if (form != HeaderForm::P)
        values.value2 = s.readFloat();
    for (float& p : values.point)
        p = s.readFloat();
    const bool compact = compactLayout_ && releaseCode_ <= 11;
    if (form == HeaderForm::G && compact) {
        header->viewFlag = static_cast<int8_t>(s.readByte());
    } else if (form != HeaderForm::P) {
        if (form == HeaderForm::D)
            bytes.recordValue = s.readInt32();
        else if (form == HeaderForm::B && compact)
            header->idC = s.readInt16();
        else
            header->idC = s.readInt32();
        header->shortValue = s.readInt16();
        header->smallValue = static_cast<int8_t>(s.readByte());
        header->viewFlag = static_cast<int8_t>(s.readByte());
    }
    header->setValues(values);
    return header;
}

bool CC5CgrDocument::handOffView(std::unique_ptr<CC5CgrRecordHeader>& header)
{
    if (header->viewFlag == 0)
        return false;
    auto view = std::make_unique<CC5CgrViewRecord>();
    readCgrViewRecord(*view);
    pendingViewFlag_ = 1;
    pendingView_ = std::move(view);  // a view still pending is replaced
    keepHeader(std::move(header));
    return true;
}

void CC5CgrDocument::readTransformOrMarker(const HeaderBytes& bytes)
{
    CC5ByteStream& s = *recordStream_;
    if (s.readByte() == 1) {
        auto node = std::make_unique<CC5CgrTransformNode>();
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                node->matrix[4 * r + c] = s.readFloat();
        node->useCount = s.readEscapedInt();
        appendOwned(transformStack_, std::move(node));
        return;
    }
    if ((bytes.hdr[0] == 0 || bytes.hdr[0] == '0') && bytes.hdr[1] == 4) {
        const int32_t v = s.readEscapedInt();
        // A marker above 1 makes the next kept body the head of a reference
        // of v consecutive bodies.
        if (v > 1) {
            recordReference_ = 1;
            referenceUsed_ = 0;
            multiBodyCount_ = v;
            multiBodyPending_ = 1;
        }
        return;
    }
    s.readEscapedInt();
}

int CC5CgrDocument::readReferencePart()
{
    CC5ByteStream& s = *recordStream_;
    if (s.readByte() != 1)
        return 0;
    hasInstances_ = 1;
    recordReference_ = 1;
    referenceUsed_ = 0;
    const int k = static_cast<int8_t>(s.readByte());
    const int m = static_cast<int8_t>(s.readByte());
    if (m != 0)
        return 1;
    const int r = static_cast<int>(references_.count());
    if (r == 0)
        return 2;
    referenceUsed_ = 1;
    if (k < 0 || k > r)
        return 2;  // no reference of that index: the instance is left out
    if (k == r) {
        // The last reference is drawn from now on by a copy, which serves as reference k.
        CC5CgrPartBody* last = references_[static_cast<size_t>(r - 1)];
        auto copy = std::make_unique<CC5CgrPartBody>(*last);
        copy->setIsInstance(1);
        ownedBodies_.append(copy.get());
        references_.append(copy.release());
        last->vertexCount = last->faceCount = last->edgeCount = last->pointCount = 0;
    }
    CC5CgrPartBody* src = references_[static_cast<size_t>(k)];
    auto inst = std::make_unique<CC5CgrPartBody>(*src);
    accumulateSceneMatrix();
    inst->setTransform(currentTransform_);
    inst->setIsInstance(1);
    float instanceTransform[16];
    inst->getTransform(instanceTransform);
    appendOwned(instances_, std::move(inst));
    if (!src->getMultiBodyHead() || multiBodyCount_ <= 1)
        return 2;
    const size_t count = partBodies_.count();
    for (size_t j = 0; j + 1 < count; ++j) {
        if (partBodies_[j] != src)
            continue;
        float headTransform[16];
        partBodies_[j]->getTransform(headTransform);
        for (int p = 1; p < multiBodyCount_ && j + p < count; ++p) {
            CC5CgrPartBody* member = partBodies_[j + static_cast<size_t>(p)];
            member->setTransform(headTransform);
            auto memberCopy = std::make_unique<CC5CgrPartBody>(*member);
            memberCopy->setTransform(instanceTransform);
            memberCopy->setIsInstance(1);
            appendOwned(instances_, std::move(memberCopy));
        }
    }
    return 2;
}

void CC5CgrDocument::beginBody(CC5CgrPartBody& body, const CC5CgrRecordHeader& header, int kind, bool takesView)
{
    body.bodyKind = kind;
    body.setHeader(&header);
    if (takesView && pendingViewFlag_ == 1) {
        body.setViewRecord(pendingView_.release());
        pendingViewFlag_ = 0;
    }
    accumulateSceneMatrix();
    body.setTransform(currentTransform_);
}

void CC5CgrDocument::recordBody(std::unique_ptr<CC5CgrPartBody> owned, bool drawn)
{
    CC5CgrPartBody* body = owned.get();
    // A body that is not drawn may still serve as a reference.
    appendOwned(drawn ? partBodies_ : ownedBodies_, std::move(owned));
    if (multiBodyPending_)
        body->setMultiBodyHead(1);
    multiBodyPending_ = 0;
    if (recordReference_ && !referenceUsed_) {
        references_.append(body);
        recordReference_ = 0;
    }
}

void CC5CgrDocument::keepHeader(std::unique_ptr<CC5CgrRecordHeader> header)
{
    appendOwned(headers_, std::move(header));
}

void CC5CgrDocument::scanToNextTag()
{
    CC5ByteStream& s = *recordStream_;
    // Releases 9 to 13 share one scan set; 14 to 16 have their own.
    const bool newer = releaseCode_ >= 14;
    while (s.getOffset() < s.getLength()) {
        const int b = s.readByte();
        if (b == 'b' || b == 'd' || b == 's' || b == 'x')
            break;
        if (newer ? (b == 149 || b == 154) : (b == 'g' || b == 'p' || b == 'q' || b == 't'))
            break;
    }
    stepBack();
}

int CC5CgrDocument::endOfData()
{
    if (hasInstances_) {
        // Each one merged goes to partBodies_ at once: a merge that fails
        // half-way leaves every instance owned once.
        for (size_t i = instancesMerged_; i < instances_.count(); ++i) {
            partBodies_.append(instances_[i]);
            instancesMerged_ = i + 1;
        }
    }
    return -1;
}

void CC5CgrDocument::moveInRecord(int64_t target)
{
    // A move back onto the record's own tag would read the record for ever.
    if (target <= recordStart_ || target > recordStream_->getLength()) {
        recordStream_->appendMessage("Offset Exceeded Length");
        CC5CgrException failure;
        recordStream_->makeException(failure);
        throw failure;
    }
    recordStream_->setOffset(static_cast<uint32_t>(target));
}
