#pragma once

#include <vector>

#include "reader/features/c5_feature_container.h"
#include "reader/util/tag_stream.h"
#include "tests/support/tag_stream_writer.h"

namespace cv5test {

// The process-wide tagged stream bound to a written section, its cursor on the
// first byte after the header, with a container that owns the names.
struct SectionFixture {
    explicit SectionFixture(const TagStreamWriter& writer, int kind = kPartSection) : bytes(writer.data())
    {
        tagStream().attach(bytes.data(), &container, static_cast<int32_t>(bytes.size()));
        tagStream().setContainerKind(kind);
        tagStream().seek(6);
    }
    ~SectionFixture() { tagStream().attach(nullptr, nullptr, 0); }

    std::vector<uint8_t> bytes;
    CC5FeatureContainer container;
};

// The byte a fixture writes after the record under test, so that a test sees
// that the reader stopped right before it.
constexpr uint8_t kSentinel = 0x99;

}  // namespace cv5test
