#pragma once
// One entry of a figure's line block: a segment between two points given by their indexes, or a
// colour change (from = LINE_COLOR_ENTRY, to = the colour number 0-15) for the segments after it.

constexpr int LINE_COLOR_ENTRY = 4095;

struct Line {
    int from;
    int to;
};
