// Feeds arbitrary bytes as a drawing section and an annotation section (a
// little-endian 32-bit size of the drawing section, its bytes, then the
// annotation section), builds an annotation set over them and asks every
// query of the set and of each annotation it hands out, following views,
// leaders and branches four levels deep. Nothing may read outside the bytes,
// allocate beyond them, or hang.
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "reader/annotations/c5_annotation_factory.h"
#include "reader/annotations/c5_annotation_flag_note.h"
#include "reader/annotations/c5_annotation_leader.h"
#include "reader/annotations/c5_annotation_set.h"
#include "reader/annotations/c5_annotation_text.h"
#include "reader/annotations/c5_annotation_view.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/feature_sections.h"
#include "reader/storage/reader_state.h"

namespace {

constexpr int kDepth = 4;
constexpr int kLastKind = 12;
// Beyond these the lists only repeat what the fuzzer has seen.
constexpr int kMaxItems = 16;

void askAnnotation(CC5AnnotationBase* annotation, int depth);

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
    if (depth < kDepth)
        askAnnotation(view.get(), depth + 1);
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
        view.getAnnotationCountOfKind(kind, count);
        std::unique_ptr<CC5AnnotationBase> annotation;
        view.getAnnotationOfKind(kind, 0, annotation);
    }
}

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
            askAnnotation(annotation.get(), 0);
        }
    }
    // Every leader of the drawing section, as the factory makes them.
    const CC5FeatureContainer* drawing = getDrawingContainer();
    for (int i = 0; drawing && i < drawing->getFeatureCount() && i < kMaxItems * kMaxItems; ++i) {
        std::unique_ptr<CC5AnnotationLeader> leader = CC5AnnotationFactory(drawing->getFeatureAt(i)).createLeader();
        if (leader)
            askLeader(*leader, 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4 || size > (1u << 20))
        return 0;
    uint32_t split = 0;
    for (int k = 0; k < 4; ++k)
        split |= uint32_t(data[k]) << (8 * k);
    const size_t rest = size - 4;
    const size_t drawingSize = split <= rest ? split : rest;
    enableAnnotationReading();
    releaseFeatureContainers();
    loadDrawingContainer(data + 4, static_cast<int32_t>(drawingSize));
    loadTtrsContainer(data + 4 + drawingSize, static_cast<int32_t>(rest - drawingSize));
    {
        const CC5AnnotationSet set(getDrawingContainer(), getTtrsContainer());
        askSet(set);
    }
    releaseFeatureContainers();
    setReaderError(kReaderErrorNone);
    return 0;
}
