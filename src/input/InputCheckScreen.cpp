/*
 * Runs a live loop that reads the current controller's channels, feeds them to an InputCheck,
 * draws the results and presents the page. Each pass takes one clock reading, shared by the
 * channel sample, the latency window and the printed figures. Latency is measured across two
 * passes: a take noticed after one Flip is first drawn on the next page, and is timed when that
 * page has been presented. The order of reading, drawing, flipping and then checking for takes is
 * therefore part of the measurement.
 */
#include "input/InputCheckScreen.h"

#include "core/Assert.h"
#include "devices/PpmChannels.h"
#include "devices/PpmReceiver.h"
#include "graphics/Graph2D.h"
#include "input/Input.h"
#include "input/InputCheck.h"
#include "physics/Aircraft.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/JoystickSource.h"
#include "platform/PpmCapture.h"
#include "screen/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kEscape = 27, kSpace = 32;
// Row i starts at y = 44 + 14 * i, so ten rows end above the "Moves most" line at y 190.
constexpr int kBarLeft = 150, kBarWidth = 280, kRowTop = 44, kRowStep = 14;

// The two vectors run in parallel, one name for each value; both stay empty when the device gives
// no reading.
struct Channels {
    std::vector<std::string> names;
    std::vector<double> values; // -1 ... +1
};

// The live channels of the controller's device.
Channels ChannelsInUse(Input &input, int nController)
{
    Channels c;
    if (nController == CONTROLLER_MOUSE_AILERON || nController == CONTROLLER_MOUSE_RUDDER) {
        c.names = {"mouse x", "mouse y"};
        c.values = {input.m_pMouse->m_fX, input.m_pMouse->m_fY};
    } else if (nController == CONTROLLER_HITEC || nController == CONTROLLER_HITEC_RUDDER) {
        for (int i = 0; i < Hitec::kChannels; ++i) {
            c.names.push_back("channel " + std::to_string(i + 1));
            c.values.push_back(input.m_pHitec->m_fChannel[i]);
        }
    } else {
        plat::JoystickDevice device;
        plat::RawJoystickReading raw;
        if (plat::ReadRawJoystick(device, raw)) {
            const bool bPpm = device.guid == plat::PpmChannels::kKey;
            for (int i = 0; i < raw.axes && i < plat::PpmChannels::kChannels; ++i) {
                char name[40];
                // This name carries the live pulse width, so it changes with the stick and cannot
                // serve as a fixed key for the channel. The product is formed before the division
                // because integer division first would lose the fraction of the travel.
                if (bPpm)
                    std::snprintf(name, sizeof name, "ch %d %4d us", i + 1,
                                  plat::PpmChannels::kMiddleMicros +
                                      raw.axis[i] * plat::PpmChannels::kHalfTravelMicros / 32768);
                else
                    std::snprintf(name, sizeof name, "axis %d", i);
                c.names.push_back(name);
                c.values.push_back(raw.axis[i] / 32768.0);
            }
        }
    }
    return c;
}

void Bar(plat::Screen &s, int y, double value)
{
    const int middle = kBarLeft + kBarWidth / 2;
    // Half the width is 140 pixels on either side of x = 290: a value of 0.5 ends at 360 and -0.25
    // at 255. The clamp keeps a reading beyond full travel inside the scale.
    const int end = middle + static_cast<int>(std::clamp(value, -1.0, 1.0) * (kBarWidth / 2));
    s.SetFillColor(10);
    // A negative value puts the end left of the middle, so the two are put in order for the left
    // and right edges.
    s.Bar(std::min(middle, end), y + 2, std::max(middle, end), y + 10);
    s.SetColor(7);
    s.Line(kBarLeft, y + 6, kBarLeft + kBarWidth, y + 6);
    s.Line(middle, y, middle, y + 12);
}

std::string LatencyText(const InputCheck::Latency &l)
{
    char text[160];
    if (l.count == 0)
        return "Latency: no input taken in the last 5 s (move a stick)";
    std::snprintf(text, sizeof text, "Latency, input taken to page shown, last 5 s: median %.1f ms, largest %.1f ms (%ld)",
                  l.medianMillis, l.largestMillis, l.count);
    return text;
}

// The figures as they were at nowMicros (the latency of the pages presented in the 5 s before).
void Print(uint64_t nowMicros, const char *strDevice, const Channels &c, const InputCheck &check,
           const InputCheck::Latency &l)
{
    double travel = 0;
    const int most = check.MostMoved(travel);
    // The index fits c.names because the same c.values went into the check just before, and a
    // change in their number starts its extremes afresh.
    std::printf("input check at %.6f s: %s: latency median %.3f ms, largest %.3f ms over %ld pages%s; moves most: %s",
                nowMicros / 1e6, strDevice, l.medianMillis, l.largestMillis, l.count, l.warning ? " (above 20 ms)" : "",
                most >= 0 ? c.names[static_cast<size_t>(most)].c_str() : "none");
    if (check.Measured())
        for (size_t i = 0; i < check.Centre().size() && i < c.names.size(); ++i)
            std::printf("; %s centre %+.1f %% dead band %.1f %%", c.names[i].c_str(), 100 * check.Centre()[i],
                        100 * check.DeadBand()[i]);
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace

void InputCheckScreen::Run(Graph2D &g, Input &input, const Aircraft &aircraft)
{
    Keyboard &keyboard = *input.m_pKeyboard;
    plat::Screen &s = plat::GetScreen();
    const char *strDevice = Aircraft::m_pstrControllerName[aircraft.m_nCurrentController];
    const bool bPrint = !plat::StdoutIsTerminal();
    // An Escape typed before the screen opened would otherwise end it on the first pass.
    keyboard.EmptyBuffer();
    input.m_pMouse->SetCapture(1); // the mouse moves as it does in flight
    InputCheck check;
    InputCheck::Latency latency;
    Channels c;
    // Takes made before the screen opened are the baseline, not samples.
    long nTakes = plat::InputTakes();
    bool bPending = false;
    uint64_t nPendingTake = 0, nNextPrint = 0, now = 0;
    for (;;) {
        input.Update();
        c = ChannelsInUse(input, aircraft.m_nCurrentController);
        now = plat::MonotonicMicros();
        // An empty reading also goes in: it differs in size from the last one, so a device that
        // stops answering loses its extremes, centres and dead bands and is measured anew when it
        // returns.
        check.AddValues(now, c.values);
        latency = check.LatencyAt(now);

        char text[200];
        s.SetTextStyle(2, 0, 5);
        s.SetTextJustify(0, 2);
        s.SetColor(11);
        std::snprintf(text, sizeof text, "Input check: %s (Escape ends, Space looks for the moving axis again)", strDevice);
        s.OutTextXY(0, 0, text);
        s.SetColor(7);
        s.OutTextXY(0, 22, "channel");
        s.OutTextXY(kBarLeft, 22, "live value");
        s.OutTextXY(500, 22, "centre   dead band");
        if (c.values.empty()) {
            s.SetColor(12);
            s.OutTextXY(0, kRowTop, "The device in use does not answer");
        }
        for (size_t i = 0; i < c.values.size(); ++i) {
            const int y = kRowTop + kRowStep * static_cast<int>(i);
            s.SetColor(15);
            s.OutTextXY(0, y, c.names[i].c_str());
            Bar(s, y, c.values[i]);
            std::snprintf(text, sizeof text, "%+.2f", c.values[i]);
            s.OutTextXY(kBarLeft + kBarWidth + 6, y, text);
            // Once measured, the centre and dead band have one entry for each current value, since
            // a change of size clears them; index i is valid for both.
            if (check.Measured()) {
                std::snprintf(text, sizeof text, "%+.1f %%", 100 * check.Centre()[i]);
                s.OutTextXY(500, y, text);
                std::snprintf(text, sizeof text, "%.1f %%", 100 * check.DeadBand()[i]);
                s.OutTextXY(580, y, text);
            }
        }
        double travel = 0;
        const int most = check.MostMoved(travel);
        s.SetColor(14);
        // The threshold of 0.05 is 2.5 % of the travel of 2, so slight jitter names no axis on the
        // screen; Print applies no such threshold. Multiplying by 50 turns travel into per cent:
        // 1.5 becomes 75 %.
        if (most >= 0 && travel > 0.05)
            std::snprintf(text, sizeof text, "Moves most: %s, %.0f %% of its travel", c.names[static_cast<size_t>(most)].c_str(),
                          50 * travel);
        else
            std::snprintf(text, sizeof text, "Moves most: none yet (move one stick to find its axis)");
        s.OutTextXY(0, 190, text);
        s.SetColor(check.HeldStill() ? 10 : 7);
        s.OutTextXY(0, 206,
                    check.HeldStill() ? "Held still for 2 s: the centres and dead bands above are measured now"
                                      : "Hold the sticks still for 2 s to measure the centres and the dead bands");
        s.SetColor(latency.warning ? 12 : 15);
        s.OutTextXY(0, 236, LatencyText(latency).c_str());
        if (latency.warning)
            s.OutTextXY(0, 252, "Warning: above 20 ms, the model answers the sticks late (a busy machine or sound buffer)");
        // This delay comes before the take, so it is shown separately and is not part of the
        // median or the warning.
        if (const plat::PpmReceiver *pReceiver = plat::LivePpmReceiver()) {
            s.SetColor(7);
            std::snprintf(text, sizeof text, "Before that the %s holds the samples %.1f ms", pReceiver->Capture().Name().c_str(),
                          pReceiver->Capture().BufferMicros() / 1000.0);
            s.OutTextXY(0, 268, text);
        }
        // The next time starts at zero, so the first pass prints at once; later lines follow at
        // least one second apart.
        if (bPrint && now >= nNextPrint) {
            Print(now, strDevice, c, check, latency);
            nNextPrint = now + 1000000;
        }

        // The page presented now shows what the pump before it took; this one's pump may take more.
        g.Flip();
        const uint64_t present = plat::LastPresentMicros();
        // A take at 1.000 s whose page is presented at 1.012 s adds 12000 us. A present time not
        // later than the take counts as zero, because the unsigned subtraction would wrap to a
        // huge latency.
        if (bPending)
            check.AddLatency(present, present > nPendingTake ? present - nPendingTake : 0);
        // This must follow the use of bPending above: takes found here are not on the page just
        // presented. Several takes in one pass give a single sample, timed from the last of them.
        bPending = plat::InputTakes() != nTakes;
        if (bPending) {
            nTakes = plat::InputTakes();
            nPendingTake = plat::LastTakeMicros();
        }
        bool bEnd = false;
        // Empties the whole key queue in each pass; bEnd stays set once Escape is seen, even if
        // other keys follow it.
        while (keyboard.Kbhit()) {
            const int key = keyboard.Getch();
            bEnd = bEnd || key == kEscape;
            if (key == kSpace)
                check.Restart();
        }
        if (bEnd)
            break;
    }
    // Gives back the mouse captured before the loop. The closing print reuses the last pass's
    // time, channels and latency, so the sample added after the final Flip is not in it, while a
    // Space typed in that pass has already cleared the axis figures.
    input.m_pMouse->SetCapture(0);
    if (bPrint)
        Print(now, strDevice, c, check, latency);
}
