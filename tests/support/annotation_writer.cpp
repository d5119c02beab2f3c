/*
 * Writes annotation and drawing data in the form the reader expects, so that tests can describe
 * them as plain structures. A table gives, for each record type, the steps of its body, and
 * writeTpsRecord walks these steps to place the record's values. annotationObject wraps the
 * records into the parts of a section object: heads and bodies first, the links in a second part,
 * named integers in a third. AnnotationDocument::load finally builds both sections and hands them
 * to the reader.
 */
#include "tests/support/annotation_writer.h"

#include <algorithm>
#include <cstring>

#include "reader/features/feature_sections.h"
#include "reader/storage/reader_state.h"

namespace cv5test {

namespace {

// The steps of a record body, as the table of data types lists them.
enum class Step {
    Skip,          // one value
    Ints,          // a count, then integers
    Doubles,       // a count, then doubles
    Refs,          // a count, then names
    RefsDropped,   // a count, then names that the reader drops
    Int,           // one integer
    ValueOrBlock,  // one value
    BlockIf229,    // nothing unless a block: none is written
    TargetGroups,  // a count of groups, each a count and integers
    IntegerTail,   // one value (any byte but 213 ends the block)
    FlagNoteItems, // a count, then (number, number) items
    ViewTransform, // a count N, N doubles, a flag, N integers and one value
    RawInts,       // a count, then four-byte integers
};

using S = Step;

// One row of the table. The body lists the steps in stream order, and linkLists tells how many
// link lists follow for the record in the object's second part, where 0 means that nothing is
// written for it.
struct TpsType {
    const char* name;
    int linkLists;
    std::vector<Step> body;
};

// Built on first use and never changed afterwards, so the pointers that findType hands out stay
// valid.
const std::vector<TpsType>& tpsTypes()
{
    static const std::vector<TpsType> types = {
        {"RGESpecObject", 1, {S::Skip, S::Skip, S::Skip, S::Skip}},
        {"RGEComponent", 1, {S::Skip, S::Skip, S::Skip, S::Skip}},
        {"CATTPSSetData", 1,
         {S::Skip, S::Skip, S::Skip, S::Skip, S::Skip, S::Skip, S::ValueOrBlock, S::Skip, S::Skip, S::Skip, S::Skip}},
        {"CATTPSSetViewData", 1, {S::Skip, S::Skip}},
        {"CATTPSTTRSData", 1, {S::Skip, S::Skip, S::Skip, S::Skip}},
        {"CATTPSAnnotData", 1, {S::Doubles, S::Ints, S::BlockIf229, S::Skip}},
        {"CATTPSDatumData", 1, {S::Skip, S::Ints, S::Skip}},
        {"CATTPSCkeData", 1, {S::Skip, S::Ints, S::Skip}},
        {"CATTPSDimVisu", 1, {S::Skip, S::Skip, S::Skip, S::Skip}},
        {"CATTPSViewData", 1, {S::Skip}},
        {"CATTPSDimVisuData", 1, {S::Skip, S::Skip, S::Skip, S::Skip}},
        {"CATTPSTolUnitBasisData", 1, {S::Ints, S::Ints, S::Skip, S::Ints, S::Skip}},
        {"CATTPSDimensionData", 1, {S::Ints, S::Ints, S::Skip, S::Ints, S::Skip}},
        {"CATTPSFrameData", 1, {S::Ints, S::Skip, S::Ints, S::Skip}},
        {"CATTPSFrameBoxData", 1, {S::Skip, S::Ints}},
        {"CATTPSShiftedProfData", 1, {S::Ints, S::Ints, S::Skip, S::Ints, S::Skip}},
        {"CATTPSFeaturesData", 1, {S::Skip, S::Ints, S::Skip}},
        {"CATTPSCaptureData", 1, {S::Ints, S::Skip}},
        {"CATTPSCaptureViewData", 1, {S::Ints, S::Skip}},
        {"CATTPSCaptureCGData", 1, {S::Ints}},
        {"CATTPSCameraCache", 0, {S::Ints, S::Doubles, S::Ints, S::Skip}},
        {"CATTPSCaptureView3DData", 1, {S::Doubles, S::Ints, S::Skip}},
        {"CATTPSCapturePartInstAndBodyData", 1, {S::Ints, S::ValueOrBlock, S::Skip}},
        {"CATTPSTTRSViewData", 1, {S::Ints, S::Skip, S::Ints, S::Skip}},
        {"CATTPSNoaData", 1, {S::Ints, S::RefsDropped, S::Skip}},
        {"CATTPSNoaEditData", 1, {S::Ints, S::Ints, S::Skip}},
        {"CATTPSCGManagerBodyData", 1, {S::Skip, S::Ints, S::Skip}},
        {"CATTasSDSampleMVCompData", 1, {S::Skip, S::Ints, S::Skip}},
        {"CATTPSGenerativeDimData", 1, {S::Skip, S::Ints, S::Skip}},
        {"CATTPSSetCaptureData", 1, {S::Skip, S::Skip, S::Ints, S::Skip}},
        {"CATTPSDimTolGeneralData", 1, {S::Ints, S::Skip, S::Ints, S::Skip}},
        {"CATTPSDefaultAnnot", 1, {S::Ints, S::Ints, S::Skip, S::Ints, S::Skip}},
        {"CATTPSIsADefaultAnnot", 0, {S::Ints, S::Skip, S::Ints, S::Skip}},
        {"CATTPSToleranceData", 2, {S::Ints, S::Ints, S::Skip, S::Ints, S::Skip}},
        {"CATTPSToleranceWiDRFData", 2, {S::Ints, S::Ints, S::Skip, S::Ints, S::Skip}},
        {"CATTPSTargetData", 2, {S::TargetGroups, S::Skip, S::Skip, S::Skip, S::Skip}},
        {"CATTPSDeviationCorrelatedData", 2, {S::Ints, S::Doubles, S::Skip, S::Ints, S::Skip}},
        {"CATTPSAnnotationTasData", 2, {S::Doubles, S::Skip, S::Ints, S::Skip}},
        {"CATTPSDistancePtPtData", 2, {S::Doubles, S::Skip, S::Ints, S::Skip}},
        {"RGEInteger", 0, {S::Ints, S::IntegerTail}},
        {"RGEBlocMath", 0, {S::Skip, S::Int, S::Doubles, S::Skip}},
        {"CATTPSTextData", 0, {S::RefsDropped, S::Skip}},
        {"CATTPSStatusData", 0, {S::Ints, S::Skip, S::Ints}},
        {"CATTPSTargetLabelData", 0, {S::RefsDropped, S::Skip, S::Ints}},
        {"CATTPSFlagNoteData", 0, {S::FlagNoteItems, S::Skip}},
        {"CATIAReleaseBloc", 0, {S::Ints, S::Skip, S::Skip, S::Skip, S::Skip}},
        {"TTRSGeomCGMId", 0, {S::Ints, S::Skip, S::Skip, S::Skip, S::Skip}},
        {"TTRSGeomCGMIdPart", 0, {S::Ints, S::Skip, S::Skip, S::Skip, S::Skip}},
        {"CATTPSCATIAReleaseData", 0, {S::Ints, S::Skip, S::Skip, S::Skip, S::Skip}},
        {"CATTPSViewTransfData", 0, {S::ViewTransform}},
        {"CATTPSDeviationData", 2, {S::Doubles, S::Skip, S::Ints, S::Skip}},
        {"CATTPSDeviationTypeData", 0, {S::Ints, S::Skip, S::Ints, S::Skip}},
        {"CATTasSDNormalData", 0, {S::Doubles, S::Skip, S::Ints, S::Skip}},
        {"CATTasSDUniformData", 0, {S::Doubles, S::Skip, S::Ints, S::Skip}},
        {"CATTasSDConstantData", 0, {S::Doubles, S::Skip, S::Ints, S::Skip}},
        {"CATTasSDPearsonData", 0, {S::Doubles, S::Skip, S::Ints, S::Skip}},
        {"CATTasSDPoissonData", 0, {S::Doubles, S::Skip, S::Ints, S::Skip}},
        {"CATTasSDSnedecorData", 0, {S::Ints, S::Skip, S::Ints, S::Skip}},
        {"CATTPSDirectionsData", 0, {S::Doubles, S::Skip, S::Ints, S::Skip}},
        {"CATTasSDSampleMVData", 0, {S::Ints, S::Ints, S::Skip, S::Ints, S::Skip}},
        {"CATTasStatValues", 0, {S::Doubles, S::Skip, S::Ints, S::Skip}},
        {"RGEGSMCurve", 0, {S::Doubles, S::Skip, S::Ints, S::Ints, S::Skip}},
        {"CATTPSCaptureV4IndexData", 0, {S::Ints, S::Skip}},
        {"CATTPSCaptureV4ViewIndexData", 0, {S::Ints, S::Skip}},
        {"TTRSLocalAxis", 0, {S::Ints, S::Doubles, S::Skip, S::Ints, S::Ints, S::Skip}},
        {"BasicEasy", 2, {S::RawInts, S::Doubles, S::Refs, S::Skip, S::Ints, S::Skip, S::Skip, S::Skip, S::Skip, S::Skip}},
        {"TTRSRespec", 1, {S::Ints, S::Skip, S::Ints, S::Skip}},
        {"CATTPSExtractionViewData", 0, {S::Ints, S::Ints, S::Skip, S::Ints, S::Skip}},
        {"CATTPSDimOrientedData", 0, {S::Ints, S::Skip, S::Ints, S::Skip}},
        {"CATTPSAssociatedBasicDimData", 1, {S::Skip, S::Ints, S::Skip}},
    };
    return types;
}

const TpsType* findType(const std::string& name)
{
    for (const TpsType& type : tpsTypes())
        if (name == type.name)
            return &type;
    return nullptr;
}

constexpr size_t kLinkBlockSize = 30;
// The id takes bytes 25 to 28 of the block's 30.
constexpr size_t kLinkBlockIdOffset = 25;
constexpr uint8_t kEndByte = 0xFE;
constexpr uint8_t kIntegerEntry = 5;

// The wide flag changes only how the values are written, not the count. Without counted the number
// of values must already be known from elsewhere in the stream, as in the view transform.
void writeInts(TagStreamWriter& w, const std::vector<int32_t>& values, bool wide, bool counted = true)
{
    if (counted)
        w.number(static_cast<int32_t>(values.size()));
    for (int32_t value : values)
        wide ? w.int32Number(value) : w.number(value);
}

void writeDoubles(TagStreamWriter& w, const std::vector<double>& values)
{
    w.number(static_cast<int32_t>(values.size()));
    for (double value : values)
        w.doubleValue(value);
}

}  // namespace

// Keeps the order of the table, so a test can run through every type the writer knows.
const std::vector<std::string>& tpsTypeNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const TpsType& type : tpsTypes())
            all.emplace_back(type.name);
        return all;
    }();
    return names;
}

// An unknown type gives 0, the same answer as a known type without links.
int tpsLinkListCount(const std::string& typeName)
{
    const TpsType* type = findType(typeName);
    return type ? type->linkLists : 0;
}

// Writes name, type name and body. A type that is not in the table gets no body. Values go out
// once and later steps of the same kind write an empty list: with ints {4, 5}, the body Ints,
// Ints, Skip, Ints, Skip becomes 2 4 5, 0, 0, 0, 0.
void writeTpsRecord(TagStreamWriter& w, const TpsRecord& record)
{
    record.name.empty() ? w.emptyName() : w.name(record.name);
    w.name(record.typeName);
    const TpsType* type = findType(record.typeName);
    if (!type)
        return;
    bool intsWritten = false;
    bool doublesWritten = false;
    bool refsWritten = false;
    // Lives outside the lambda because takeInts returns a reference to it.
    const std::vector<int32_t> none;
    // The values go to the first step that takes them.
    auto takeInts = [&]() -> const std::vector<int32_t>& {
        const bool first = !intsWritten;
        // Set even when the record has no integers. A step that asks for them uses up its turn
        // either way.
        intsWritten = true;
        return first ? record.ints : none;
    };
    for (Step step : type->body) {
        switch (step) {
        case S::Skip:
        case S::ValueOrBlock:
        case S::IntegerTail:
            w.number(0);
            break;
        case S::BlockIf229:
            break;
        case S::Ints:
            writeInts(w, takeInts(), record.wideInts);
            break;
        case S::Int: {
            const std::vector<int32_t>& values = takeInts();
            // Only the first integer has a place here. Further ones are dropped, as the flag is
            // already set.
            w.number(values.empty() ? 0 : values[0]);
            break;
        }
        case S::RawInts:
            // These are wide whatever record.wideInts says.
            writeInts(w, takeInts(), true);
            break;
        case S::Doubles:
            writeDoubles(w, doublesWritten ? std::vector<double>() : record.doubles);
            doublesWritten = true;
            break;
        case S::Refs:
        case S::RefsDropped: {
            const std::vector<std::string> noRefs;
            // Both choices are const objects, so the reference binds to one of them without a
            // copy. noRefs must therefore live as long as refs. The bytes are the same for both
            // kinds of step, as only the reader treats them differently.
            const std::vector<std::string>& refs = refsWritten ? noRefs : record.refs;
            refsWritten = true;
            w.number(static_cast<int32_t>(refs.size()));
            for (const std::string& ref : refs)
                w.name(ref);
            break;
        }
        case S::TargetGroups: {
            const std::vector<int32_t>& values = takeInts();
            // All integers form a single group: {4, 5} is written as 1, 2, 4, 5, and no integers
            // as a count of 0 groups.
            w.number(values.empty() ? 0 : 1);
            if (!values.empty())
                writeInts(w, values, record.wideInts);
            break;
        }
        case S::FlagNoteItems: {
            const std::vector<int32_t>& values = takeInts();
            // The count is that of items, not of numbers: {4, 5} becomes 2, 4, 0, 5, 0.
            w.number(static_cast<int32_t>(values.size()));
            for (int32_t value : values)
                w.number(value).number(0);  // two numbers make one item
            break;
        }
        case S::ViewTransform: {
            // With doubles {1.5, 2.5} and ints {7, 8} the stream gets 2, 1.5, 2.5, 1, 7, 8, 0. If
            // the two lists differ in length, the flag is 0 and the integers are left out, since
            // the reader has only N to tell how many follow.
            const std::vector<int32_t>& values = takeInts();
            w.number(static_cast<int32_t>(record.doubles.size()));
            doublesWritten = true;
            if (record.doubles.empty()) {
                w.number(0);
                // Leaves the switch, not just the if, so neither the flag nor the integers are
                // written behind the 0, 0.
                break;
            }
            for (double value : record.doubles)
                w.doubleValue(value);
            // As many integers as doubles follow a non-zero flag.
            const bool withInts = values.size() == record.doubles.size();
            w.number(withInts ? 1 : 0);
            if (withInts) {
                writeInts(w, values, record.wideInts, false);
                w.number(0);
            }
            break;
        }
        }
    }
}

// Builds a zeroed block with the id in little-endian order, whatever byte order the writer uses:
// 1000 (0x3E8) puts E8 03 00 00 at offsets 25 to 28. The id is made unsigned before the shift, so
// -1 gives four FF bytes.
std::vector<uint8_t> linkBlock(int32_t id)
{
    std::vector<uint8_t> block(kLinkBlockSize, 0);
    for (size_t k = 0; k < 4; ++k)
        block[kLinkBlockIdOffset + k] = static_cast<uint8_t>(static_cast<uint32_t>(id) >> (8 * k));
    return block;
}

// The longer of the two id lists sets the number of entries, and the shorter one is filled up: a
// missing link id becomes 0, a missing block is left out. With linkIds {7} and blockIds {40, 41}
// the list reads 2, block 40, 7, block 41, 0.
void writeTpsLinks(TagStreamWriter& w, const TpsRecord& record)
{
    const size_t entries = std::max(record.linkIds.size(), record.blockIds.size());
    for (int pass = 0; pass < tpsLinkListCount(record.typeName); ++pass) {
        w.number(0);  // a value the reader passes over
        // The second list of a record repeats nothing: it is empty.
        w.number(pass == 0 ? static_cast<int32_t>(entries) : 0);
        for (size_t i = 0; pass == 0 && i < entries; ++i) {
            if (i < record.blockIds.size())
                w.block(linkBlock(record.blockIds[i]));
            w.number(i < record.linkIds.size() ? record.linkIds[i] : 0);
        }
    }
}

// The lambdas capture the object by value, so the result can be written after the argument is
// gone. Head and records go into the first part, the owner and the links into the second, closed
// by the end byte, and the named entries into the third.
SectionObject annotationObject(const AnnotationObject& object)
{
    return {3,
            [object](TagStreamWriter& w) {
                object.name.empty() ? w.emptyName() : w.name(object.name);
                w.name(object.typeName).byte(0).int32LittleEndian(object.id).number(1).number(2);
                w.number(static_cast<int32_t>(object.records.size()));
                for (const TpsRecord& record : object.records)
                    writeTpsRecord(w, record);
                w.number(0);
            },
            [object](TagStreamWriter& w) {
                w.number(object.owner);
                // Links carry no record name. Only the order ties them to their records, so it
                // must be the order of the first part.
                for (const TpsRecord& record : object.records)
                    writeTpsLinks(w, record);
                w.byte(kEndByte);
            },
            [object](TagStreamWriter& w) {
                // A count of 0 is the byte that marks no extension.
                w.number(static_cast<int32_t>(object.entries.size()));
                for (const auto& entry : object.entries)
                    w.name(entry.first).number(kIntegerEntry).number(entry.second);
            }};
}

SectionAttribute intAttribute(const std::string& name, std::vector<int32_t> values)
{
    return SectionAttribute(name, 1, std::move(values));
}

SectionAttribute realAttribute(const std::string& name, std::vector<double> values)
{
    SectionAttribute attribute(name, 7);
    attribute.doubles = std::move(values);
    return attribute;
}

SectionAttribute referenceAttribute(const std::string& name, std::vector<std::string> values)
{
    // The empty braces fill the place of the integer values, so that the names arrive as the
    // fourth argument.
    return SectionAttribute(name, 18, {}, std::move(values));
}

// The size shares one byte with its tag: 3 bytes of data give 233. As 230 + size must not exceed
// 255, data can hold at most 25 bytes.
SectionVisu visuData(const std::string& name, std::vector<uint8_t> data)
{
    // A non-zero leading number, then the tag that announces the data's size.
    std::vector<uint8_t> bytes = {0x82, static_cast<uint8_t>(230 + data.size())};
    bytes.insert(bytes.end(), data.begin(), data.end());
    return SectionVisu{name, bytes};
}

SectionFeature drawingFeature(const std::string& name, int32_t id, std::vector<int32_t> parents,
                              std::vector<SectionAttribute> attributes)
{
    SectionFeature feature(name, id);
    feature.parents = std::move(parents);
    feature.attributes = std::move(attributes);
    return feature;
}

// Containers of an earlier load are released before the byte members they were loaded from are
// replaced. The sections are built into members rather than locals because the loaders receive
// bare pointers, and so the bytes last as long as the document or until the next load. Annotation
// reading is switched on before either section is loaded.
void AnnotationDocument::load()
{
    releaseFeatureContainers();
    enableAnnotationReading();
    drawingBytes = drawing.build();
    annotationBytes = annotations.build();
    loadDrawingContainer(drawingBytes.data(), static_cast<int32_t>(drawingBytes.size()));
    loadTtrsContainer(annotationBytes.data(), static_cast<int32_t>(annotationBytes.size()));
}

}  // namespace cv5test
