/*
 * Sends 2D drawing and text to the platform's screen, or text to the console while graphics mode
 * is off. InitGraph has to come before any drawing: it opens the display, records the screen size
 * and turns the mode on. A frame is then drawn on the active page, and Flip shows it and swaps the
 * pages. The printf-style calls format into a buffer and end in PrintStringAt, which chooses
 * between screen and console. Mode, active page, text position and the drawing switch are static
 * and so shared by all objects, while screen size, text effect and default font belong to each
 * one.
 */
#include "graphics/Graph2D.h"

#include "deffile/File.h"
#include "platform/Backend.h"
#include "platform/Console.h"
#include "platform/Exit.h"
#include "platform/Pump.h"
#include "screen/Screen.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <string>

float Graph2D::ms_fAspectRatio = 1.0f;
int Graph2D::ms_nWhereX = 0;
int Graph2D::ms_nWhereY = 0;
bool Graph2D::ms_bInGraphicMode = false;
int Graph2D::ms_nActivePage = 0;
bool Graph2D::ms_bWaitVerticalRetrace = true;
bool Graph2D::ms_bDrawing = true;

namespace {
constexpr int kPrintBufferSize = 500;
constexpr int kLineBufferSize = 100;

// Draws a formatted text through PrintStringAt; longer output is cut to fit the buffer.
void FormatAndPrint(Graph2D &g, int x, int y, const char *format, va_list args)
{
    if (Graph2D::ms_bInGraphicMode && !Graph2D::Drawing()) {
        g.GotoXY(x, y); // nothing to draw: the text position moves as it would
        return;
    }
    // At most 499 characters are kept, plus the terminating zero.
    char buffer[kPrintBufferSize];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    g.PrintStringAt(x, y, buffer);
}
} // namespace

Graph2D::Graph2D()
    : m_nMaxX(0), m_nMaxY(0), m_enTextEffect(NORMAL_TEXT), m_nColorIn(15), m_nColorOut(1)
{
    // This only records the defaults; the screen gets them when SetDefaultFont is called.
    DefineDefaultFont(0, 0, 4, 0, 2, NORMAL_TEXT, 15, 1);
}

Graph2D::~Graph2D() = default;

void Graph2D::ResetRunState()
{
    ms_fAspectRatio = 1.0f;
    ms_nWhereX = ms_nWhereY = 0;
    ms_bInGraphicMode = false;
    ms_nActivePage = 0;
    ms_bWaitVerticalRetrace = true;
}

int Graph2D::InitGraph(int /*gdriver*/, int /*gmode*/)
{
    // Every driver and mode give the one 640 x 350 two-page display of the platform.
    if (!ms_bInGraphicMode) {
        // The display is opened only while the mode is off; a repeated call goes straight on to
        // resetting the screen state.
        std::string why;
        bool opened = plat::HasBackend() && plat::Current().OpenGraphics(why);
        if (!opened) {
            if (why.empty())
                why = plat::HasBackend() ? "the display could not be opened" : "no display backend";
            std::printf("Graphics error: %s\n", why.c_str());
            // The wait for a key needs a terminal; with input redirected the program ends without
            // it.
            if (plat::StdinIsTerminal()) {
                std::printf("Press any key to halt:\n");
                std::fflush(stdout);
                plat::ConsoleGetch();
            }
            std::fflush(stdout);
            plat::Exit(1);
        }
    }
    plat::Screen &screen = plat::GetScreen();
    screen.Reset();
    screen.SetActivePage(ms_nActivePage); // the page state outlives mode changes
    int xasp = 0, yasp = 1;
    screen.GetAspectRatio(&xasp, &yasp);
    ms_fAspectRatio = static_cast<float>(xasp) / static_cast<float>(yasp);
    screen.SetTextStyle(2, 0, 4);
    // MaxX and MaxY are the last coordinates, so one is added to get a size: 639 gives 640.
    m_nMaxX = static_cast<unsigned int>(screen.MaxX() + 1);
    m_nMaxY = static_cast<unsigned int>(screen.MaxY() + 1);
    ms_bInGraphicMode = true;
    return 1;
}

void Graph2D::CloseGraph()
{
    if (ms_bInGraphicMode && plat::HasBackend())
        plat::Current().CloseGraphics();
    ms_bInGraphicMode = false;
}

void Graph2D::Flip()
{
    plat::Screen &screen = plat::GetScreen();
    screen.SetVisualPage(ms_nActivePage);
    // Shows the page, waits for the retrace (so the page now shown is never seen half redrawn)
    // and pumps the events once.
    plat::ShowPage(ms_nActivePage, ms_bWaitVerticalRetrace);
    // With page 0 just drawn, 0 is shown and 1 becomes the drawing page; the next call reverses
    // the two.
    ms_nActivePage = ms_nActivePage ? 0 : 1;
    screen.SetActivePage(ms_nActivePage);
    if (ms_bDrawing)
        screen.ClearDevice();
}

void Graph2D::SetDrawing(bool bDrawing)
{
    // Only the change from off to on clears the pages, so the old value has to be read before the
    // next line overwrites it.
    const bool bResume = bDrawing && !ms_bDrawing;
    ms_bDrawing = bDrawing;
    if (bResume && ms_bInGraphicMode) {
        plat::Screen &screen = plat::GetScreen();
        screen.SetActivePage(ms_nActivePage ? 0 : 1);
        screen.ClearDevice();
        screen.SetActivePage(ms_nActivePage);
        screen.ClearDevice();
    }
}

void Graph2D::MakeBackBufferVissible()
{
    plat::GetScreen().SetVisualPage(ms_nActivePage);
    // There is no wait for the retrace, and the active page stays, so later drawing goes to the
    // page now visible.
    plat::ShowPage(ms_nActivePage, false);
}

void Graph2D::Clear()
{
    plat::Screen &screen = plat::GetScreen();
    // The other page is cleared first so that the drawing page is the one left selected.
    screen.SetActivePage(ms_nActivePage ? 0 : 1);
    screen.ClearDevice();
    screen.SetActivePage(ms_nActivePage);
    screen.ClearDevice();
}

void Graph2D::ConsoleGotoPixel(int x, int y) const
{
    // 8-pixel columns and 14-pixel rows after a 640 x 350 InitGraph; before any, the size is
    // unknown and the text goes where the console cursor stands.
    unsigned int colWidth = (m_nMaxX + 1) / 80, rowHeight = (m_nMaxY + 1) / 25;
    if (colWidth == 0 || rowHeight == 0)
        return;
    // Console cells count from 1: with cells of 8 by 14, pixel (100, 50) gives column 100 / 8 + 1
    // = 13 and row 50 / 14 + 1 = 4.
    plat::ConsoleGotoXY(static_cast<int>(static_cast<unsigned int>(x) / colWidth + 1),
                        static_cast<int>(static_cast<unsigned int>(y) / rowHeight + 1));
}

void Graph2D::GotoXY(int x, int y)
{
    if (ms_bInGraphicMode) {
        ms_nWhereX = x;
        ms_nWhereY = y;
    } else {
        ConsoleGotoPixel(x, y);
    }
}

void Graph2D::PrintStringAt(int x, int y, const char *string)
{
    GotoXY(x, y);
    if (!ms_bInGraphicMode) {
        std::fputs(string, stdout); // text, not a format
        return;
    }
    plat::Screen &screen = plat::GetScreen();
    if (!ms_bDrawing) {
        if (m_enTextEffect == BOLD)
            SetColor(m_nColorIn); // as after drawing the outline
        return;
    }
    if (m_enTextEffect == BOLD) {
        // Eight copies, each shifted by one pixel, form the outline. The text itself has to go on
        // last, over their middle, and m_nColorIn stays the current colour afterwards.
        static const int kOutline[8][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
        SetColor(m_nColorOut);
        for (const auto &d : kOutline)
            screen.OutTextXY(x + d[0], y + d[1], string);
        SetColor(m_nColorIn);
    }
    screen.OutTextXY(x, y, string);
}

void Graph2D::PrintFAt(int x, int y, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    FormatAndPrint(*this, x, y, format, args);
    va_end(args);
}

void Graph2D::PrintF(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    // The text position is not moved past the text, so in graphics mode a second call without a
    // GotoXY between them draws at the same place.
    FormatAndPrint(*this, ms_nWhereX, ms_nWhereY, format, args);
    va_end(args);
}

void Graph2D::PrintStringLinesAt(int nX, int nY, int nInc, const char *str)
{
    // The first pass draws the empty buffer at nY; the k-th line lands at nY + k * nInc. Text
    // after the last line feed, and a line too long for the buffer, end the walk undrawn.
    char buffer[kLineBufferSize] = "";
    // With nY = 20 and nInc = 10 the empty buffer goes to 20, the first line to 30 and the second
    // to 40, so nY is one step above the first visible line.
    int y = nY;
    const char *rest = str;
    while (rest) {
        // The line is a format: a help text writes "%%" for "%".
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
        PrintFAt(nX, y, buffer);
#pragma GCC diagnostic pop
        rest = GetLine(rest, buffer, kLineBufferSize);
        y += nInc;
    }
}

void Graph2D::SetTextEffect(enTextEffect enEffect, int nColorIn, int nColorOut)
{
    m_enTextEffect = enEffect;
    m_nColorIn = nColorIn;
    m_nColorOut = nColorOut;
}

void Graph2D::DefineDefaultFont(int nFont, int nDirection, int nCharSize, int nHorizJustification,
                                int nVertJustification, enTextEffect enTextEffect, int nColorIn, int nColorOut)
{
    m_nFontDefault = nFont;
    m_nDirectionDefault = nDirection;
    m_nCharSizeDefault = nCharSize;
    m_nHorizJustificationDefault = nHorizJustification;
    m_nVertJustificationDefault = nVertJustification;
    m_enTextEffectDefault = enTextEffect;
    m_nColorInDefault = nColorIn;
    m_nColorOutDefault = nColorOut;
}

void Graph2D::SetDefaultFont()
{
    // Outside graphics mode only the text effect takes hold; the justification and style calls
    // below do nothing there.
    SetTextEffect(m_enTextEffectDefault, m_nColorInDefault, m_nColorOutDefault);
    SetTextJustify(m_nHorizJustificationDefault, m_nVertJustificationDefault);
    SetTextStyle(m_nFontDefault, m_nDirectionDefault, m_nCharSizeDefault);
}

int Graph2D::TextWidth(const char *str) const { return ms_bInGraphicMode ? plat::GetScreen().TextWidth(str) : 0; }

void Graph2D::SetTextStyle(int nFont, int nDirection, int nCharSize)
{
    if (ms_bInGraphicMode)
        plat::GetScreen().SetTextStyle(nFont, nDirection, nCharSize);
}

void Graph2D::SetTextJustify(int nHoriz, int nVert)
{
    if (ms_bInGraphicMode)
        plat::GetScreen().SetTextJustify(nHoriz, nVert);
}

void Graph2D::SetColor(int nColor)
{
    // The colour is set even while drawing is off, as are text style and justification, so the
    // screen state is current when drawing resumes.
    if (ms_bInGraphicMode)
        plat::GetScreen().SetColor(nColor);
}

void Graph2D::Line(int x1, int y1, int x2, int y2)
{
    if (Draws())
        plat::GetScreen().Line(x1, y1, x2, y2);
}

void Graph2D::MoveTo(int x, int y)
{
    if (ms_bInGraphicMode)
        plat::GetScreen().MoveTo(x, y);
}

void Graph2D::LineRel(int dx, int dy)
{
    if (!ms_bInGraphicMode)
        return;
    plat::Screen &screen = plat::GetScreen();
    // The sums below are taken in long long and held to the range of int: 2147483000 + 1000 would
    // overflow an int and becomes 2147483647.
    if (ms_bDrawing) {
        screen.LineRel(dx, dy);
        return;
    }
    // Without drawing the position still moves as the line would move it.
    screen.MoveTo(static_cast<int>(std::clamp<long long>(static_cast<long long>(screen.GetX()) + dx, INT_MIN, INT_MAX)),
                  static_cast<int>(std::clamp<long long>(static_cast<long long>(screen.GetY()) + dy, INT_MIN, INT_MAX)));
}

void Graph2D::Circle(int x, int y, int nRadius)
{
    if (Draws())
        plat::GetScreen().Circle(x, y, nRadius);
}

void Graph2D::PutPixel(int x, int y, int nColor)
{
    if (Draws())
        plat::GetScreen().PutPixel(x, y, nColor);
}
