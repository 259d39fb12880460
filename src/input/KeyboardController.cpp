/*
 * Moves axis values by elapsed time while their keys are held. DefineAxis fills the records that
 * Update then walks, and in both a raise key of 0 marks a free one.
 */
#include "input/KeyboardController.h"

#include "core/Assert.h"
#include "core/RealTimeSync.h"

KeyboardController::KeyboardController()
{
    for (Axis &axis : m_pAxis)
        axis = Axis{0.0f, 0.0f, 0.0f, 0.0f, 0, 0};
}

void KeyboardController::Update()
{
    const float dt = RealTimeSync::dt;
    for (Axis &axis : m_pAxis) {
        if (axis.m_nKeyInc == 0)
            continue;
        // Holding both keys raises the value; a value outside the limits is only corrected when
        // it is moved.
        if (IsKeyDown(axis.m_nKeyInc)) {
            // m_fIncVel is a divisor: with 2.0 and a dt of 0.05 the value moves by 0.025.
            axis.m_fValue += dt / axis.m_fIncVel;
            if (axis.m_fValue > axis.m_fMax)
                axis.m_fValue = axis.m_fMax;
        } else if (IsKeyDown(axis.m_nKeyDec)) {
            axis.m_fValue -= dt / axis.m_fIncVel;
            if (axis.m_fValue < axis.m_fMin)
                axis.m_fValue = axis.m_fMin;
        }
    }
}

int KeyboardController::DefineAxis(int nKeyInc, int nKeyDec, float fMin, float fMax, float fIncVel)
{
    AssertFile(fIncVel != 0.0f, __FILE__, __LINE__);
    for (int i = 0; i < 10; ++i) {
        Axis &axis = m_pAxis[i];
        if (axis.m_nKeyInc != 0)
            continue;
        // The value is not set here, so a new axis starts at the constructor's 0 even when its
        // limits exclude 0.
        axis.m_nKeyInc = nKeyInc;
        axis.m_nKeyDec = nKeyDec;
        axis.m_fMin = fMin;
        axis.m_fMax = fMax;
        axis.m_fIncVel = fIncVel;
        return i;
    }
    return -1;
}
