/*
 * Feeds MouseBase from the platform's mouse readings. Both update methods take a reading and add
 * its motion to the pending sums; UpdateMotionCounters alone hands these on and clears them, so
 * motion read with the buttons counts once.
 */
#include "input/Mouse.h"
#include "platform/Backend.h"
#include "platform/DeviceReadings.h"

Mouse::Mouse() : m_nMaxButton(0), x(0), y(0) {}

unsigned char Mouse::Init()
{
    if (!plat::HasBackend())
        return 0;
    // A reset: the motion so far is dropped.
    plat::MouseReading reading;
    plat::Current().ReadMouse(reading);
    m_nPendingX = m_nPendingY = 0;
    m_nMaxButton = 3;
    return 1;
}

void Mouse::UpdateButtons() { UpdateInstantPosition(); }

void Mouse::UpdateInstantPosition()
{
    if (!plat::HasBackend())
        return;
    plat::MouseReading reading;
    plat::Current().ReadMouse(reading);
    m_nPendingX += reading.dx;
    m_nPendingY += reading.dy;
    x = reading.x;
    y = reading.y;
    m_bButton[0] = (reading.buttons & 1) ? 1 : 0; // left
    m_bButton[2] = (reading.buttons & 2) ? 1 : 0; // right
    m_bButton[1] = (reading.buttons & 4) ? 1 : 0; // middle
    // Normalize asserts a non-zero m_nMaxX, so Calibrate or SetSpeed has to come before the first
    // button reading.
    Normalize();
}

void Mouse::UpdateMotionCounters()
{
    if (plat::HasBackend()) {
        plat::MouseReading reading;
        plat::Current().ReadMouse(reading);
        m_nPendingX += reading.dx;
        m_nPendingY += reading.dy;
    }
    // Without a backend, motion already pending is still handed over.
    m_nMotionCounterX = m_nPendingX;
    m_nMotionCounterY = m_nPendingY;
    m_nPendingX = m_nPendingY = 0;
}

void Mouse::SetCapture(unsigned char bCapture)
{
    if (plat::HasBackend())
        plat::Current().SetMouseCapture(bCapture != 0);
}

void Mouse::Close() {}
