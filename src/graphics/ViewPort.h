#pragma once
// A rectangle of the screen that a render pass draws into: drawing coordinates are relative to its
// top-left corner and clipped at its edges.

class Graph2D;

class ViewPort {
public:
    ViewPort();

    // Edges included; width and height are right - left and bottom - top, the centre half of them.
    void SetDimensions(unsigned nLeft, unsigned nTop, unsigned nRight, unsigned nBottom);
    // Makes the rectangle the screen's viewport, clipping on.
    void SetActive();
    void Clear();
    // -1 switches the border off.
    void SetFrameColor(int nFrameColor);
    // The 2D layer the border is drawn through (set by the owner; needed once a border colour is).
    void SetGraph2D(Graph2D *pGraph2D);
    void DrawFrame();

    int m_nTop;
    int m_nLeft;
    int m_nBottom;
    int m_nRight;
    int m_nCentreX;
    int m_nCentreY;
    int m_nWidth;
    int m_nHeight;
    int m_nFrameColor;
    Graph2D *m_pGraph2D;
};
