#pragma once
// STAND-IN: the viewport of the wireframe-graphics work; keeps the rectangle only.
class ViewPort {
public:
    void SetDimensions(unsigned nLeft, unsigned nTop, unsigned nRight, unsigned nBottom)
    {
        m_nLeft = static_cast<int>(nLeft);
        m_nTop = static_cast<int>(nTop);
        m_nRight = static_cast<int>(nRight);
        m_nBottom = static_cast<int>(nBottom);
    }
    int m_nTop = 0, m_nLeft = 0, m_nBottom = 0, m_nRight = 0;
};
