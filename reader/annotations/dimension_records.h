/*
 * Plain records that carry the parts of a dimension: its value, value format, line, extension
 * lines and tolerance. They hold no logic; each member has a default, so a fresh record is fully
 * defined before anything fills it. Texts are held as strings of their own, so copying a record
 * copies them too.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// What a dimension shows, read from the drawing objects behind it. The
// meanings of the style, format and line codes are not fixed: they are passed
// on as stored, named after where they come from.
using CC5DimColour = std::array<int32_t, 3>;
using CC5DimPoints = std::array<double, 4>;

// The main or dual value with its texts.
struct CC5DimValue {
    // The limit belongs to each record: nine texts here, two in the format and tolerance records.
    static constexpr int kMaxTexts = 9;

    int32_t valueA = 0;
    int32_t valueB = 0;
    // Starts at -1.0, unlike the other doubles, so 0 does not mark an unfilled value.
    double value = -1.0;
    double x = 0.0;
    double y = 0.0;
    double mathValue = 0.0;
    // Two levels of absence: the outer optional is empty when there is no set of texts, an inner
    // one when that position has none.
    std::optional<std::array<std::optional<std::string>, kMaxTexts>> texts;
    int32_t valueC = 0;
    int32_t styleD = 0;
    int32_t styleFlag = 0;
    int32_t styleE = 0;
    std::optional<std::string> firstText;
    double secondValue = 0.0;
    CC5DimColour colour = {0, 0, 0};
    // Starts at 100.0, while scaledSecondValue starts at 0.0.
    double scaledValueD = 100.0;
    double scaledSecondValue = 0.0;
    int32_t reserved = 0;
    int32_t styleF = 0;
    int32_t styleG = 0;
    int32_t styleH = 0;
};

struct CC5DimValueFormat {
    static constexpr int kMaxTexts = 2;

    int32_t formatA = 0;
    int32_t formatB = 0;
    int32_t dualMode = -1;
    double angle = 0.0;
    double instanceValue1 = 0.0;
    double instanceValue2 = 0.0;
    int32_t textMode = -1;
    std::optional<std::array<std::optional<std::string>, kMaxTexts>> texts;
};

struct CC5DimLine {
    CC5DimPoints geometry = {0, 0, 0, 0};
    double math10 = 0.0;
    double math11 = 0.0;
    // Starts at -1, like both end symbols, which keeps an unfilled code distinct from a stored 0.
    int32_t angleSector = -1;
    CC5DimColour lineColour = {0, 0, 0};
    int32_t lineC = 0;
    int32_t lineB = 0;
    double lineValue2 = 0.0;
    double lineValue6 = 0.0;
    int32_t lineA = 0;
    int32_t lineD = 0;
    int32_t firstEndSymbol = -1;
    CC5DimColour firstEndColour = {0, 0, 0};
    double firstEndSize = 0.0;
    int32_t firstEndValue = 0;
    int32_t secondEndSymbol = -1;
    CC5DimColour secondEndColour = {0, 0, 0};
    double secondEndSize = 0.0;
    int32_t secondEndValue = 0;
};

struct CC5DimExtensionLines {
    CC5DimColour colour = {0, 0, 0};
    double value0 = 0.0;
    double value7 = 0.0;
    int32_t firstMode = 0;
    CC5DimPoints firstLine = {0, 0, 0, 0};
    int32_t secondMode = 0;
    CC5DimPoints secondLine = {0, 0, 0, 0};
    int32_t funnel = 0;
    double funnelValue1 = 0.0;
    double funnelValue0 = 0.0;
    double funnelValue2 = 0.0;
    int32_t funnelFlag = 0;
    int32_t funnelMode = 0;
};

struct CC5DimTolerance {
    static constexpr int kMaxTexts = 2;

    int32_t present = 0;
    double firstValue = 0.0;
    double secondValue = 0.0;
    std::optional<std::array<std::optional<std::string>, kMaxTexts>> texts;
    int32_t count = 0;
};
