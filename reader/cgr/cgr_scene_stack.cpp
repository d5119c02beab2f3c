/*
 * Works out the transform for the next body from the stack of matrix nodes, and reads view records
 * from the stream. Nodes carry a count of the bodies they still apply to, and accumulating the
 * matrix uses up one of them per live node, so it has to run just once for a body.
 */
#include <algorithm>

#include "reader/cgr/cgr_document.h"

// The walk goes from the top of the stack down and multiplies each live node on the left, so nodes
// 0, 1 and 2 give M0 * M1 * M2. With no live node the result is the identity.
void CC5CgrDocument::accumulateSceneMatrix()
{
    float c[16];
    std::copy(kCgrIdentity, kCgrIdentity + 16, c);
    for (int i = getTransformCount() - 1; i >= 0; --i) {
        CC5CgrTransformNode* node = transformStack_[static_cast<size_t>(i)];
        if (!node || node->useCount <= 0)
            continue;
        // This must come before the decrement below, because it tests the count that includes the
        // current body.
        propagateUseCount(i);
        // The product needs its own array, since c is still being read while the sums are formed.
        float product[16];
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k) {
                float sum = 0.0f;
                for (int j = 0; j < 4; ++j)
                    sum += node->matrix[4 * r + j] * c[4 * j + k];
                product[4 * r + k] = sum;
            }
        std::copy(product, product + 16, c);
        --node->useCount;
    }
    std::copy(c, c + 16, currentTransform_);
}

// A node with uses left gives one back to the nearest lower node whose count is above 1, making up
// for the use the walk takes there later. Counts {2, 3} from the bottom up end as {2, 2}, while
// {2, 1} end as {1, 0}.
void CC5CgrDocument::propagateUseCount(int i)
{
    if (i < 0 || i >= getTransformCount() || transformStack_[static_cast<size_t>(i)]->useCount <= 1)
        return;
    for (int j = i - 1; j >= 0; --j) {
        CC5CgrTransformNode* below = transformStack_[static_cast<size_t>(j)];
        if (below->useCount > 1) {
            ++below->useCount;
            return;
        }
    }
}

// Answers the record's last byte as a signed value, so 0xFE gives -2. A negative length byte in
// the optional block ends the reading early and is answered instead, leaving fourthTriple and
// quads untouched.
int CC5CgrDocument::readCgrViewRecord(CC5CgrViewRecord& view)
{
    CC5ByteStream& s = *recordStream_;
    auto readFloats = [&s](float* out, int n) {
        for (int k = 0; k < n; ++k)
            out[k] = s.readFloat();
    };
    s.skip(3);
    readFloats(view.firstTriple, 3);
    readFloats(view.secondTriple, 3);
    readFloats(view.thirdTriple, 3);
    readFloats(view.values, 6);
    if (s.readByte() == 1) {
        s.readByte();
        s.readByte();
        s.readEscapedInt();
        if (releaseCode_ >= 14 && releaseCode_ <= 16)
            s.readByte();
        s.readEscapedInt();
        s.readEscapedInt();
        const int32_t n = s.readEscapedInt();
        s.skip(2);
        s.skipFloats(2);
        s.skip(n);
        const auto c = static_cast<int8_t>(s.readByte());
        if (c < 0)
            return c;
        s.skip(c);
    }
    s.skip(8);
    readFloats(view.fourthTriple, 3);
    for (auto& quad : view.quads)
        readFloats(quad, 4);
    s.readInt16();
    s.readEscapedInt();
    return static_cast<int8_t>(s.readByte());
}
