/*
 * Keeps the stick as integer counts and derives the axes from them. Calibrate or SetSpeed lays out
 * the field first; each Update then takes buttons and motion from the derived class, applies
 * centring, limits and trim, and ends in Normalize.
 */
#include "input/MouseBase.h"

#include "core/Assert.h"

MouseBase::MouseBase()
    : m_fX(0.0f), m_fY(0.0f), m_bButton{0, 0, 0}, m_nX(0), m_nY(0), m_fElevatorTrim(0.0f), m_nMaxX(0),
      m_nMaxY(0), m_nMotionCounterX(0), m_nMotionCounterY(0), m_nCenterX(0), m_nCenterY(0), m_bAutoCentre(0),
      m_nButtonAutoCentreID(0), m_nButtonSetElevatorTrim(2)
{
}

void MouseBase::Calibrate(int nMaxX, int nMaxY)
{
    m_nMaxX = nMaxX - 1;
    m_nMaxY = nMaxY - 1;
    m_nCenterX = nMaxX / 2 - 1;
    m_nCenterY = nMaxY / 2 - 1;
    MoveTo(0.0f, 0.0f);
}

void MouseBase::SetSpeed(int nSpeed)
{
    // Speed 5 gives a field of 301 counts and speed 1 one of 701, so equal motion deflects the
    // stick further at the higher speed.
    int n = (5 - nSpeed) * 100 + 301;
    Calibrate(n, n);
}

void MouseBase::SetAutoCentre(unsigned char bAutoCentre, int nButtonAutoCentreID)
{
    AssertFile(nButtonAutoCentreID >= 0 && nButtonAutoCentreID <= 2, __FILE__, __LINE__);
    m_bAutoCentre = bAutoCentre;
    m_nButtonAutoCentreID = nButtonAutoCentreID;
}

void MouseBase::MoveTo(float fX, float fY)
{
    m_fX = fX;
    m_fY = fY;
    AssertFile(m_nCenterY != 0, __FILE__, __LINE__);
    // With a centre of 349, fX 0 gives count 349 and fX 1 gives 698.
    m_nX = static_cast<int>(static_cast<float>(m_nCenterX) * (fX + 1.0f) + 0.5f);
    m_nY = static_cast<int>(static_cast<float>(m_nCenterY) - fY * static_cast<float>(m_nCenterY) + 0.5f);
}

void MouseBase::Update()
{
    // Buttons are read first, since centring and trim below act on this frame's state.
    UpdateButtons();
    UpdateMotionCounters();
    m_nX += m_nMotionCounterX;
    m_nY += m_nMotionCounterY;

    // While the centring button is held every frame halves the way to the centre (x to 0, y to the
    // trim); the motion of that frame is dropped.
    if (m_bAutoCentre && m_bButton[m_nButtonAutoCentreID])
        MoveTo(m_fX / 2.0f, (m_fY + m_fElevatorTrim) / 2.0f);

    if (m_nX < 0)
        m_nX = 0;
    if (m_nX > m_nMaxX)
        m_nX = m_nMaxX;
    if (m_nY < 0)
        m_nY = 0;
    if (m_nY > m_nMaxY)
        m_nY = m_nMaxY;

    // m_fY does not yet include this frame's motion, which Normalize brings in afterwards.
    if (m_bButton[m_nButtonSetElevatorTrim])
        m_fElevatorTrim = m_fY;

    Normalize();
}

void MouseBase::Normalize()
{
    AssertFile(m_nMaxX != 0, __FILE__, __LINE__);
    if (m_nX >= m_nMaxX)
        m_nX = m_nMaxX - 1;
    if (m_nY >= m_nMaxY)
        m_nY = m_nMaxY - 1;
    m_fX = static_cast<float>(m_nX) / static_cast<float>(m_nCenterX) - 1.0f;
    // Y runs against the counts: with a centre of 349, count 0 gives +1 and count 698 gives -1.
    m_fY = static_cast<float>(m_nCenterY - m_nY) * (1.0f / static_cast<float>(m_nCenterY));
}
