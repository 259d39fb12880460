#pragma once
// The display memory and every drawing operation of the graphics library the program was written
// for: two pages of 640 x 350 colour indices (0-15), an active page for drawing and a visible page
// for showing, a clipping viewport whose origin is its top-left corner, lines with a current
// position, circles with the aspect correction, pixels, solid bars and stroked text. Pure code:
// no window, no device.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;
constexpr int kPages = 2;

// The default 16-colour VGA palette, 0xAARRGGBB.
extern const uint32_t kPalette[16];

class Screen {
public:
    Screen();

    // Pages.
    void SetActivePage(int page);
    void SetVisualPage(int page);
    int ActivePage() const { return m_nActive; }
    int VisualPage() const { return m_nVisual; }
    const uint8_t *Page(int page) const { return m_pages[page]; }
    uint8_t Pixel(int page, int x, int y) const { return m_pages[page][y * kScreenWidth + x]; }
    // Expands a page through the palette into 640 x 350 ARGB8888 pixels.
    void ToARGB(int page, uint32_t *out) const;

    // Back to the state graphics mode starts in: drawing and showing page 0, both pages colour 0,
    // the full-screen viewport with clipping, colour 15, fill colour 15, position (0, 0), text font
    // 0, horizontal, size 1, left and top justified.
    void Reset();

    // Screen facts.
    int MaxX() const { return kScreenWidth - 1; }
    int MaxY() const { return kScreenHeight - 1; }
    void GetAspectRatio(int *xasp, int *yasp) const; // xasp / yasp = 0.7292

    // Viewport: later coordinates are relative to (left, top); with clip set, drawing stays inside.
    void SetViewport(int left, int top, int right, int bottom, bool clip);
    void ClearViewport();  // fills the viewport with colour 0 and moves the position to (0, 0)
    void ClearDevice();    // the whole active page becomes colour 0; viewport position to (0, 0)

    // Drawing.
    void SetColor(int color);
    int GetColor() const { return m_nColor; }
    void SetFillColor(int color); // the solid fill style's colour
    void Line(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    void LineRel(int dx, int dy);
    void Circle(int x, int y, int radius);
    void PutPixel(int x, int y, int color);
    void Bar(int left, int top, int right, int bottom);
    int GetX() const { return m_nCurX; }
    int GetY() const { return m_nCurY; }

    // Stroked text in the Hershey Roman Simplex font (every font number draws it). Size n (at least
    // 1) makes capitals 1.75 n and the whole glyph body 2.33 n pixels high. Direction 0 is
    // horizontal; direction 1 turns the text a quarter turn anticlockwise (it reads upwards, the
    // justification turning with it). Justification anchors the text at (x, y): horizontal 0 left,
    // 1 centre, 2 right; vertical 0 bottom (the baseline, descenders below it), 1 centre (of the
    // capitals), 2 top (of the capitals). Byte 0xF8 is the degree sign; a tab advances as four
    // blanks; other bytes outside blank..'~' draw nothing. Text is clipped at the viewport as
    // lines are.
    void SetTextStyle(int font, int direction, int size);
    void SetTextJustify(int horiz, int vert);
    void OutTextXY(int x, int y, const char *text);
    int TextWidth(const char *text) const;   // advance width of the text in pixels
    int TextHeight(const char *text) const;  // height of the capitals in pixels

private:
    // The rectangle drawing is clipped to, viewport-relative, edges included.
    struct ClipRect {
        long long xmin, ymin, xmax, ymax;
        bool Inside(long long x, long long y) const { return x >= xmin && x <= xmax && y >= ymin && y <= ymax; }
    };
    ClipRect Clip() const;
    void PlotClipped(int x, int y, int color); // viewport-relative, clipped
    void RawLine(long long x1, long long y1, long long x2, long long y2, int color);
    // A line whose ends (viewport-relative) both lie on the page.
    void PlotLine(int px, int py, int qx, int qy, int color);
    float TextScale() const;

    // The pixels of a glyph at one of its pen phases, as page offsets from its anchor (see Stamp).
    struct GlyphStamp {
        enum State : uint8_t { NOT_MADE, MADE, UNUSABLE };
        State state = NOT_MADE;
        int8_t left = 0, top = 0, right = 0, bottom = 0; // extent from the anchor
        uint16_t count = 0;
        uint32_t first = 0; // in m_stampPixels
    };
    struct StampSet {
        int period = 0;                  // the pen phases of the size
        bool bTiesWhole = false;         // its ties round as whole numbers do
        std::vector<GlyphStamp> stamps;  // [phase * glyphs + glyph]
    };
    // The stamp of byte c at the current size, direction and vertical justification, made the
    // first time; null when the glyph is drawn stroke by stroke.
    const GlyphStamp *Stamp(unsigned char c, int phase, int across2);

    uint8_t m_pages[kPages][kScreenWidth * kScreenHeight];
    int m_nActive = 0, m_nVisual = 0;
    int m_vpLeft = 0, m_vpTop = 0, m_vpRight = kScreenWidth - 1, m_vpBottom = kScreenHeight - 1;
    bool m_bClip = true;
    int m_nColor = 15, m_nFillColor = 15;
    int m_nCurX = 0, m_nCurY = 0;
    int m_nFont = 0, m_nDirection = 0, m_nSize = 1;
    int m_nHoriz = 0, m_nVert = 2;
    static constexpr int kStampSizes = 16;
    static constexpr int kStampPen = 60000;          // pen positions (half units) stamps serve
    static constexpr size_t kStampPixels = 1 << 18;  // the most stamp pixels kept
    StampSet m_stamps[2][3][kStampSizes];            // [direction 1][vertical 0-2][size - 1]
    std::vector<int32_t> m_stampPixels;
};

// The pixels of halfUnits / 2 font units of text at a size: the float product with the size's scale
// (size / 12 pixels a unit), rounded to nearest with halves up, as text is placed. Sizes up to
// kTextExactSizes and offsets up to kTextExactHalfUnits are worked out in integers.
constexpr int kTextExactSizes = 64;
constexpr int kTextExactHalfUnits = 65536;
int TextPixelOffset(int halfUnits, int size);

// The program's one screen.
Screen &GetScreen();

} // namespace plat
