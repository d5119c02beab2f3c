#pragma once

class CC5Feature;

// The labels of datums and targets are text features two links away from the
// annotation feature: item i of its "SubtextList", then that subtext's first
// "TextString". Either step may find nothing (null).
struct CC5SubtextLabel {
    const CC5Feature* subtext = nullptr;
    const CC5Feature* text = nullptr;
};

CC5SubtextLabel findSubtextLabel(const CC5Feature& annotation, int i);
