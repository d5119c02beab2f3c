#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "reader/cgr/cgr_color_container.h"
#include "reader/cgr/cgr_current_document.h"
#include "reader/storage/reader_state.h"
#include "tests/reader/cgr/failing_allocation.h"
#include "tests/support/cgr_documents.h"

using namespace cv5test;

namespace {

// Records that allocate at many steps: an open body, a part body of faces
// and edges that two instances place again, and a 'd' record whose items
// make an open body and two items. Three bodies stand before the instances,
// so that the list of bodies grows while they are merged at the end.
std::vector<uint8_t> recordsOfManyAllocations()
{
    CgrRecordWriter w(false);
    w.beginB();
    w.marker(0);
    w.reference(0);  // the next body becomes the reference
    const std::vector<uint8_t> scene = cgrSceneRecords({{true, 0, 2}, {false, 2, 2}}, 14);
    w.bytes.insert(w.bytes.end(), scene.begin(), scene.end());
    for (int k : {0, 1}) {  // 1: the reference's copy serves as the second
        w.beginB();
        w.transform({1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 1);
        w.reference(k);
    }
    CgrRecordWriter::OpenItem face;
    face.kind = 'P';
    face.triangles = {0, 1, 2};
    CgrRecordWriter::OpenItem item;
    item.kind = 'V';
    w.openBodyItems({face, item});
    return w.bytes;
}

// A read that fails for a reason other than its data, at any step, ends with
// "Unknown Error" after the stream's message and reader error 2009, keeps
// only whole bodies, and leaves nothing behind.
TEST(CgrReadFailure, AFailureThatIsNoFormatErrorEndsTheReadWithError2009)
{
    CgrContainerSpec spec;
    spec.records = recordsOfManyAllocations();
    const std::vector<uint8_t> bytes = cgrContainer(spec);
    int failures = 0;
    for (int64_t k = 0;; ++k) {
        setReaderError(kReaderErrorNone);
        CC5CgrDocument document(bytes.data(), static_cast<uint32_t>(bytes.size()), 14, 1);
        failAllocationAfter(k);
        const int result = document.read(0);
        if (!stopFailingAllocations()) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(getReaderError(), kReaderErrorNone);
            EXPECT_EQ(document.getPartBodyCount(), 5);  // the two instances last
            EXPECT_EQ(document.getItemCount(), 2);
            break;
        }
        ++failures;
        SCOPED_TRACE("allocation " + std::to_string(k));
        EXPECT_EQ(result, -1);
        EXPECT_EQ(getReaderError(), kReaderErrorTessellated);
        const std::string streamMessage = document.getRecordStream()->getMessage();
        ASSERT_GE(streamMessage.size(), 13u);
        EXPECT_EQ(streamMessage.substr(streamMessage.size() - 13), "Unknown Error");
        EXPECT_EQ(document.getMessage(), streamMessage.substr(0, 49));
        EXPECT_LE(document.getPartBodyCount(), 5);
    }
    EXPECT_GT(failures, 20);
    setReaderError(kReaderErrorNone);
}

// Read as a part's colour container, such a read leaves a document that is
// not answered as loaded, while the colour runs scanned before stay.
TEST(CgrReadFailure, AColourContainerWhoseReadFailsIsNotAnsweredAsLoaded)
{
    CgrContainerSpec spec;
    spec.records = recordsOfManyAllocations();
    spec.colorRuns = colorRun(false, ColorForm::Long, ' ', {{1, 2, 3, 0}, {4, 5, 6, 0}});
    const std::vector<uint8_t> bytes = cgrContainer(spec);
    // An allocation that fails before the read (the document, the runs)
    // leaves the call; the first that fails within the read is the case.
    for (int64_t k = 0;; ++k) {
        ASSERT_LT(k, 10000) << "no allocation of the read failed";
        setReaderError(kReaderErrorNone);
        failAllocationAfter(k);
        try {
            readCgrColorContainer(bytes.data(), static_cast<int32_t>(bytes.size()), 14, 1);
        } catch (const std::bad_alloc&) {
            stopFailingAllocations();
            releaseDocument();
            continue;
        }
        stopFailingAllocations();
        if (getReaderError() == kReaderErrorTessellated)
            break;
        releaseDocument();
    }
    CC5CgrDocument* document = nullptr;
    EXPECT_EQ(getCurrentCgrDocument(document), -1);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->colorStream().colorTables().faceColorRecords.size(), 2u);
    releaseDocument();
    setReaderError(kReaderErrorNone);
}

}  // namespace
