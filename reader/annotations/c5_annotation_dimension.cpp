/*
 * Reads a dimension's display data out of stored records in the drawing section. The constructor
 * follows the annotation feature to the early dimension and from there, by link ids, to the lines
 * and value objects, keeping plain pointers to all three. The getters reach those pointers through
 * early(), lines() and value(), which turn null when the drawing section is no longer held. The
 * value, line and tolerance readers share one pattern: write presets, fail if the object they need
 * is null, then fill fields from each record that is long enough. A missing or short record is
 * therefore not an error, and such a call still returns kAnnotationOk.
 */
#include "reader/annotations/c5_annotation_dimension.h"

#include <cstring>

#include "reader/annotations/annotation_slots.h"
#include "reader/annotations/c5_annotation_block.h"
#include "reader/annotations/c5_tps_object.h"
#include "reader/features/c5_attribute.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"

namespace {

// The shortest records each step reads.
constexpr int kComponentInts = 5;
constexpr int kComponentDoubles = 4;
// Double 4 of a component is optional: four doubles are enough for its two values, and a fifth
// also replaces the preset of scaledValueD.
constexpr int kComponentScaledD = 5;
constexpr int kValueStyleInts = 12;
// One bound serves three readers, and the highest index read is 12. A shorter "DimMath" gives
// nothing to any of them, even to the extension lines, which use only doubles 0 to 3.
constexpr int kMathDoubles = 13;
constexpr int kDimStyleInts = 8;
constexpr int kValueInstInts = 3;
// More than the highest integer read, which is 13: a record of 14 to 17 integers is left unread as
// a whole.
constexpr int kDimLineInts = 18;
constexpr int kDimLineDoubles = 8;
constexpr int kExtensionInts = 8;
constexpr int kExtensionDoubles = 8;
constexpr int kFunnelDoubles = 3;
constexpr int kFunnelInts = 2;
constexpr int kToleranceInts = 4;
constexpr int kDimInstTypeInts = 2;
// Types past the known ones read as this.
constexpr int32_t kFirstUnknownType = 5;
constexpr int32_t kDefaultType = 2;

// A null object or a null type name counts as no match, so the result of an id lookup can be
// passed in unchecked.
bool hasTypeName(const CC5DataObject* object, const char* name)
{
    const char* type = object ? object->getTypeName() : nullptr;
    return type && std::strcmp(type, name) == 0;
}

const CC5TpsObject* record(const CC5DataObject* object, const char* name)
{
    return object ? object->findTpsObject(name) : nullptr;
}

// A null record counts as too short, so one call covers both the lookup and the length before any
// indexed read.
bool atLeastInts(const CC5TpsObject* r, int n)
{
    return r && r->getIntCount() >= n;
}

bool atLeastDoubles(const CC5TpsObject* r, int n)
{
    return r && r->getDoubleCount() >= n;
}

// Colours of records are stored integers: without stored bytes (records of
// other types, or fewer raw integers) the colour is black.
CC5DimColour colourOf(const CC5TpsObject& r, int i)
{
    return colourOfStoredInteger(r.getInt(i), r.getRawIntBytes(i));
}

// Copies of the first n reference texts, at most N of them.
template <size_t N>
std::array<std::optional<std::string>, N> referenceTexts(const CC5TpsObject& r)
{
    std::array<std::optional<std::string>, N> texts;
    // A null reference leaves its slot empty instead of moving later texts up: "a", null, "c"
    // fills slots 0 and 2. References from N on are dropped.
    for (int i = 0; i < r.getReferenceCount() && i < int(N); ++i)
        if (const char* text = r.getReference(i))
            texts[size_t(i)] = std::string(text);
    return texts;
}

// Double 0 of a feature's attribute when it holds doubles.
void firstDouble(const CC5Feature* feature, const char* name, double& out)
{
    // Without the attribute or a double in it, out is not written, so the caller's earlier value
    // stays.
    const CC5Attribute* attribute = feature ? feature->findAttribute(name) : nullptr;
    if (attribute && attribute->getDoubleCount() > 0)
        out = attribute->getDouble(0);
}

}  // namespace

// Each early return leaves the remaining members at null or -1, and the getters treat those as
// missing data, so construction itself reports no failure.
CC5AnnotationDimension::CC5AnnotationDimension(const CC5DataObject* dataObject)
    : CC5BlockAnnotation(kAnnotationDimension, dataObject)
{
    const CC5Feature* annotation = feature();
    if (!annotation)
        return;
    // Read before the drawing section is needed, so the sector is kept even when the early
    // dimension can't be found.
    if (const CC5Attribute* sector = annotation->findAttribute("AngleSector"); sector && sector->getIntCount() > 0)
        angleSector_ = sector->getInt(0);
    const CC5Attribute* earlyId = annotation->findAttribute("DimensionEarly");
    CC5FeatureContainer* drawing = annotationSlots().drawing;
    if (!earlyId || earlyId->getIntCount() == 0 || !drawing)
        return;
    const CC5DataObject* candidate = drawing->findDataObjectById(earlyId->getInt(0));
    // The id alone does not prove what was found. An object of another type is refused here,
    // before its records are read as those of an early dimension.
    if (!hasTypeName(candidate, "CATDrwDimensionEarly"))
        return;
    early_ = candidate;
    const CC5TpsObject* instance = early_->findTpsObject("DimInst");
    if (!instance)
        return;
    // Links are told apart by type name, not by position, and other types are passed over. The
    // loop runs to the end, so if two links have the same type the later one wins.
    for (int i = 0; i < instance->getLinkIdCount(); ++i) {
        const CC5DataObject* linked = drawing->findDataObjectById(instance->getLinkId(i));
        if (hasTypeName(linked, "CATDrwDimLinesEarly"))
            lines_ = linked;
        else if (hasTypeName(linked, "CATDrwDimValueEarly"))
            value_ = linked;
    }
    // Only integer 0 is used, but a record with a single integer leaves the type at -1. The links
    // above are taken whatever the integer count.
    if (atLeastInts(instance, kDimInstTypeInts))
        dimensionType_ = instance->getInt(0);
}

// Getters must come through these three accessors: using the members directly would skip the test
// that the drawing section is still held.
const CC5DataObject* CC5AnnotationDimension::early() const
{
    return held().drawing() ? early_ : nullptr;
}

const CC5DataObject* CC5AnnotationDimension::lines() const
{
    return held().drawing() ? lines_ : nullptr;
}

const CC5DataObject* CC5AnnotationDimension::value() const
{
    return held().drawing() ? value_ : nullptr;
}

int CC5AnnotationDimension::getDimensionType(int& type) const
{
    // -1 means the constructor read no type. Stored types 0 to 4 pass unchanged, while 7 gives 2,
    // and the call succeeds even without an early dimension.
    type = dimensionType_ == -1 || dimensionType_ >= kFirstUnknownType ? kDefaultType : dimensionType_;
    return kAnnotationOk;
}

int CC5AnnotationDimension::getValueStyleCode(int& code) const
{
    code = -1;
    if (!value())
        return kAnnotationFailed;
    const CC5TpsObject* style = record(value(), "DimValStyle");
    // A short style record still returns kAnnotationOk with code -1, so a caller can't take -1
    // alone as a failure.
    if (!atLeastInts(style, kValueStyleInts))
        return kAnnotationOk;
    // Codes 0 to 3 are passed on; a stored 4 or -2 gives -1.
    const int32_t stored = style->getInt(9);
    code = stored >= 0 && stored <= 3 ? stored : -1;
    return kAnnotationOk;
}

// The main and dual values lie in the same value object and differ only in the component record
// that readValue is told to look up.
int CC5AnnotationDimension::getMainValue(CC5DimValue& out) const
{
    return readValue("DimValCompMain", out);
}

int CC5AnnotationDimension::getDualValue(CC5DimValue& out) const
{
    return readValue("DimValCompDual", out);
}

int CC5AnnotationDimension::readValue(const char* componentName, CC5DimValue& out) const
{
    // Only these fields are preset. Others, such as valueA, secondValue and styleD, keep what the
    // caller passed in when their record is missing or short.
    out.value = -1.0;
    out.texts.reset();
    out.reserved = 0;
    out.colour = {0, 0, 0};
    out.scaledValueD = 100.0;
    out.styleFlag = 0;
    // The position comes from the annotation feature, not from the value object, so it is filled
    // even when the call fails just below.
    firstDouble(feature(), "AnnPositionX", out.x);
    firstDouble(feature(), "AnnPositionY", out.y);
    // The lines object is required too, although only "DimMath" is read from it.
    if (!value() || !lines())
        return kAnnotationFailed;
    if (const CC5TpsObject* component = record(value(), componentName)) {
        // Integers, doubles and references are tested separately, so a component short in one kind
        // still gives the others.
        if (atLeastInts(component, kComponentInts)) {
            out.valueB = component->getInt(2);
            out.valueC = component->getInt(3);
            out.valueA = component->getInt(4);
            out.colour = colourOf(*component, 0);
        }
        if (atLeastDoubles(component, kComponentDoubles)) {
            out.value = component->getDouble(0);
            out.secondValue = component->getDouble(1);
            // Stored as a fraction and also given times 100: 0.25 leaves secondValue at 0.25 and
            // makes scaledSecondValue 25.
            out.scaledSecondValue = component->getDouble(1) * 100.0;
            if (atLeastDoubles(component, kComponentScaledD))
                out.scaledValueD = component->getDouble(4) * 100.0;
        }
        if (component->getReferenceCount() > 0) {
            // firstText repeats slot 0 as it is, so it is empty when the first reference is null,
            // even if later ones hold text.
            out.texts = referenceTexts<CC5DimValue::kMaxTexts>(*component);
            out.firstText = (*out.texts)[0];
        }
    }
    if (const CC5TpsObject* style = record(value(), "DimValStyle"); atLeastInts(style, kValueStyleInts)) {
        // Any stored value other than 1 becomes 0, so the flag is only ever 0 or 1.
        out.styleFlag = style->getInt(1) == 1 ? 1 : 0;
        out.styleD = style->getInt(10);
        out.styleE = style->getInt(11);
        out.styleF = style->getInt(6);
        out.styleG = style->getInt(7);
        out.styleH = style->getInt(8);
    }
    if (const CC5TpsObject* math = record(lines(), "DimMath"); atLeastDoubles(math, kMathDoubles))
        out.mathValue = math->getDouble(12);
    return kAnnotationOk;
}

int CC5AnnotationDimension::getValueFormat(CC5DimValueFormat& format) const
{
    format.dualMode = -1;
    format.textMode = -1;
    format.texts.reset();
    // Set before the value object is checked, so the angle can be filled on a failed call.
    firstDouble(feature(), "AnnAngle", format.angle);
    if (!value())
        return kAnnotationFailed;
    if (const CC5TpsObject* style = record(value(), "DimValStyle"); atLeastInts(style, kValueStyleInts)) {
        format.formatB = style->getInt(4);
        format.formatA = style->getInt(5);
    }
    // This record belongs to the early dimension, unlike the others here. If early() is null the
    // lookup gives null and dualMode keeps -1.
    if (const CC5TpsObject* style = record(early(), "DimStyle"); atLeastInts(style, kDimStyleInts)) {
        const int32_t first = style->getInt(6);
        const int32_t second = style->getInt(7);
        // The pair (1,1) gives 1, (1,2) gives 0 and (2,1) gives 2. Any other pair, such as (2,2),
        // leaves -1.
        if (first == 1 && second == 1)
            format.dualMode = 1;
        else if (first == 1 && second == 2)
            format.dualMode = 0;
        else if (first == 2 && second == 1)
            format.dualMode = 2;
    }
    const CC5TpsObject* instance = record(value(), "DimValInst");
    if (!atLeastInts(instance, kValueInstInts))
        return kAnnotationOk;
    // Each double has its own test: a record of two doubles sets instanceValue1 and leaves
    // instanceValue2 alone.
    if (instance->getDoubleCount() > 1)
        format.instanceValue1 = instance->getDouble(1);
    if (instance->getDoubleCount() > 2)
        format.instanceValue2 = instance->getDouble(2);
    // Mode 0 carries no texts, and modes 1 and 2 both become textMode 1 with the texts copied. Any
    // other mode leaves textMode at -1 and the texts unset.
    const int32_t mode = instance->getInt(2);
    if (mode == 0) {
        format.textMode = 0;
    } else if (mode == 1 || mode == 2) {
        format.textMode = 1;
        format.texts = referenceTexts<CC5DimValueFormat::kMaxTexts>(*instance);
    }
    return kAnnotationOk;
}

int CC5AnnotationDimension::getDimensionLine(CC5DimLine& line) const
{
    line.firstEndSymbol = line.secondEndSymbol = -1;
    line.lineA = 0;
    // Taken from the constructor's copy, so it is set even when the lines object is missing.
    line.angleSector = angleSector_;
    if (!lines())
        return kAnnotationFailed;
    if (const CC5TpsObject* math = record(lines(), "DimMath"); atLeastDoubles(math, kMathDoubles)) {
        // Doubles 6 to 9 fill geometry 0 to 3; doubles 0 to 3 of the same record go to
        // getExtensionLines.
        for (int k = 0; k < 4; ++k)
            line.geometry[size_t(k)] = math->getDouble(6 + k);
        line.math10 = math->getDouble(10);
        line.math11 = math->getDouble(11);
    }
    const CC5TpsObject* dimLine = record(lines(), "DimLine");
    if (!atLeastInts(dimLine, kDimLineInts))
        return kAnnotationOk;
    // Integers 0 and 2 are the end values, and 1, 3 and 4 are colours, so each colour index must
    // go to colourOf rather than be read as a plain number.
    line.firstEndValue = dimLine->getInt(0);
    line.firstEndColour = colourOf(*dimLine, 1);
    line.secondEndValue = dimLine->getInt(2);
    line.secondEndColour = colourOf(*dimLine, 3);
    line.lineColour = colourOf(*dimLine, 4);
    // End symbols: 0 to 2 the same at both ends, 3 and 4 the two mixed pairs.
    static const int32_t kEnds[5][2] = {{0, 0}, {1, 1}, {2, 2}, {1, 2}, {2, 1}};
    const int32_t ends = dimLine->getInt(13);
    // The check guards the table index. A code outside 0 to 4 leaves both symbols at -1, while
    // code 3 gives 1 at the first end and 2 at the second.
    if (ends >= 0 && ends < 5) {
        line.firstEndSymbol = kEnds[ends][0];
        line.secondEndSymbol = kEnds[ends][1];
    }
    line.lineA = dimLine->getInt(10);
    line.lineB = dimLine->getInt(11);
    line.lineC = dimLine->getInt(12);
    // The order is not that of the record: integer 9 goes to lineD, and 10 to 12 go to lineA,
    // lineB and lineC.
    line.lineD = dimLine->getInt(9);
    if (atLeastDoubles(dimLine, kDimLineDoubles)) {
        line.firstEndSize = dimLine->getDouble(0);
        line.secondEndSize = dimLine->getDouble(1);
        line.lineValue2 = dimLine->getDouble(2);
        line.lineValue6 = dimLine->getDouble(6);
    }
    return kAnnotationOk;
}

int CC5AnnotationDimension::getExtensionLines(CC5DimExtensionLines& out) const
{
    out.funnel = 0;
    out.funnelFlag = 0;
    if (!lines())
        return kAnnotationFailed;
    if (const CC5TpsObject* extension = record(lines(), "ExtensionLine")) {
        if (atLeastInts(extension, kExtensionInts)) {
            out.firstMode = extension->getInt(6);
            out.secondMode = extension->getInt(7);
            out.colour = colourOf(*extension, 0);
            if (extension->getInt(5) == 1) {
                // Set before the "Funnel" lookup, so funnel can be 1 while the funnel values are
                // still the caller's.
                out.funnel = 1;
                if (const CC5TpsObject* funnel = record(lines(), "Funnel")) {
                    if (atLeastDoubles(funnel, kFunnelDoubles)) {
                        out.funnelValue0 = funnel->getDouble(0);
                        out.funnelValue1 = funnel->getDouble(1);
                        out.funnelValue2 = funnel->getDouble(2);
                    }
                    if (atLeastInts(funnel, kFunnelInts)) {
                        out.funnelFlag = funnel->getInt(0) == 1 ? 1 : 0;
                        out.funnelMode = funnel->getInt(1);
                    }
                }
            }
        }
        if (atLeastDoubles(extension, kExtensionDoubles)) {
            // The stored order crosses over: the first line takes doubles 5 and 3, the second 6
            // and 4.
            out.firstLine[0] = extension->getDouble(5);
            out.firstLine[1] = extension->getDouble(3);
            out.secondLine[0] = extension->getDouble(6);
            out.secondLine[1] = extension->getDouble(4);
            out.value7 = extension->getDouble(7);
            out.value0 = extension->getDouble(0);
        }
    }
    // Entries 2 and 3 of each line come from another record than entries 0 and 1, so a line can be
    // half filled when one of the two is missing or short.
    if (const CC5TpsObject* math = record(lines(), "DimMath"); atLeastDoubles(math, kMathDoubles)) {
        out.firstLine[2] = math->getDouble(0);
        out.firstLine[3] = math->getDouble(1);
        out.secondLine[2] = math->getDouble(2);
        out.secondLine[3] = math->getDouble(3);
    }
    return kAnnotationOk;
}

int CC5AnnotationDimension::getMainTolerance(CC5DimTolerance& tolerance) const
{
    return readTolerance("DimTolMain", tolerance);
}

int CC5AnnotationDimension::getDualTolerance(CC5DimTolerance& tolerance) const
{
    return readTolerance("DimTolDual", tolerance);
}

int CC5AnnotationDimension::readTolerance(const char* recordName, CC5DimTolerance& tolerance) const
{
    tolerance.present = 0;
    tolerance.firstValue = tolerance.secondValue = 0.0;
    tolerance.texts.reset();
    tolerance.count = 0;
    if (!value())
        return kAnnotationFailed;
    const CC5TpsObject* stored = record(value(), recordName);
    // Integer 3 decides whether there is a tolerance: 0 or a negative number returns kAnnotationOk
    // with present still 0, as a short record does.
    if (!atLeastInts(stored, kToleranceInts) || stored->getInt(3) < 1)
        return kAnnotationOk;
    tolerance.present = 1;
    // This is the stored integer, not the number of texts filled below. A loop over the texts has
    // to be bounded by kMaxTexts as well.
    tolerance.count = stored->getInt(3);
    if (stored->getDoubleCount() > 0)
        tolerance.firstValue = stored->getDouble(0);
    if (stored->getDoubleCount() > 1)
        tolerance.secondValue = stored->getDouble(1);
    tolerance.texts = referenceTexts<CC5DimTolerance::kMaxTexts>(*stored);
    return kAnnotationOk;
}

int CC5AnnotationDimension::getComponentCount(int& count) const
{
    count = 0;
    return CC5BlockAnnotation::getComponentCount(count);
}
