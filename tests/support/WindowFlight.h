#pragma once
// What the window tests read of a flight and do to it while the program runs: the trace's whole
// rows so far (the program may be writing the next one), a wait until they show something, the
// mouse moved with xdotool in steps, as a hand moves it, and the colours of a shot of the window.

#include "support/FileText.h"
#include "support/PngImage.h"
#include "support/TraceTable.h"
#include "support/XvfbServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

// Pixels of one colour in a rectangle of the page, in a shot of the window (the page scaled).
inline int CountColour(const PngImage &png, uint32_t colour, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0 * png.height / 350; y < y1 * png.height / 350; ++y)
        for (int x = x0 * png.width / 640; x < x1 * png.width / 640; ++x)
            n += png.At(x, y) == colour ? 1 : 0;
    return n;
}

inline TraceTable TraceSoFar(const std::string &path)
{
    const std::string text = ReadText(path);
    return TraceTable(text.substr(0, text.rfind('\n') + 1));
}

// Waits until the trace's rows so far satisfy pred; false after the time.
inline bool WaitForTrace(const std::string &path, const std::function<bool(const TraceTable &)> &pred, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        const TraceTable t = TraceSoFar(path);
        if (!t.rows.empty() && pred(t))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

// steps moves of (dx, dy) pixels, 30 ms apart; a failed xdotool fails the test.
inline void MoveMouse(const XvfbServer &x, int dx, int dy, int steps)
{
    for (int i = 0; i < steps; ++i) {
        std::string out;
        EXPECT_EQ(RunXdotool(x, {"mousemove_relative", "--", std::to_string(dx), std::to_string(dy)}, &out), 0) << out;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
}
