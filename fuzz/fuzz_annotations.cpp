// Feeds arbitrary bytes as a drawing section and an annotation section (a
// little-endian 32-bit size of the drawing section, its bytes, then the
// annotation section), builds an annotation set over them and asks every
// query of the set and of each annotation it hands out, following views,
// leaders and branches four levels deep. Nothing may read outside the bytes,
// allocate beyond them, or hang.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "reader/annotations/c5_annotation_coord_dim.h"
#include "reader/annotations/c5_annotation_datum.h"
#include "reader/annotations/c5_annotation_dimension.h"
#include "reader/annotations/c5_annotation_factory.h"
#include "reader/annotations/c5_annotation_flag_note.h"
#include "reader/annotations/c5_annotation_leader.h"
#include "reader/annotations/c5_annotation_reference_frame.h"
#include "reader/annotations/c5_annotation_roughness.h"
#include "reader/annotations/c5_annotation_target.h"
#include "reader/annotations/c5_annotation_set.h"
#include "reader/annotations/c5_annotation_text.h"
#include "reader/annotations/c5_annotation_tolerance.h"
#include "reader/annotations/c5_annotation_view.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/feature_sections.h"
#include "reader/storage/reader_state.h"

namespace {

// Walks the annotation reader over made-up sections and throws away the answers; a crash, a hang
// or a sanitizer report is the result. The entry point cuts the input in two, loads both parts
// into the reader's global containers and builds a set on them. askSet goes through the
// annotations by kind, askAnnotation picks the questions by class, and the ask functions come back
// to it through views and datum targets. That recursion carries a depth, because a view can lead
// to an annotation whose view is asked in turn. The set goes out of scope before the containers
// are released.
constexpr int kDepth = 4;
constexpr int kLastKind = 12;
// Beyond these the lists only repeat what the fuzzer has seen.
constexpr int kMaxItems = 16;

// Declared ahead because askNote, askCommon, askDatum and askView call it, while its own body
// leads back to them.
void askAnnotation(CC5AnnotationBase* annotation, int depth);

// Asks a leader for its plain values, then its points, gaps and branches. Branches are leaders
// themselves, so the function calls itself with a greater depth; at kDepth they are still created
// but no longer entered.
void askLeader(const CC5AnnotationLeader& leader, int depth)
{
    int value = 0;
    double pair[2];
    CC5LeaderAttachment attachment;
    leader.getKind(value);
    leader.getSymbolType(value);
    leader.getAttachment(attachment);
    leader.getAnchorPoint(value);
    int count = 0;
    leader.getPointCount(count);
    // Starts one below the first index and ends two past the last to try the range checks. With
    // count 2 the indices are -1, 0, 1, 2, 3; with count 100 the cap stops the loop after 15.
    for (int i = -1; i <= count + 1 && i < kMaxItems; ++i)
        leader.getPoint(pair, i);
    leader.getGapCount(count);
    for (int i = -1; i <= count + 1 && i < kMaxItems; ++i)
        leader.getGap(pair, i);
    leader.getBranchCount(count);
    for (int i = -1; i <= count + 1 && i < kMaxItems; ++i) {
        std::unique_ptr<CC5AnnotationLeader> branch;
        leader.getBranch(branch, pair, i);
        if (branch && depth < kDepth)
            askLeader(*branch, depth + 1);
    }
}

// A template because texts and flag notes are asked through the same method names; the calls are
// bound to the class that askAnnotation has found.
template <typename Note>
void askNote(const Note& note, int depth)
{
    int value = 0;
    CC5TextPlacement placement;
    std::optional<CC5TextStyle> style;
    CC5TextFrame frame;
    note.getShowState(value);
    note.getLayer(value);
    note.getText(placement, style);
    note.getFrame(frame);
    note.getComponentCount(value);
    std::unique_ptr<CC5Object> geometry;
    note.getComponentGeometry(0, geometry);
    int leaders = 0;
    note.getLeaderCount(leaders);
    for (int i = -1; i <= leaders + 1 && i < kMaxItems; ++i) {
        std::unique_ptr<CC5AnnotationLeader> leader;
        note.getLeader(leader, i);
        if (leader && depth < kDepth)
            askLeader(*leader, depth + 1);
    }
    std::unique_ptr<CC5AnnotationBase> view;
    note.getView(view);
    // The view may be null; askAnnotation then returns at once. Without the depth check a view
    // listing this same note would send the walk round for ever.
    if (depth < kDepth)
        askAnnotation(view.get(), depth + 1);
}

// The queries that most annotation kinds publish.
template <typename Annotation>
void askCommon(const Annotation& annotation, int depth)
{
    int value = 0;
    annotation.getShowState(value);
    annotation.getLayer(value);
    annotation.getComponentCount(value);
    std::unique_ptr<CC5Object> geometry;
    annotation.getComponentGeometry(0, geometry);
    std::unique_ptr<CC5AnnotationBase> view;
    annotation.getView(view);
    if (depth < kDepth)
        askAnnotation(view.get(), depth + 1);
}

template <typename Annotation>
void askLeaders(const Annotation& annotation, int depth)
{
    int leaders = 0;
    annotation.getLeaderCount(leaders);
    for (int i = -1; i <= leaders + 1 && i < kMaxItems; ++i) {
        std::unique_ptr<CC5AnnotationLeader> leader;
        annotation.getLeader(leader, i);
        if (leader && depth < kDepth)
            askLeader(*leader, depth + 1);
    }
}

// Datums, targets and coordinate dimensions are placed like texts.
template <typename Annotation>
void askPlaced(const Annotation& annotation, int depth)
{
    askCommon(annotation, depth);
    askLeaders(annotation, depth);
    int anchor = 0;
    double position[2];
    double angle = 0;
    double axis[3];
    annotation.getAnchor(anchor, position);
    annotation.getRotation(angle, axis);
    annotation.getAngle(angle);
    CC5TextStyle style;
    annotation.getTextStyle(style);
}

// The counterpart of askPlaced for tolerances and roughness symbols, which are asked for a
// placement of four numbers and a frame instead of an anchor and a rotation.
template <typename Annotation>
void askDisplayed(const Annotation& annotation, int depth)
{
    askCommon(annotation, depth);
    askLeaders(annotation, depth);
    double placement[4];
    CC5TextFrame frame;
    std::optional<CC5TextStyle> style;
    annotation.getPlacement(placement);
    annotation.getDisplay(frame);
    annotation.getTextStyle(style);
}

void askDatum(const CC5AnnotationDatum& datum, int depth)
{
    askPlaced(datum, depth);
    std::optional<std::string> text;
    datum.getLabel(text);
    int count = 0;
    datum.getTargetCount(count);
    for (int i = -1; i <= count + 1 && i < kMaxItems; ++i) {
        std::unique_ptr<CC5AnnotationBase> target;
        datum.getTarget(i, target);
        if (depth < kDepth)
            askAnnotation(target.get(), depth + 1);
    }
}

void askTarget(const CC5AnnotationTarget& target, int depth)
{
    askPlaced(target, depth);
    std::optional<std::string> text;
    int diameter = 0;
    target.getLabel(text, diameter);
    target.getSecondLabel(text);
}

void askTolerance(const CC5AnnotationTolerance& tolerance, int depth)
{
    askDisplayed(tolerance, depth);
    std::optional<std::string> text;
    std::optional<std::string> flags;
    tolerance.getUpperText(text, flags);
    tolerance.getLowerText(text, flags);
    int boxes = 0;
    tolerance.getBoxCount(boxes);
    for (int box = -1; box <= boxes + 1 && box < kMaxItems; ++box) {
        // Set to 0 for each box, so a box that gives no last index does not inherit the previous
        // one's; the inner loop then still asks -1, 0 and 1.
        int last = 0;
        int type = 0;
        tolerance.getBoxLastIndex(box, last);
        tolerance.getToleranceType(box, type);
        // last is an index and not a count: last = 3 asks -1 to 4, one past the end.
        for (int i = -1; i <= last + 1 && i < kMaxItems; ++i)
            tolerance.getBoxText(box, i, text, flags);
    }
}

void askRoughness(const CC5AnnotationRoughness& roughness, int depth)
{
    askDisplayed(roughness, depth);
    int value = 0;
    int second = 0;
    roughness.getSymbolType(value, second);
    roughness.getInversion(value);
    roughness.getLayMode(value);
    std::optional<std::string> text;
    std::optional<std::string> flags;
    for (int i = 0; i <= CC5AnnotationRoughness::kTextCount + 1; ++i)
        roughness.getText(i, text, flags);
}

void askDimension(const CC5AnnotationDimension& dimension, int depth)
{
    askCommon(dimension, depth);
    double angle = 0;
    double axis[3];
    dimension.getRotation(angle, axis);
    int value = 0;
    dimension.getDimensionType(value);
    dimension.getValueStyleCode(value);
    CC5DimValue dimValue;
    dimension.getMainValue(dimValue);
    dimension.getDualValue(dimValue);
    CC5DimValueFormat format;
    dimension.getValueFormat(format);
    CC5DimLine line;
    dimension.getDimensionLine(line);
    CC5DimExtensionLines extension;
    dimension.getExtensionLines(extension);
    CC5DimTolerance tolerance;
    dimension.getMainTolerance(tolerance);
    dimension.getDualTolerance(tolerance);
}

void askView(const CC5AnnotationView& view, int depth)
{
    double axis[9];
    int value = 0;
    view.getAxis(axis);
    view.getShowState(value);
    int count = 0;
    view.getAnnotationCount(count);
    for (int i = -1; i <= count + 1 && i < kMaxItems; ++i) {
        std::unique_ptr<CC5AnnotationBase> annotation;
        view.getAnnotation(i, annotation);
        if (depth < kDepth)
            askAnnotation(annotation.get(), depth + 1);
    }
    for (int kind = 0; kind <= kLastKind; ++kind) {
        // Index 0 of each kind is fetched even when the count is 0, and the result is not entered;
        // the recursion goes through the full list above.
        view.getAnnotationCountOfKind(kind, count);
        std::unique_ptr<CC5AnnotationBase> annotation;
        view.getAnnotationOfKind(kind, 0, annotation);
    }
}

// Chooses by the object's class, not by the kind number, so the two may disagree without a wrong
// cast. The first match ends the chain: a class derived from another one in it would have to be
// tested before its base. An object of none of these classes is only asked for its kind.
void askAnnotation(CC5AnnotationBase* annotation, int depth)
{
    if (!annotation)
        return;
    int kind = -1;
    annotation->getKind(kind);
    if (auto* text = dynamic_cast<CC5AnnotationText*>(annotation)) {
        askNote(*text, depth);
    } else if (auto* note = dynamic_cast<CC5AnnotationFlagNote*>(annotation)) {
        askNote(*note, depth);
        int count = 0;
        note->getHyperlinkCount(count);
        std::optional<std::string> path;
        for (int i = -1; i <= count && i < kMaxItems; ++i)
            note->getHyperlink(path, i);
    } else if (auto* view = dynamic_cast<const CC5AnnotationView*>(annotation)) {
        askView(*view, depth);
    } else if (auto* datum = dynamic_cast<const CC5AnnotationDatum*>(annotation)) {
        askDatum(*datum, depth);
    } else if (auto* target = dynamic_cast<const CC5AnnotationTarget*>(annotation)) {
        askTarget(*target, depth);
    } else if (auto* frame = dynamic_cast<const CC5AnnotationReferenceFrame*>(annotation)) {
        std::array<std::optional<std::string>, CC5AnnotationReferenceFrame::kBoxCount> texts;
        frame->getFrameTexts(texts);
    } else if (auto* tolerance = dynamic_cast<const CC5AnnotationTolerance*>(annotation)) {
        askTolerance(*tolerance, depth);
    } else if (auto* roughness = dynamic_cast<const CC5AnnotationRoughness*>(annotation)) {
        askRoughness(*roughness, depth);
    } else if (auto* dimension = dynamic_cast<const CC5AnnotationDimension*>(annotation)) {
        askDimension(*dimension, depth);
    } else if (auto* coord = dynamic_cast<const CC5AnnotationCoordDim*>(annotation)) {
        askPlaced(*coord, depth);
        std::array<std::optional<std::string>, CC5AnnotationCoordDim::kSubtextCount> texts;
        coord->getSubtexts(texts);
    }
}

void askSet(const CC5AnnotationSet& set)
{
    int value = 0;
    bool visible = false;
    std::optional<std::string> text;
    set.getKind(value);
    set.getName(text);
    set.getShowState(value);
    set.getDrawingStandard(text);
    set.isEditorVisible(visible);
    for (int kind = 0; kind <= kLastKind; ++kind) {
        int count = 0;
        set.getAnnotationCount(kind, count);
        for (int i = -1; i <= count + 1 && i < kMaxItems; ++i) {
            std::unique_ptr<CC5AnnotationBase> annotation;
            set.getAnnotation(kind, i, annotation);
            // Each annotation starts at depth 0 and so gets the full kDepth levels below it.
            askAnnotation(annotation.get(), 0);
        }
    }
    // Every leader of the drawing section, as the factory makes them.
    const CC5FeatureContainer* drawing = getDrawingContainer();
    // At most 16 * 16 = 256 features are tried, and none when there is no drawing container. The
    // factory is tried on each feature whatever it is, so the leader may be null.
    for (int i = 0; drawing && i < drawing->getFeatureCount() && i < kMaxItems * kMaxItems; ++i) {
        std::unique_ptr<CC5AnnotationLeader> leader = CC5AnnotationFactory(drawing->getFeatureAt(i)).createLeader();
        if (leader)
            askLeader(*leader, 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Fewer than 4 bytes cannot hold the size field; the upper limit of 1 MiB bounds the work per
    // input and keeps the lengths within int32_t.
    if (size < 4 || size > (1u << 20))
        return 0;
    uint32_t split = 0;
    // The lowest byte comes first: 2C 01 00 00 gives 44 + 256 = 300. The cast comes before the
    // shift, since a byte promoted to int and shifted by 24 could overflow it.
    for (int k = 0; k < 4; ++k)
        split |= uint32_t(data[k]) << (8 * k);
    const size_t rest = size - 4;
    // A size larger than what follows is cut down, so both pointers stay within the input: with
    // 100 bytes left, a size of 300 gives 100 and 0, a size of 60 gives 60 and 40.
    const size_t drawingSize = split <= rest ? split : rest;
    enableAnnotationReading();
    // The containers are global and outlive a call, so they are emptied before loading as well as
    // afterwards.
    releaseFeatureContainers();
    loadDrawingContainer(data + 4, static_cast<int32_t>(drawingSize));
    loadTtrsContainer(data + 4 + drawingSize, static_cast<int32_t>(rest - drawingSize));
    {
        const CC5AnnotationSet set(getDrawingContainer(), getTtrsContainer());
        askSet(set);
    }
    releaseFeatureContainers();
    // The error is global as well; left set, it would be carried into the next input.
    setReaderError(kReaderErrorNone);
    return 0;
}
