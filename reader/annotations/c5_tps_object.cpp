#include "reader/annotations/c5_tps_object.h"

#include <cstring>

#include "reader/util/stream_string.h"
#include "reader/util/tag_stream.h"

namespace {

// The body of each data type as a run of steps:
//   s  one value, dropped            v  a value, or a block skipped whole
//   i  a count, then the integers    b  a value or block when the next byte is 229
//   d  a count, then the doubles     I  one integer
//   r  a count, then the names       R  a count, then integers with their stored bytes
//   n  a count, then names dropped
// and the bodies of their own: T target groups, G the tail of an integer
// block, F flag note items, V a view transformation.
struct TpsType {
    const char* name;
    int code;
    const char* grammar;
};

constexpr TpsType kTpsTypes[] = {
    {"RGESpecObject", 1, "ssss"},
    {"RGEComponent", 2, "ssss"},
    {"CATTPSSetData", 3, "ssssssvssss"},
    {"CATTPSSetViewData", 4, "ss"},
    {"CATTPSTTRSData", 5, "ssss"},
    {"CATTPSAnnotData", 6, "dibs"},
    {"CATTPSDatumData", 7, "sis"},
    {"CATTPSCkeData", 8, "sis"},
    {"CATTPSDimVisu", 9, "ssss"},
    {"CATTPSViewData", 10, "s"},
    {"CATTPSDimVisuData", 11, "ssss"},
    {"CATTPSTolUnitBasisData", 12, "iisis"},
    {"CATTPSDimensionData", 13, "iisis"},
    {"CATTPSFrameData", 14, "isis"},
    {"CATTPSFrameBoxData", 15, "si"},
    {"CATTPSShiftedProfData", 16, "iisis"},
    {"CATTPSFeaturesData", 17, "sis"},
    {"CATTPSCaptureData", 18, "is"},
    {"CATTPSCaptureViewData", 19, "is"},
    {"CATTPSCaptureCGData", 20, "i"},
    {"CATTPSCameraCache", -26, "idis"},
    {"CATTPSCaptureView3DData", 31, "dis"},
    {"CATTPSCapturePartInstAndBodyData", 32, "ivs"},
    {"CATTPSTTRSViewData", 21, "isis"},
    {"CATTPSNoaData", 22, "ins"},
    {"CATTPSNoaEditData", 23, "iis"},
    {"CATTPSCGManagerBodyData", 24, "sis"},
    {"CATTasSDSampleMVCompData", 25, "sis"},
    {"CATTPSGenerativeDimData", 26, "sis"},
    {"CATTPSSetCaptureData", 28, "ssis"},
    {"CATTPSDimTolGeneralData", 29, "isis"},
    {"CATTPSDefaultAnnot", 33, "iisis"},
    {"CATTPSIsADefaultAnnot", -34, "isis"},
    {"CATTPSToleranceData", 1001, "iisis"},
    {"CATTPSToleranceWiDRFData", 1002, "iisis"},
    {"CATTPSTargetData", 1003, "Tssss"},
    {"CATTPSDeviationCorrelatedData", 1005, "idsis"},
    {"CATTPSAnnotationTasData", 1007, "dsis"},
    {"CATTPSDistancePtPtData", 1008, "dsis"},
    {"RGEInteger", -1, "iG"},
    {"RGEBlocMath", -2, "sIds"},
    {"CATTPSTextData", -3, "ns"},
    {"CATTPSStatusData", -4, "isi"},
    {"CATTPSTargetLabelData", -5, "nsi"},
    {"CATTPSFlagNoteData", -6, "Fs"},
    {"CATIAReleaseBloc", -7, "issss"},
    {"TTRSGeomCGMId", -8, "issss"},
    {"TTRSGeomCGMIdPart", -9, "issss"},
    {"CATTPSCATIAReleaseData", -10, "issss"},
    {"CATTPSViewTransfData", -11, "V"},
    {"CATTPSDeviationData", 1004, "dsis"},
    {"CATTPSDeviationTypeData", -12, "isis"},
    {"CATTasSDNormalData", -13, "dsis"},
    {"CATTasSDUniformData", -14, "dsis"},
    {"CATTasSDConstantData", -15, "dsis"},
    {"CATTasSDPearsonData", -16, "dsis"},
    {"CATTasSDPoissonData", -17, "dsis"},
    {"CATTasSDSnedecorData", -18, "isis"},
    {"CATTPSDirectionsData", -19, "dsis"},
    {"CATTasSDSampleMVData", -20, "iisis"},
    {"CATTasStatValues", -21, "dsis"},
    {"RGEGSMCurve", -22, "dsiis"},
    {"CATTPSCaptureV4IndexData", -23, "is"},
    {"CATTPSCaptureV4ViewIndexData", -24, "is"},
    {"TTRSLocalAxis", -25, "idsiis"},
    {"BasicEasy", 1006, "Rdrsisssss"},
    {"TTRSRespec", 27, "isis"},
    {"CATTPSExtractionViewData", -27, "iisis"},
    {"CATTPSDimOrientedData", -28, "isis"},
    {"CATTPSAssociatedBasicDimData", 30, "sis"},
};

// An integer block whose next byte is this carries four trailing values.
constexpr uint8_t kLongIntegerTail = 213;
// Item tags of a flag note besides the tagged-stream markers.
constexpr int32_t kItemCountedText = 250;

const TpsType* findTpsType(const char* typeName)
{
    if (!typeName)
        return nullptr;
    for (const TpsType& type : kTpsTypes)
        if (std::strcmp(type.name, typeName) == 0)
            return &type;
    return nullptr;
}

}  // namespace

int classifyTpsType(const char* typeName)
{
    const TpsType* type = findTpsType(typeName);
    return type ? type->code : 0;
}

CC5TpsObject::~CC5TpsObject() = default;

const char* CC5TpsObject::getName() const
{
    return name_ ? name_->getText() : nullptr;
}

const char* CC5TpsObject::getTypeName() const
{
    return typeName_ ? typeName_->getText() : nullptr;
}

const char* CC5TpsObject::getReference(int i) const
{
    if (!inRange(i, getReferenceCount()))
        return nullptr;
    const CUtStreamString* reference = references_[size_t(i)];
    return reference ? reference->getText() : nullptr;
}

int CC5TpsObject::read()
{
    CUtTagStream& stream = tagStream();
    name_ = stream.readObjectReference();
    typeName_ = stream.readObjectReference();
    const TpsType* type = findTpsType(getTypeName());
    typeCode_ = type ? type->code : 0;
    if (type)
        readBody(type->grammar);
    return 1;
}

void CC5TpsObject::readBody(const char* grammar)
{
    CUtTagStream& stream = tagStream();
    bool present;
    for (const char* step = grammar; *step; ++step) {
        switch (*step) {
        case 's':
            stream.readTaggedValue();
            break;
        case 'i':
            readIntegers();
            break;
        case 'd':
            readDoubles(readCount());
            break;
        case 'r':
            readReferences(true);
            break;
        case 'n':
            readReferences(false);
            break;
        case 'v':
            stream.readValueOrSkipBlock(present);
            break;
        case 'b':
            if (stream.peekByte() == kMarkerBlock)
                stream.readValueOrSkipBlock(present);
            break;
        case 'I':
            integers_.push_back(stream.readTaggedValue());
            break;
        case 'R':
            readRawIntegers();
            break;
        case 'T':
            readTargetGroups();
            break;
        case 'G': {
            const int tail = stream.peekByte() == kLongIntegerTail ? 4 : 1;
            for (int k = 0; k < tail; ++k)
                stream.readTaggedValue();
            break;
        }
        case 'F':
            readFlagNoteItems();
            break;
        case 'V':
            readViewTransformation();
            break;
        default:
            break;
        }
    }
}

// A number leaves a byte for each element of its list. A marker in its place
// counts its own value and a structure byte, left unread, counts 255: the list
// reads on, with at most 255 elements.
int32_t CC5TpsObject::readCount()
{
    CUtTagStream& stream = tagStream();
    bool number;
    const int32_t n = stream.readTaggedValue(number);
    if (number)
        stream.requireElements(n);
    return n;
}

void CC5TpsObject::readIntegers()
{
    readIntegers(readCount());
}

// An integer read at a structure byte leaves the stream where it was, and so
// would every one after it: the list ends there, with that one value, so that
// what a list holds stays bounded by the bytes it reads.
void CC5TpsObject::readIntegers(int32_t n)
{
    CUtTagStream& stream = tagStream();
    for (int32_t i = 0; i < n; ++i) {
        const int32_t before = stream.tell();
        integers_.push_back(stream.readTaggedValue());
        if (stream.tell() == before)
            break;
    }
}

void CC5TpsObject::readRawIntegers()
{
    CUtTagStream& stream = tagStream();
    const int32_t n = readCount();
    for (int32_t i = 0; i < n; ++i) {
        uint8_t stored[4] = {};
        bool present;
        const int32_t before = stream.tell();
        integers_.push_back(stream.readTaggedValue(present, stored));
        rawIntBytes_.insert(rawIntBytes_.end(), stored, stored + 4);
        if (stream.tell() == before)
            break;
    }
}

void CC5TpsObject::readDoubles(int32_t n)
{
    CUtTagStream& stream = tagStream();
    for (int32_t i = 0; i < n; ++i) {
        bool present;
        doubles_.push_back(stream.readTaggedDouble(present));
    }
}

void CC5TpsObject::readReferences(bool kept)
{
    CUtTagStream& stream = tagStream();
    const int32_t n = readCount();
    for (int32_t i = 0; i < n; ++i) {
        CUtStreamString* reference = stream.readObjectReference();
        if (kept)
            references_.push_back(reference);
    }
}

void CC5TpsObject::readTargetGroups()
{
    CUtTagStream& stream = tagStream();
    const int32_t groups = readCount();
    for (int32_t g = 0; g < groups; ++g) {
        const int32_t before = stream.tell();
        readIntegers();
        if (stream.tell() == before)
            break;
    }
}

void CC5TpsObject::readFlagNoteItems()
{
    CUtTagStream& stream = tagStream();
    const int32_t items = readCount();
    for (int32_t item = 0; item < items; ++item) {
        bool present;
        int32_t value = stream.readTaggedValue(present);
        if (present) {
            integers_.push_back(value);
            value = stream.readTaggedValue(present);
            if (present)
                continue;
        }
        switch (value) {
        case kMarkerBlock: {
            const int32_t length = stream.readInt32(1);
            stream.require(length);
            stream.skip(length);
            stream.readTaggedValue();
            break;
        }
        case kMarkerDouble:
            stream.skip(1);
            break;
        case kMarkerZero:
            stream.skip(2);
            break;
        case kItemCountedText: {
            stream.skip(2);
            const int32_t length = stream.readInt32(1);
            if (length != 0) {
                stream.require(int64_t(length) + 1);
                stream.skip(length + 1);
            } else {
                stream.readCountedString();
            }
            break;
        }
        default:
            break;
        }
    }
}

void CC5TpsObject::readViewTransformation()
{
    CUtTagStream& stream = tagStream();
    const int32_t n = readCount();
    if (n <= 0) {
        stream.readTaggedValue();
        return;
    }
    readDoubles(n);
    if (stream.readTaggedValue() == 0)
        return;
    readIntegers(n);
    stream.readTaggedValue();
}
