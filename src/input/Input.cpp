/*
 * Closes the devices on destruction unless Close has run already, and scales the driver's cursor
 * position for diagnostics.
 */
#include "input/Input.h"

#include "core/Assert.h"

Input::~Input()
{
    if (m_pKeyboard)
        Close();
}

float Input::fMouseXNorm()
{
    AssertFile(m_pMouse, __FILE__, __LINE__);
    // x = 319 gives 0 and x = 638 gives about 1.
    return static_cast<float>(m_pMouse->x - 319) * 0.0031347962f;
}

float Input::fMouseYNorm()
{
    AssertFile(m_pMouse, __FILE__, __LINE__);
    // y = 174 gives 0 and y = 0 gives about 1.
    return static_cast<float>(174 - m_pMouse->y) * 0.0057471264f;
}
