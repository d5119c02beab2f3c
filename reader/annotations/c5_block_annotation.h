#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "reader/annotations/annotation_records.h"
#include "reader/annotations/c5_annotation_base.h"
#include "reader/annotations/c5_annotation_block.h"
#include "reader/annotations/c5_text_style.h"

class CC5AnnotationLeader;
class CC5DataObject;
class CC5Feature;

// Root of the annotations of kinds 2 to 10: a data object, the drawing
// feature its "AnnotBloc" names and the block over both. It holds the
// operations that most of these kinds share; each kind publishes those it
// has. Every operation reads the feature model when it is called.
class CC5BlockAnnotation : public CC5AnnotationBase {
public:
    int getKind(int& kind) const override;

protected:
    CC5BlockAnnotation(int kind, const CC5DataObject* dataObject);

    // Null once the sections it was made over are no longer held.
    const CC5DataObject* dataObject() const;
    const CC5Feature* feature() const;
    const CC5AnnotationBlock* block() const { return dataObject() ? block_.get() : nullptr; }
    const CC5HeldSections& held() const { return held_; }

    int getShowState(int& state) const;
    int getLayer(int& layer) const;
    // noViewCode: the result when the view data object yields no annotation.
    int getView(std::unique_ptr<CC5AnnotationBase>& view, int noViewCode = kAnnotationNotCreated) const;
    int getComponentCount(int& count) const;
    // Tolerancing groups are not registered: nothing is found (0).
    int getComponentGeometry(int index, std::unique_ptr<CC5Object>& geometry) const;
    int getRotation(double& angle, double axis[3]) const;
    int getAnchor(int& anchor, double position[2]) const;
    int getAngle(double& angle) const;
    int getTextStyle(CC5TextStyle& style, int mode) const;
    int getLeaderCount(int& count) const;
    int getLeader(std::unique_ptr<CC5AnnotationLeader>& leader, int index) const;
    // The placement and plain text of a text or flag note; style receives the
    // character format at the end of its rich text.
    int getText(CC5TextPlacement& placement, std::optional<CC5TextStyle>& style) const;
    int getFrame(CC5TextFrame& frame) const;
    // x, y, rotation and angle, each only where the feature holds it (the
    // angle 0 otherwise).
    int getPlacement(double placement[4]) const;
    // The frame of tolerances and roughness symbols: the lines of a text's
    // frame, frame 81, their own anchor attribute, no leader side.
    int getDisplay(CC5TextFrame& frame) const;

private:
    static void fillFrameLines(const CC5Feature& annotation, CC5TextFrame& frame);
    static void fillFrameAnchor(const CC5Feature& annotation, const char* name, CC5TextFrame& frame);

    int kind_;
    CC5HeldSections held_;
    const CC5DataObject* dataObject_;
    std::unique_ptr<CC5AnnotationBlock> block_;
};
