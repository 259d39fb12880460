#pragma once
// The program's only gate to the screen for 2D work: graphics mode on and off, the two display
// pages flipped once a frame, and text with an optional bold outline. While graphics mode is off
// the drawing operations do nothing and text goes to the console.

enum enTextEffect { NORMAL_TEXT = 0, BOLD = 1 };

class Graph2D {
public:
    Graph2D();
    ~Graph2D();

    // Enters graphics mode and returns 1. When the display cannot be opened it says why on one
    // line and ends the program with status 1.
    int InitGraph(int gdriver, int gmode);
    void CloseGraph();

    // Pages (graphics mode only).
    void Flip();                  // shows the page just drawn; draws on the other one, cleared
    void MakeBackBufferVissible(); // shows the page being drawn, without switching
    void Clear();                 // clears both pages; the drawing page stays

    // Text.
    void GotoXY(int x, int y);
    void PrintStringAt(int x, int y, const char *string);
    void PrintFAt(int x, int y, const char *format, ...) __attribute__((format(printf, 4, 5)));
    void PrintF(const char *format, ...) __attribute__((format(printf, 2, 3)));
    void PrintStringLinesAt(int nX, int nY, int nInc, const char *str);
    void SetTextEffect(enTextEffect enEffect, int nColorIn, int nColorOut);
    // The width of a text in pixels in the current style (0 outside graphics mode).
    int TextWidth(const char *str) const;
    void DefineDefaultFont(int nFont, int nDirection, int nCharSize, int nHorizJustification,
                           int nVertJustification, enTextEffect enTextEffect, int nColorIn, int nColorOut);
    void SetDefaultFont();

    // Thin drawing operations: nothing happens outside graphics mode. Coordinates are relative to
    // the active viewport.
    void SetTextStyle(int nFont, int nDirection, int nCharSize);
    void SetTextJustify(int nHoriz, int nVert);
    void SetColor(int nColor);
    void Line(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    void LineRel(int dx, int dy);
    void Circle(int x, int y, int nRadius);
    void PutPixel(int x, int y, int nColor);

    // The statics below back at their values at program start.
    static void ResetRunState();
    // A step without drawing (--no-render, a re-run of a flight): while off, Flip and
    // MakeBackBufferVissible still show and count the pages, the 3D renderer and every drawing
    // operation of this layer draw nothing, and Flip does not clear. Turned on again, both pages
    // are cleared, so nothing left from before shows.
    static void SetDrawing(bool bDrawing);
    static bool Drawing() { return ms_bDrawing; }

    static float ms_fAspectRatio;        // width of a pixel over its height
    static int ms_nWhereX, ms_nWhereY;   // text position in pixels (GotoXY in graphics mode)
    static bool ms_bInGraphicMode;
    static int ms_nActivePage;           // the page being drawn, 0 or 1
    static bool ms_bWaitVerticalRetrace; // Flip waits for the start of the vertical retrace

    unsigned int m_nMaxX, m_nMaxY; // screen width and height in pixels; 0 until InitGraph
    enTextEffect m_enTextEffect;
    int m_nColorIn;  // letters of bold text
    int m_nColorOut; // outline of bold text
    int m_nFontDefault, m_nDirectionDefault, m_nCharSizeDefault;
    int m_nHorizJustificationDefault, m_nVertJustificationDefault;
    enTextEffect m_enTextEffectDefault;
    int m_nColorInDefault, m_nColorOutDefault;

private:
    static bool ms_bDrawing;
    // True when the drawing operations act: graphics mode, and drawing on.
    static bool Draws() { return ms_bInGraphicMode && ms_bDrawing; }
    // Moves the console cursor to the column and row of pixel (x, y), when the screen size is known.
    void ConsoleGotoPixel(int x, int y) const;
};
