/*
 * Draws the crash page from a CrashReport: the heading and cause, two framed plots with their
 * labels, then the curves of the recorded samples over them. The two scale functions fix the tops
 * of the upper plot first, and the labels, the stall line and the curves all use those same
 * values, so they agree. Everything goes through the one Graph2D of Main, whose colour, font and
 * justification stay set between calls; each helper therefore sets what it depends on.
 */
#include "ui/DebriefScreen.h"

#include "graphics/Graph2D.h"
#include "sim/Main.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr float kKmhPerMs = 3.6f;
constexpr int kCentreX = 320;
constexpr double kSpan = CrashReport::kPlotSeconds;

// Main and its Graph2D must exist before anything here is called; neither pointer is checked.
Graph2D &G() { return *g_pMain->m_pGraph2D; }

// With step 10, 43.2 becomes 50, while 50 stays 50.
float RoundUp(float v, float step) { return std::ceil(v / step) * step; }

void PlotFrame(int top, int bottom)
{
    Graph2D &g = G();
    g.SetColor(DebriefScreen::kFrameColor);
    g.Line(DebriefScreen::kPlotLeft, top, DebriefScreen::kPlotRight, top);
    g.Line(DebriefScreen::kPlotRight, top, DebriefScreen::kPlotRight, bottom);
    g.Line(DebriefScreen::kPlotRight, bottom, DebriefScreen::kPlotLeft, bottom);
    g.Line(DebriefScreen::kPlotLeft, bottom, DebriefScreen::kPlotLeft, top);
}

void Label(int x, int y, int horiz, int color, const char *text)
{
    Graph2D &g = G();
    g.SetTextJustify(horiz, 1);
    g.SetColor(color);
    g.PrintStringAt(x, y, text);
}

// One curve: value(sample) on a scale from lo to hi between top and bottom, clipped to the frame.
template <typename F> void Curve(const CrashReport &r, int top, int bottom, float lo, float hi, int color, F value)
{
    Graph2D &g = G();
    g.SetColor(color);
    // The history must not be empty, which Draw checks before it calls. The last sample is taken
    // as the moment of the crash, and times count back from it.
    const double tEnd = r.history.back().time;
    bool first = true;
    int px = 0, py = 0;
    for (const FlightSample &s : r.history) {
        if (s.time < tEnd - kSpan)
            continue;
        float v = value(s);
        // Values off the scale are drawn along the frame's edge instead of outside it.
        v = v < lo ? lo : (v > hi ? hi : v);
        // A sample 4 s before the crash is 6 s into the span: 70 + 6 x 500 / 10 = 370.
        const int x = static_cast<int>(DebriefScreen::kPlotLeft +
                                       (s.time - (tEnd - kSpan)) * (DebriefScreen::kPlotRight - DebriefScreen::kPlotLeft) / kSpan);
        // Screen y grows downwards, hence the subtraction. In the lower plot a stick at +0.5 gives
        // 294 - 0.75 x 90 = 226.5, cut to 226.
        const int y = static_cast<int>(bottom - (v - lo) / (hi - lo) * static_cast<float>(bottom - top));
        // The first sample inside the span has nothing to join to, so it is a single pixel; a
        // history of one sample still shows.
        if (first)
            g.PutPixel(x, y, color);
        else
            g.Line(px, py, x, y);
        first = false;
        px = x;
        py = y;
    }
}

} // namespace

// Starting from 0 and ending with a floor of 10 keeps the scale positive for an empty history or
// heights below zero, so Curve never divides by zero.
float DebriefScreen::HeightScale(const CrashReport &r)
{
    float highest = 0.0f;
    for (const FlightSample &s : r.history)
        highest = std::fmax(highest, s.pos.y);
    return std::fmax(10.0f, RoundUp(highest, 10.0f));
}

// Works in m/s and converts at the end. With a stall speed of 8 m/s and no faster sample than 12,
// 12 m/s is 43.2 km/h and the top is 50. Starting at 1.5 times the stall speed keeps the dashed
// line within the lower two thirds of the plot.
float DebriefScreen::SpeedScale(const CrashReport &r)
{
    float fastest = 1.5f * r.stallSpeed;
    for (const FlightSample &s : r.history)
        fastest = std::fmax(fastest, s.airspeed);
    return std::fmax(10.0f, RoundUp(fastest * kKmhPerMs, 10.0f));
}

void DebriefScreen::Draw(const CrashReport &r)
{
    Graph2D &g = G();
    g.SetTextStyle(2, 0, 7);
    g.SetTextJustify(1, 2);
    g.SetTextEffect(BOLD, 14, 6);
    g.PrintStringAt(kCentreX, 10, "Crash debrief");
    g.SetTextStyle(2, 0, 5);
    // The width is measured in the size just set, so the font must be chosen before this test; a
    // long cause drops to the smaller size.
    if (g.TextWidth(r.text.c_str()) > 620)
        g.SetTextStyle(2, 0, 4);
    g.SetTextEffect(BOLD, 12, 0);
    g.PrintStringAt(kCentreX, 40, r.text.c_str());
    g.SetTextEffect(NORMAL_TEXT, 15, 1);

    PlotFrame(kUpperTop, kUpperBottom);
    PlotFrame(kLowerTop, kLowerBottom);
    g.SetTextStyle(2, 0, 4);
    const float hMax = HeightScale(r), vMax = SpeedScale(r);
    char text[64];
    std::snprintf(text, sizeof text, "%.0f m", static_cast<double>(hMax));
    Label(kPlotLeft - 4, kUpperTop, 2, kHeightColor, text);
    Label(kPlotLeft - 4, kUpperBottom, 2, kLabelColor, "0");
    std::snprintf(text, sizeof text, "%.0f km/h", static_cast<double>(vMax));
    Label(kPlotRight + 4, kUpperTop, 0, kSpeedColor, text);
    Label(kPlotRight + 4, kUpperBottom, 0, kLabelColor, "0");
    Label(kPlotLeft - 4, kLowerTop, 2, kLabelColor, "+1");
    Label(kPlotLeft - 4, (kLowerTop + kLowerBottom) / 2, 2, kLabelColor, "0");
    Label(kPlotLeft - 4, kLowerBottom, 2, kLabelColor, "-1");
    Label(kPlotLeft, 304, 1, kLabelColor, "-10 s");
    Label((kPlotLeft + kPlotRight) / 2, 304, 1, kLabelColor, "-5 s");
    Label(kPlotRight, 304, 1, kLabelColor, "crash");
    Label(kPlotLeft, 62, 0, kHeightColor, "height");
    Label(kPlotLeft + 70, 62, 0, kSpeedColor, "airspeed");
    std::snprintf(text, sizeof text, "stall speed %.0f km/h", static_cast<double>(r.stallSpeed * kKmhPerMs));
    Label(kPlotLeft + 160, 62, 0, kStallColor, text);
    Label(kPlotLeft, 194, 0, kAileronColor, "aileron");
    Label(kPlotLeft + 80, 194, 0, kElevatorColor, "elevator");
    Label(kPlotLeft + 170, 194, 0, kRudderColor, "rudder");

    // The stall speed, dashed, and the sticks' zero.
    const int yStall = static_cast<int>(kUpperBottom - r.stallSpeed * kKmhPerMs / vMax * (kUpperBottom - kUpperTop));
    // Dashes of four pixels with gaps of four.
    for (int x = kPlotLeft + 2; x < kPlotRight; x += 8)
        for (int k = 0; k < 4; ++k)
            g.PutPixel(x + k, yStall, kStallColor);
    g.SetColor(kFrameColor);
    g.Line(kPlotLeft, (kLowerTop + kLowerBottom) / 2, kPlotRight, (kLowerTop + kLowerBottom) / 2);

    // Without samples the frames, scales and labels still appear. The curves come after the stall
    // and zero lines and so lie over them; where curves cross, the later one covers the earlier,
    // height over airspeed.
    if (!r.history.empty()) {
        Curve(r, kUpperTop, kUpperBottom, 0.0f, vMax, kSpeedColor, [](const FlightSample &s) { return s.airspeed * kKmhPerMs; });
        Curve(r, kUpperTop, kUpperBottom, 0.0f, hMax, kHeightColor, [](const FlightSample &s) { return s.pos.y; });
        Curve(r, kLowerTop, kLowerBottom, -1.0f, 1.0f, kRudderColor, [](const FlightSample &s) { return s.rudder; });
        Curve(r, kLowerTop, kLowerBottom, -1.0f, 1.0f, kAileronColor, [](const FlightSample &s) { return s.aileron; });
        Curve(r, kLowerTop, kLowerBottom, -1.0f, 1.0f, kElevatorColor, [](const FlightSample &s) { return s.elevator; });
    }

    g.SetTextStyle(2, 0, 4);
    Label(kCentreX, 330, 1, kLabelColor, "Return: fly on     Space, Tab, F8: as in flight     O: this debrief again");
    g.SetDefaultFont();
}
