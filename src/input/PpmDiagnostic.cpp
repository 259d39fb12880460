/*
 * Draws a page about a PPM signal, again and again until Escape. Each pass of Run updates the
 * input first, then takes the decoded channels and the receiver, draws the trace, the figures and
 * one bar per channel, prints a report when one is due, flips the page and drains the key queue. A
 * null receiver means a replay: the channels are still shown, but the trace stays empty and the
 * frame rate is left out.
 */
#include "input/PpmDiagnostic.h"

#include "core/Assert.h"
#include "devices/PpmChannels.h"
#include "devices/PpmDecoder.h"
#include "devices/PpmReceiver.h"
#include "graphics/Graph2D.h"
#include "input/ControllerOption.h"
#include "input/Input.h"
#include "physics/Aircraft.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/JoystickSource.h"
#include "platform/PpmCapture.h"
#include "screen/Screen.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kEscape = 27;
constexpr int kScopeTop = 64, kScopeBottom = 154;
constexpr int kBarLeft = 150, kBarRight = 630, kRowTop = 186, kRowStep = 16;

const char *PolarityText(plat::PpmDecoder::Polarity p)
{
    switch (p) {
    case plat::PpmDecoder::POLARITY_POSITIVE:
        return "positive (the pulses rise above the rest level)";
    case plat::PpmDecoder::POLARITY_NEGATIVE:
        return "negative (the pulses fall below the rest level)";
    default:
        return "not found yet";
    }
}

// The samples across the page, each column's lowest and highest joined.
void Scope(plat::Screen &s, const std::vector<int16_t> &samples)
{
    s.SetColor(8);
    s.Line(0, kScopeTop, 639, kScopeTop);
    s.Line(0, kScopeBottom, 639, kScopeBottom);
    s.Line(0, (kScopeTop + kScopeBottom) / 2, 639, (kScopeTop + kScopeBottom) / 2);
    if (samples.empty())
        return;
    // Maps the 16-bit range onto the scope, y growing downwards: -32768 gives 154, 0 gives 109
    // (the middle line) and 32767 gives 64.
    auto y = [](int v) { return kScopeBottom - (v + 32768) * (kScopeBottom - kScopeTop) / 65535; };
    s.SetColor(10);
    for (int x = 0; x < 640; ++x) {
        // Each column ends where the next begins, so no sample is dropped or drawn twice: of 2880
        // samples column 0 takes 0 to 3 and column 1 takes 4 to 8. With fewer than 640 samples
        // some columns are empty and must be skipped, as they have no lowest or highest to read.
        const size_t from = samples.size() * static_cast<size_t>(x) / 640, to = samples.size() * static_cast<size_t>(x + 1) / 640;
        if (from >= to)
            continue;
        const auto [lo, hi] = std::minmax_element(samples.begin() + static_cast<long>(from), samples.begin() + static_cast<long>(to));
        s.Line(x, y(*lo), x, y(*hi));
    }
}

void Print(const plat::PpmChannels &ppm, const plat::PpmReceiver *pReceiver)
{
    if (pReceiver)
        std::printf("ppm: polarity %s, %.0f frames a second, ",
                    pReceiver->Decoder().DetectedPolarity() == plat::PpmDecoder::POLARITY_POSITIVE   ? "positive"
                    : pReceiver->Decoder().DetectedPolarity() == plat::PpmDecoder::POLARITY_NEGATIVE ? "negative"
                                                                                                     : "unknown",
                    pReceiver->FrameRate());
    else
        std::printf("ppm: replayed, ");
    if (ppm.Lost())
        std::printf("NO SIGNAL\n");
    else {
        std::printf("%d channels:", ppm.Channels());
        for (int i = 0; i < ppm.Channels(); ++i)
            std::printf(" %d", ppm.Width(i));
        std::printf(" us\n");
    }
    // Output to a file or pipe is normally buffered in blocks; the flush lets a reader see each
    // report at once.
    std::fflush(stdout);
}

} // namespace

int PpmDiagnostic::Run(Graph2D &g, Input &input, Aircraft &aircraft)
{
    if (aircraft.m_nCurrentController != CONTROLLER_PPM_TRANSMITTER)
        ControllerOption::Apply("ppm"); // the notice when there is none
    // Tested again because Apply may leave another controller selected; the page then never opens.
    if (aircraft.m_nCurrentController != CONTROLLER_PPM_TRANSMITTER)
        return 1;
    Keyboard &keyboard = *input.m_pKeyboard;
    plat::Screen &s = plat::GetScreen();
    const bool bPrint = !plat::StdoutIsTerminal();
    // Presses queued before the page opened, an Escape among them, must not end it.
    keyboard.EmptyBuffer();
    uint64_t nNextPrint = 0;
    for (;;) {
        input.Update(); // NO SIGNAL while it is lost
        const plat::PpmChannels &ppm = plat::PpmState();
        const plat::PpmReceiver *pReceiver = plat::LivePpmReceiver();
        char text[200];
        s.SetTextStyle(2, 0, 5);
        s.SetTextJustify(0, 2);
        s.SetColor(11);
        if (pReceiver)
            std::snprintf(text, sizeof text, "Sound-card transmitter: %s, %d Hz (Escape ends)",
                          pReceiver->Capture().Name().c_str(), pReceiver->Capture().Rate());
        else
            std::snprintf(text, sizeof text, "Sound-card transmitter, replayed: the journal holds its channels, not its samples");
        s.OutTextXY(0, 0, text);
        s.SetColor(7);
        s.OutTextXY(0, kScopeTop - 16, "The signal, the last 60 ms");
        Scope(s, pReceiver ? pReceiver->Scope() : std::vector<int16_t>());
        s.SetColor(15);
        std::snprintf(text, sizeof text, "Polarity: %s", pReceiver ? PolarityText(pReceiver->Decoder().DetectedPolarity()) : "-");
        s.OutTextXY(0, kScopeBottom + 6, text);
        if (pReceiver) {
            std::snprintf(text, sizeof text, "%.0f frames a second", pReceiver->FrameRate());
            s.OutTextXY(460, kScopeBottom + 6, text);
        }
        // The bars map 700 to 2300 us onto x 150 to 630, so 1500 us falls at 390.
        const int x1500 = kBarLeft + (1500 - 700) * (kBarRight - kBarLeft) / 1600;
        for (int i = 0; i < ppm.Channels(); ++i) {
            const int y = kRowTop + kRowStep * i, w = ppm.Width(i);
            std::snprintf(text, sizeof text, "ch %d %4d us", i + 1, w);
            s.SetColor(15);
            s.OutTextXY(0, y, text);
            // Wider or narrower pulses stop at the edge of the bar area. The bar runs from the
            // 1500 mark to either side: 1100 us gives x 270, so it spans 270 to 390, and min and
            // max put the left edge first.
            const int x = kBarLeft + (std::clamp(w, 700, 2300) - 700) * (kBarRight - kBarLeft) / 1600;
            s.SetFillColor(ppm.Lost() ? 8 : 10);
            s.Bar(std::min(x1500, x), y + 2, std::max(x1500, x), y + 11);
            s.SetColor(7);
            s.Line(kBarLeft, y + 6, kBarRight, y + 6);
            s.Line(x1500, y, x1500, y + 13);
        }
        const uint64_t now = plat::MonotonicMicros(); // read alike whether it prints or not (journaled)
        if (bPrint && now >= nNextPrint) {
            Print(ppm, pReceiver);
            nNextPrint = now + 1000000;
        }
        g.Flip();
        bool bEnd = false;
        // Getch stands before the "or", so it runs for each queued press and empties the queue; an
        // Escape still counts when other keys follow it.
        while (keyboard.Kbhit())
            bEnd = keyboard.Getch() == kEscape || bEnd;
        if (bEnd)
            break;
    }
    return 0;
}
