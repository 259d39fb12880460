/*
 * Follows Main to its input aggregate and returns that keyboard by reference, asserting each
 * pointer before it is dereferenced.
 */
#include "input/PilotKeyboard.h"

#include "core/Assert.h"
#include "sim/Main.h"
#include "input/Input.h"
#include "input/Keyboard.h"

Keyboard &PilotKeyboard()
{
    AssertFile(g_pMain, __FILE__, __LINE__);
    AssertFile(g_pMain->m_pInput, __FILE__, __LINE__);
    AssertFile(g_pMain->m_pInput->m_pKeyboard, __FILE__, __LINE__);
    return *g_pMain->m_pInput->m_pKeyboard;
}
