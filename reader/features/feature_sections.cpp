/*
 * Loads the feature sections of a part document into one static record of slots. The load
 * functions differ only in slot, section kind and error code: loadSection binds the caller's bytes
 * to the process-wide tag stream, lets a new container read itself, and unbinds the stream again.
 * The getters return what the slots hold, so a pointer from them can go stale once its section is
 * loaded again or releaseFeatureContainers runs.
 */
#include "reader/features/feature_sections.h"

#include <memory>
#include <vector>

#include "reader/features/c5_feature_container.h"
#include "reader/storage/reader_state.h"
#include "reader/util/byte_buffer.h"
#include "reader/util/cgr_exception.h"
#include "reader/util/tag_stream.h"

namespace {

// The container pointers are raw because a container may belong to another owner; releaseSlot
// decides by the stand-alone flag. The property buffer belongs to this record alone.
struct FeatureSections {
    CC5FeatureContainer* part = nullptr;
    CC5FeatureContainer* product = nullptr;
    CC5FeatureContainer* drawing = nullptr;
    CC5FeatureContainer* tolerancing = nullptr;
    std::unique_ptr<CUtByteBuffer> documentProperty;
};

FeatureSections& sections()
{
    static FeatureSections state;
    return state;
}

// A container that nothing else owns goes with its slot; one that its owner
// keeps is only forgotten, so that the slot never outlives it.
void releaseSlot(CC5FeatureContainer*& slot)
{
    if (slot && slot->isStandAlone())
        delete slot;
    slot = nullptr;
}

void loadSection(CC5FeatureContainer*& slot, int kind, int errorCode, const uint8_t* data, int32_t size)
{
    // A section read again replaces the one before it.
    releaseSlot(slot);
    auto* container = new CC5FeatureContainer();
    // The slot is filled before the load, so a container whose load throws stays reachable with
    // what it had read.
    slot = container;
    CUtTagStream& stream = tagStream();
    stream.attach(data, container, size);
    stream.setContainerKind(kind);
    bool failed = false;
    try {
        container->loadContainer();
    } catch (const CC5CgrException&) {
        setReaderError(errorCode);
        failed = true;
    }
    // The bytes are the caller's: the stream must not keep them, nor the
    // container, which may go before the next section is bound.
    stream.attach(nullptr, nullptr, 0);
    // Only a load that ended without an exception is judged by its status: a negative one empties
    // the slot, except for the part section, whose container stays.
    if (!failed && kind != kPartSection && container->getStatus() < 0) {
        delete container;
        slot = nullptr;
    }
}

}  // namespace

int loadPartContainer(const uint8_t* data, int32_t size)
{
    loadSection(sections().part, kPartSection, kReaderErrorPartFeatures, data, size);
    return 0;
}

int loadProductContainer(const uint8_t* data, int32_t size)
{
    loadSection(sections().product, kProductSectionOfPart, kReaderErrorProductFeatures, data, size);
    return 0;
}

int loadDrawingContainer(const uint8_t* data, int32_t size)
{
    loadSection(sections().drawing, kDrawingSection, kReaderErrorDrawing, data, size);
    return 0;
}

int loadTtrsContainer(const uint8_t* data, int32_t size)
{
    loadSection(sections().tolerancing, kTolerancingSection, kReaderErrorTolerancing, data, size);
    return 0;
}

CC5FeatureContainer* getPartContainer()
{
    return sections().part;
}

CC5FeatureContainer* getProductContainer()
{
    return sections().product;
}

CC5FeatureContainer* getDrawingContainer()
{
    return sections().drawing;
}

CC5FeatureContainer* getTtrsContainer()
{
    return sections().tolerancing;
}

std::vector<uint8_t> removePropertySeparators(const uint8_t* text, int32_t length)
{
    std::vector<uint8_t> copy;
    if (text && length > 0) {
        copy.reserve(static_cast<size_t>(length));
        for (int32_t i = 0; i < length; ++i) {
            // Both bytes of a pair are dropped: 'a' ';' 0x01 'b' becomes 'a' 'b'. The bound on i +
            // 1 keeps the look-ahead inside the text.
            if (text[i] == ';' && i + 1 < length && text[i + 1] == 0x01) {
                ++i;
                continue;
            }
            copy.push_back(text[i]);
        }
    }
    return copy;
}

int parseDocumentProperty(const uint8_t* text, int32_t length)
{
    auto property = std::make_unique<CUtByteBuffer>(removePropertySeparators(text, length));
    property->setSwap(0);
    sections().documentProperty = std::move(property);
    return 0;
}

CUtByteBuffer* getDocumentProperty()
{
    // Callers share one buffer and one read position, so a second call rewinds it under a caller
    // that is still reading.
    CUtByteBuffer* property = sections().documentProperty.get();
    if (property)
        property->rewind();
    return property;
}

void releaseFeatureContainers()
{
    FeatureSections& state = sections();
    releaseSlot(state.product);
    releaseSlot(state.part);
    releaseSlot(state.drawing);
    releaseSlot(state.tolerancing);
    state.documentProperty.reset();
}
