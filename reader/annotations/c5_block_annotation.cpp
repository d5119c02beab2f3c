/*
 * Answers questions about one drawing annotation by looking up its feature and attributes afresh
 * on each call. Apart from getKind, requests pass through block() to dataObject(), which gives
 * null when held_ has no data, and feature() takes the drawing feature from the block; a null
 * there ends in an error code before the stored pointers are followed. Views and leaders are built
 * as new objects by CC5AnnotationFactory and owned by the caller. Some outputs are written only
 * where the model holds a value, so what the caller put in a placement or frame can survive the
 * call.
 */
#include "reader/annotations/c5_block_annotation.h"

#include "reader/annotations/annotation_slots.h"
#include "reader/annotations/c5_annotation_factory.h"
#include "reader/annotations/c5_annotation_leader.h"
#include "reader/annotations/c5_tps_object.h"
#include "reader/annotations/rtf_reader.h"
#include "reader/annotations/symbol_text.h"
#include "reader/features/c5_attribute.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/c5_visu_value.h"

namespace {

// Bytes of the "VPLine" data that a frame takes.
constexpr size_t kLineAttributeB = 6;
constexpr size_t kLineAttributeA = 5;
// Start of a run: colour element k comes from byte 2 + k, so element 2 is byte 4, just below
// kLineAttributeA.
constexpr size_t kLineColourFirst = 2;
constexpr int32_t kNoScoring = 255;
// Tolerances and roughness symbols draw this frame around their texts.
constexpr int32_t kDisplayFrameNumber = 81;

// Double 0 of the attribute when it holds exactly one.
bool singleDouble(const CC5Feature* feature, const char* name, double& out)
{
    const CC5Attribute* attribute = feature->findAttribute(name);
    // A list of two or more doubles counts as absent too. out then keeps the caller's value, which
    // getPlacement relies on for x and y.
    if (!attribute || attribute->getDoubleCount() != 1)
        return false;
    out = attribute->getDouble(0);
    return true;
}

// Maps the first stored byte of integer 0 to a scoring code: 1 gives 2, 3 gives 3, and other bytes
// give 1, the same answer as for a missing or empty attribute.
int32_t textScoring(const CC5Attribute* parameter)
{
    // The count is tested before the raw bytes are indexed below, so they are read only when there
    // is an integer behind them.
    if (!parameter || parameter->getIntCount() == 0 || parameter->getInt(0) == kNoScoring)
        return 1;
    switch (parameter->getRawIntBytes()[0]) {
    case 1:
        return 2;
    case 3:
        return 3;
    default:
        return 1;
    }
}

}  // namespace

CC5BlockAnnotation::CC5BlockAnnotation(int kind, const CC5DataObject* dataObject)
    : kind_(kind), dataObject_(dataObject)
{
    // Without a data object no block is made. block() and feature() then give null, and
    // getShowState, for one, returns kAnnotationNoData.
    if (dataObject)
        block_ = std::make_unique<CC5AnnotationBlock>(dataObject);
}

int CC5BlockAnnotation::getKind(int& kind) const
{
    kind = kind_;
    return kAnnotationOk;
}

const CC5DataObject* CC5BlockAnnotation::dataObject() const
{
    return held_.data() ? dataObject_ : nullptr;
}

const CC5Feature* CC5BlockAnnotation::feature() const
{
    const CC5AnnotationBlock* own = block();
    return own ? own->getAnnotationFeature() : nullptr;
}

int CC5BlockAnnotation::getShowState(int& state) const
{
    const CC5Feature* annotation = feature();
    if (!annotation)
        return kAnnotationNoData;
    state = annotation->getShowState();
    return kAnnotationOk;
}

int CC5BlockAnnotation::getLayer(int& layer) const
{
    // Set before the feature is looked up, so a caller sees -1 when there is no feature.
    layer = -1;
    const CC5Feature* annotation = feature();
    if (!annotation)
        return kAnnotationNoData;
    annotation->getLayer(layer);
    return kAnnotationOk;
}

int CC5BlockAnnotation::getView(std::unique_ptr<CC5AnnotationBase>& view, int noViewCode) const
{
    view.reset();
    const CC5Feature* annotation = feature();
    if (!annotation)
        return kAnnotationNoData;
    // block() needs no test of its own here: feature() is reached through it, so a feature implies
    // a block.
    const CC5DataObject* object = annotationSlots().data->findDataObjectById(block()->findViewId(annotation));
    if (!object)
        return kAnnotationNoData;
    // Two failures stay apart: a view id that leads to no data object gives kAnnotationNoData,
    // while an object from which the factory makes nothing gives the caller's noViewCode.
    view = CC5AnnotationFactory(object).createAnnotation();
    return view ? kAnnotationOk : noViewCode;
}

int CC5BlockAnnotation::getComponentCount(int& count) const
{
    const CC5AnnotationBlock* own = block();
    if (!own)
        return kAnnotationNoData;
    count = own->getComponentCount();
    // The block reports failure as a count of -1, and that -1 is also left in the caller's count.
    return count == -1 ? kAnnotationFailed : kAnnotationOk;
}

int CC5BlockAnnotation::getComponentGeometry(int index, std::unique_ptr<CC5Object>& geometry) const
{
    geometry.reset();
    const CC5AnnotationBlock* own = block();
    if (!own)
        return kAnnotationNoData;
    // No reader registers the groups of toleranced geometry, so the lookup by
    // the component's cell tag ends here.
    annotationSlots().data->findTtrsGroup(own->getComponentTag(index));
    return kAnnotationFailed;
}

int CC5BlockAnnotation::getRotation(double& angle, double axis[3]) const
{
    // Zeroed ahead of the block test, so angle and axis are defined even when the result is
    // kAnnotationNoData.
    angle = 0.0;
    axis[0] = axis[1] = axis[2] = 0.0;
    const CC5AnnotationBlock* own = block();
    return own ? own->getRotation(angle, axis) : kAnnotationNoData;
}

int CC5BlockAnnotation::getAnchor(int& anchor, double position[2]) const
{
    // Only position is cleared; anchor keeps the caller's value when there is no block.
    position[0] = position[1] = 0.0;
    const CC5AnnotationBlock* own = block();
    return own ? own->getAnchorPosition(anchor, position) : kAnnotationNoData;
}

int CC5BlockAnnotation::getAngle(double& angle) const
{
    angle = 0.0;
    const CC5Feature* annotation = feature();
    if (!annotation)
        return kAnnotationNoData;
    const CC5Attribute* attribute = annotation->findAttribute("AnnAngle");
    if (!attribute)
        return kAnnotationAttributeMissing;
    // An attribute that is present but holds no doubles still succeeds, with the angle at 0.
    if (attribute->getDoubleCount() > 0)
        angle = attribute->getDouble(0);
    return kAnnotationOk;
}

int CC5BlockAnnotation::getTextStyle(CC5TextStyle& style, int mode) const
{
    // Only the two optional members are cleared here; the numeric ones go to the block as the
    // caller left them.
    style.fontName.reset();
    style.colour.reset();
    const CC5AnnotationBlock* own = block();
    return own ? own->getTextStyle(style, mode) : kAnnotationNoData;
}

int CC5BlockAnnotation::getLeaderCount(int& count) const
{
    count = 0;
    const CC5Feature* annotation = feature();
    if (!annotation)
        return kAnnotationNoData;
    // No list means no leaders: the count stays 0 and the call succeeds.
    if (const CC5Attribute* list = annotation->findAttribute("LeaderList"))
        count = list->getIntCount();
    return kAnnotationOk;
}

// The order of the tests decides which code the caller gets. With no "LeaderList" the count is 0,
// so index 0 gives kAnnotationAttributeMissing but index 1 gives kAnnotationOutOfRange.
int CC5BlockAnnotation::getLeader(std::unique_ptr<CC5AnnotationLeader>& leader, int index) const
{
    leader.reset();
    int count = 0;
    // The result can be ignored because count is 0 on failure.
    getLeaderCount(count);
    // An index equal to the count passes for now, so that a missing feature or list can be
    // reported first.
    if (index < 0 || index > count)
        return kAnnotationOutOfRange;
    const CC5Feature* annotation = feature();
    if (!annotation)
        return kAnnotationNoData;
    const CC5Attribute* list = annotation->findAttribute("LeaderList");
    if (!list)
        return kAnnotationAttributeMissing;
    // With two leaders, index 2 gets this far and is turned away before the list is read at that
    // index.
    if (index == count)
        return kAnnotationOutOfRange;
    const CC5Feature* branch = annotationSlots().drawing->findObjectById(list->getInt(index));
    if (!branch)
        return kAnnotationNoData;
    leader = CC5AnnotationFactory(branch).createLeader();
    return leader ? kAnnotationOk : kAnnotationNotCreated;
}

int CC5BlockAnnotation::getText(CC5TextPlacement& placement, std::optional<CC5TextStyle>& style) const
{
    style.reset();
    const CC5Feature* annotation = feature();
    if (!annotation)
        return kAnnotationNoData;
    const CC5VisuValue* parallel = dataObject()->findVisuValue("TPSDisplayParallelOnScreen");
    placement.parallelToScreen = parallel ? parallel->getIntValue() : 0;
    // Seeded from the caller's record because getPlacement leaves x, y and rotation alone when the
    // model lacks them; without this the copies back would store undefined values.
    double values[4] = {placement.x, placement.y, placement.rotation, placement.angle};
    getPlacement(values);
    placement.x = values[0];
    placement.y = values[1];
    placement.rotation = values[2];
    placement.angle = values[3];
    const CC5Attribute* rtf = annotation->findAttribute("RTFString");
    const char* text = rtf && rtf->getReferenceCount() > 0 ? rtf->getReference(0) : nullptr;
    // A null pointer must not reach the string_view. Without rich text placement.text is left as
    // it was and style stays empty, yet the call succeeds.
    if (text) {
        CC5TextStyle format;
        placement.text = splitSymbolText(rtfConvertToText(std::string_view(text), &format));
        // Moved only after the conversion has filled format, so style has a value exactly when
        // rich text was converted.
        style = std::move(format);
    }
    return kAnnotationOk;
}

int CC5BlockAnnotation::getPlacement(double placement[4]) const
{
    const CC5Feature* annotation = feature();
    if (!annotation)
        return kAnnotationNoData;
    singleDouble(annotation, "AnnPositionX", placement[0]);
    singleDouble(annotation, "AnnPositionY", placement[1]);
    // The rotation comes from the data object's own block, whereas x, y and angle come from the
    // drawing feature.
    const CC5TpsObject* annot = dataObject()->findTpsObject("AnnotBloc");
    if (annot && annot->getDoubleCount() == 1)
        placement[2] = annot->getDouble(0);
    if (!singleDouble(annotation, "AnnAngle", placement[3]))
        placement[3] = 0.0;
    return kAnnotationOk;
}

void CC5BlockAnnotation::fillFrameLines(const CC5Feature& annotation, CC5TextFrame& frame)
{
    // A missing attribute resets the orientation to 0, but one that is present without integers
    // leaves the frame's value. The line spacing below follows the same rule.
    const CC5Attribute* orientation = annotation.findAttribute("OrientationReference");
    if (!orientation)
        frame.orientation = 0;
    else if (orientation->getIntCount() > 0)
        frame.orientation = orientation->getInt(0);
    if (const CC5VisuValue* line = annotation.findVisuValue("VPLine")) {
        const std::vector<uint8_t>& data = line->getBytes();
        // Each byte is checked against the size separately, so short data fills what it can: four
        // bytes supply colour elements 0 and 1 and leave the remaining fields unchanged.
        if (data.size() > kLineAttributeB)
            frame.lineAttributeB = data[kLineAttributeB];
        if (data.size() > kLineAttributeA)
            frame.lineAttributeA = data[kLineAttributeA];
        for (size_t k = 0; k < frame.colour.size(); ++k)
            if (data.size() > kLineColourFirst + k)
                frame.colour[k] = data[kLineColourFirst + k];
    }
    const CC5Attribute* spacing = annotation.findAttribute("LineSpacing");
    if (!spacing)
        frame.lineSpacing = 0.0;
    else if (spacing->getDoubleCount() > 0)
        frame.lineSpacing = spacing->getDouble(0);
}

void CC5BlockAnnotation::fillFrameAnchor(const CC5Feature& annotation, const char* name, CC5TextFrame& frame)
{
    const CC5Attribute* anchor = annotation.findAttribute(name);
    if (anchor && anchor->getIntCount() > 0) {
        // One integer packs both parts in decimal: 21 gives column 1 and row 2.
        frame.anchorColumn = anchor->getInt(0) % 10;
        frame.anchorRow = anchor->getInt(0) / 10;
    }
}

int CC5BlockAnnotation::getFrame(CC5TextFrame& frame) const
{
    const CC5Feature* annotation = feature();
    if (!annotation)
        return kAnnotationNoData;
    fillFrameLines(*annotation, frame);
    const CC5Attribute* delta = annotation->findAttribute("AnchorLeaderDelta");
    // The side is 1 only for exactly two doubles with the second larger: 1.0 and 2.5 give 1, equal
    // values give 0.
    frame.leaderSide = delta && delta->getDoubleCount() == 2 && delta->getDouble(1) > delta->getDouble(0) ? 1 : 0;
    // The number sits on a linked feature; if the link, the attribute or its integer is missing,
    // the frame number is 0.
    const CC5Feature* textFrame = annotation->getLinkedFeature("GlobalTextFrame", 0);
    const CC5Attribute* number = textFrame ? textFrame->findAttribute("DescriptNo") : nullptr;
    frame.frameNumber = number && number->getIntCount() > 0 ? number->getInt(0) : 0;
    fillFrameAnchor(*annotation, "AnchorPos", frame);
    frame.textScoring = textScoring(annotation->findAttribute("TextGlobalParameter"));
    return kAnnotationOk;
}

int CC5BlockAnnotation::getDisplay(CC5TextFrame& frame) const
{
    const CC5Feature* annotation = feature();
    if (!annotation)
        return kAnnotationNoData;
    fillFrameLines(*annotation, frame);
    // These fields are fixed rather than read, so values left in a reused frame are overwritten.
    frame.leaderSide = 0;
    frame.frameNumber = kDisplayFrameNumber;
    fillFrameAnchor(*annotation, "AnchorPosition", frame);
    frame.textScoring = 1;
    return kAnnotationOk;
}
