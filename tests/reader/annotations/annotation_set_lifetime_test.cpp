/*
 * Checks that an annotation set, and a text fetched from it, stop answering once the sections they
 * read are gone or a newer set has taken over. The helpers write a part and a product with the
 * same drawing section and the same annotations, so one pair of checks fits both. Those tests open
 * a document, confirm live answers with expectAnswers, then drop the owner or open a second
 * document and run expectNoData. The live check has to come first, or "no data" could come from a
 * set that was empty from the start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reader/annotations/c5_annotation_set.h"
#include "reader/annotations/c5_annotation_text.h"
#include "reader/entities/c5_part_entity.h"
#include "reader/features/c5_data_object.h"
#include "reader/product/c5_product.h"
#include "reader/storage/reader_state.h"
#include "tests/reader/product/product_fixture.h"
#include "tests/reader/storage/part_document_fixture.h"
#include "tests/support/annotation_writer.h"
#include "tests/support/corpus_documents.h"
#include "tests/support/section_feature_fixtures.h"

using namespace cv5test;

namespace {

using Annotation = std::unique_ptr<CC5AnnotationBase>;

// These ids tie two sections together: feature 6 is written into the drawing section and named by
// the text's block in the annotation section.
constexpr int32_t kStandardFeature = 5;
constexpr int32_t kTextFeature = 6;
constexpr int32_t kSetObject = 10;
constexpr int32_t kTextObject = 30;

// A drawing section that names its standard and holds one text feature.
std::vector<uint8_t> drawingSection()
{
    FeatureSectionWriter drawing;
    // expectAnswers compares against this "ANSI" and against the "Set.1" of addAnnotations, so the
    // literals have to change together.
    drawing.addFeature(drawingFeature("DrwStandard", kStandardFeature, {}, {referenceAttribute("StandardName", {"ANSI"})}));
    drawing.addFeature(drawingFeature("Text.1", kTextFeature));
    return drawing.build();
}

// A set object and a text over the drawing's text feature.
void addAnnotations(FeatureSectionWriter& section)
{
    AnnotationObject set("CATTPSSet", kSetObject);
    set.name = "Set.1";
    section.add(annotationObject(set));
    TpsRecord annot("AnnotBloc", "CATTPSAnnotData");
    // A text whose block names no feature is not indexed, and expectAnswers would then count 0
    // texts instead of 1.
    annot.blockIds = {kTextFeature};
    section.add(annotationObject(AnnotationObject("CATTPSText", kTextObject, {annot})));
}

// A part whose part section holds the annotations.
std::unique_ptr<TemporaryFile> writeAnnotatedPart()
{
    FeatureSectionWriter partSection;
    partSection.addFeature(partFeature({}, 0));
    addAnnotations(partSection);
    // The tolerancing section is written empty, so the one text that expectAnswers counts can only
    // come from the part section.
    return writeDocument("annotated.CATPart", {{"CGMGeom", geometryStream()},
                                               {"CATPrtCont", partSection.build()},
                                               {"CATDrwCont", drawingSection()},
                                               {"CATTTRSCont", FeatureSectionWriter().build()}});
}

// A product whose tolerancing section holds the annotations.
std::string writeAnnotatedProduct(const TemporaryFolder& folder)
{
    ProductFile product;
    product.drawing = drawingSection();
    FeatureSectionWriter tolerancing;
    addAnnotations(tolerancing);
    product.tolerancing = tolerancing.build();
    const std::string path = folder.file("annotated.CATProduct");
    product.write(path);
    return path;
}

// What a document hands out, held through its owner.
struct OpenDocument {
    // Held through the base type so that a part and a product fit the same struct.
    std::shared_ptr<CC5Object> owner;
    // Declared after owner, so at the end of a scope the set goes first; the tests reset owner by
    // hand to get the opposite order.
    std::unique_ptr<CC5AnnotationSet> set;
};

OpenDocument openPart(const std::string& path)
{
    auto part = std::make_shared<CC5PartEntity>(path.c_str());
    std::unique_ptr<CC5AnnotationSet> set = part->getAnnotationSet();
    // The struct takes a copy of the pointer and the local one ends here, which leaves owner as
    // the only reference the test holds. Resetting it therefore deletes the document.
    return {part, std::move(set)};
}

OpenDocument openProduct(const std::string& path)
{
    auto product = std::make_shared<CC5Product>(path.c_str());
    std::unique_ptr<CC5AnnotationSet> set = product->getAnnotationSet();
    return {product, std::move(set)};
}

// The set of a fixture document answers from it; returns its text.
Annotation expectAnswers(const CC5AnnotationSet& set)
{
    int kind = -1;
    EXPECT_EQ(set.getKind(kind), kAnnotationOk);
    std::optional<std::string> text;
    EXPECT_EQ(set.getName(text), kAnnotationOk);
    EXPECT_EQ(text, "Set.1");
    EXPECT_EQ(set.getDrawingStandard(text), kAnnotationOk);
    EXPECT_EQ(text, "ANSI");
    int count = 0;
    EXPECT_EQ(set.getAnnotationCount(kAnnotationText, count), kAnnotationOk);
    EXPECT_EQ(count, 1);
    Annotation annotation;
    EXPECT_EQ(set.getAnnotation(kAnnotationText, 0, annotation), kAnnotationOk);
    int layer = -1;
    // Any answer but "no data" will do, since the layer itself is not under test. The -1 stands in
    // when the fetch failed, so that a null annotation is not dereferenced.
    EXPECT_NE(annotation ? static_cast<const CC5AnnotationText&>(*annotation).getLayer(layer) : -1, kAnnotationNoData);
    return annotation;
}

// Every query of the set, and of an annotation fetched from it, answers "no
// data" without reading the sections that went.
void expectNoData(const CC5AnnotationSet& set, const CC5AnnotationBase* annotation)
{
    int value = -1;
    bool visible = false;
    // The outputs start with values a query must replace: the texts have to end as nullopt, the
    // count as 0 and the fetched pointer as null.
    std::optional<std::string> text = "before";
    EXPECT_EQ(set.getKind(value), kAnnotationNoData);
    EXPECT_EQ(set.getName(text), kAnnotationNoData);
    EXPECT_EQ(text, std::nullopt);
    EXPECT_EQ(set.getShowState(value), kAnnotationNoData);
    EXPECT_EQ(set.isEditorVisible(visible), kAnnotationNoData);
    // getName has just cleared the text, so it is filled again to show that getDrawingStandard
    // clears it too.
    text = "before";
    EXPECT_EQ(set.getDrawingStandard(text), kAnnotationNoData);
    EXPECT_EQ(text, std::nullopt);
    EXPECT_EQ(set.getLinkTable(), nullptr);
    // Runs one kind past the leader and includes index -1. On a live set a bad index answers 3, so
    // this also shows that "no data" is decided before the index is looked at.
    for (int kind = 0; kind <= kAnnotationLeader + 1; ++kind) {
        int count = -1;
        EXPECT_EQ(set.getAnnotationCount(kind, count), kAnnotationNoData);
        EXPECT_EQ(count, 0);
        for (int index : {-1, 0, 1}) {
            Annotation fetched = std::make_unique<CC5AnnotationText>(nullptr);
            EXPECT_EQ(set.getAnnotation(kind, index, fetched), kAnnotationNoData);
            EXPECT_EQ(fetched, nullptr);
        }
    }
    // The cast holds only for a text annotation, which is what expectAnswers fetches; the corpus
    // test passes null and skips this.
    if (annotation) {
        int layer = -1;
        EXPECT_EQ(static_cast<const CC5AnnotationText&>(*annotation).getLayer(layer), kAnnotationNoData);
    }
}

class AnnotationSetLifetime : public ::testing::Test {
protected:
    void SetUp() override
    {
        setReaderError(kReaderErrorNone);
        enableFeatureReading();
        enableAnnotationReading();
    }
    // The documents are locals of the test body, so they are closed before the reading switches go
    // back here.
    void TearDown() override
    {
        disableFeatureReading();
        readerState().annotationReading = 0;
        setReaderError(kReaderErrorNone);
    }
    // Writes a new part on each call and keeps its file object in the fixture, so that it outlasts
    // the call; a second call replaces the first.
    std::string partPath()
    {
        part_ = writeAnnotatedPart();
        return part_->path();
    }
    TemporaryFolder folder;

private:
    std::unique_ptr<TemporaryFile> part_;
};

// A set kept after its part document or product handle was deleted answers
// "no data", and so does the annotation fetched from it.
TEST_F(AnnotationSetLifetime, ASetThatOutlivesItsDocumentAnswersNoData)
{
    const struct {
        const char* what;
        // A function instead of an open document, so that each case is opened in its own pass,
        // after the previous one has closed.
        std::function<OpenDocument()> open;
    } cases[] = {
        {"part document", [this] { return openPart(partPath()); }},
        {"product handle", [this] { return openProduct(writeAnnotatedProduct(folder)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenDocument document = c.open();
        ASSERT_NE(document.set, nullptr);
        const Annotation text = expectAnswers(*document.set);
        document.owner.reset();
        expectNoData(*document.set, text.get());
    }
}

// Two documents open at once: the part's set takes the slots over, and the
// product's set answers "no data" from then on, also after its product went;
// the part's set answers until its own document goes.
TEST_F(AnnotationSetLifetime, ASetWhoseSectionsANewerSetTookOverAnswersNoData)
{
    OpenDocument product = openProduct(writeAnnotatedProduct(folder));
    ASSERT_NE(product.set, nullptr);
    const Annotation productText = expectAnswers(*product.set);
    // Shows that the product had a link table, which gives meaning to the null that expectNoData
    // wants after the takeover.
    ASSERT_NE(product.set->getLinkTable(), nullptr);
    OpenDocument part = openPart(partPath());
    ASSERT_NE(part.set, nullptr);
    expectNoData(*product.set, productText.get());
    product.owner.reset();
    expectNoData(*product.set, productText.get());
    // Asked after the older product went, so it also shows that deleting a superseded document
    // leaves the part's slots filled.
    const Annotation partText = expectAnswers(*part.set);
    part.owner.reset();
    expectNoData(*part.set, partText.get());
}

TEST_F(AnnotationSetLifetime, TheCorpusProductsSetAnswersNoDataOnceItsHandleIsDeleted)
{
    const std::filesystem::path path = corpusRoot() / "r14" / "cad" / "input_end.CATProduct";
    // The corpus may be absent, and the test is then skipped instead of failing.
    if (!std::filesystem::is_regular_file(path))
        GTEST_SKIP() << "no corpus product " << path;
    OpenDocument document = openProduct(path.string());
    ASSERT_NE(document.set, nullptr);
    std::optional<std::string> standard;
    EXPECT_EQ(document.set->getDrawingStandard(standard), kAnnotationOk);
    EXPECT_EQ(standard, "ISO");
    document.owner.reset();
    expectNoData(*document.set, nullptr);
}

}  // namespace
