#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// Where a text or flag note stands and what it says.
struct CC5TextPlacement {
    int32_t parallelToScreen = 0;
    std::optional<std::string> text;  // the plain text of its rich text
    double x = 0.0;
    double y = 0.0;
    double rotation = 0.0;
    double angle = 0.0;
};

// The frame and lines of a text or flag note.
struct CC5TextFrame {
    int32_t orientation = 0;
    int32_t leaderSide = 0;
    int32_t lineAttributeB = 0;
    int32_t lineAttributeA = 0;
    std::array<int32_t, 3> colour = {0, 0, 0};
    double lineSpacing = 0.0;
    int32_t frameNumber = 0;
    int32_t anchorColumn = 0;
    int32_t anchorRow = 0;
    int32_t textScoring = 1;
};

// Where a leader leaves its annotation.
struct CC5LeaderAttachment {
    double x = 0.0;
    double y = 0.0;
    double delta = -10000.0;
    double wrappingWidth = -10000.0;
    double secondDelta = 0.0;
    double thirdDelta = 0.0;
};
