#pragma once
// A square dial with one to three needles, drawn in whole-screen pixels. Angle 0 points a needle
// to the left (nine o'clock); growing angles turn it clockwise through twelve o'clock. With three
// needles, needle 1 is the long one, needle 2 the middle and needle 3 the short one.

class Gauge {
public:
    static constexpr int MAX_ARROWS = 3;

    explicit Gauge(int n_arrowsVal);

    // 1 to 3 needles (an assertion).
    void SetNArrows(int nArr);
    void SetAngle1(float fAngle) { m_fAngle1 = fAngle; }
    void SetAngle2(float fAngle) { m_fAngle2 = fAngle; }
    void SetAngle3(float fAngle) { m_fAngle3 = fAngle; }
    // The frame in dark grey, then the needles from the shortest to the longest.
    void Draw();

    int n_arrows;
    int m_nOX, m_nOY;  // centre in screen pixels
    int m_nFrameSize;  // side of the square frame in pixels
    float m_fAngle1, m_fAngle2, m_fAngle3; // radians

private:
    // One needle from the centre, k times half the frame long (negative: angle 0 points left).
    void DrawNeedle(float fAngle, double k, int nColor);
};
