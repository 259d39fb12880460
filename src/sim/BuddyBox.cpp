/*
 * Chooses who flies from the instructor's stick, his button and the seconds since he let go.
 */
#include "sim/BuddyBox.h"

#include <cmath>

void BuddyBox::Begin()
{
    m_pilot = STUDENT;
    m_fCentred = 0.0f;
}

BuddyBox::Pilot BuddyBox::Step(float fInstructorDeflection, bool bButton, float dt)
{
    if (bButton || std::fabs(fInstructorDeflection) > kTakeOver) {
        m_pilot = INSTRUCTOR;
        m_fCentred = 0.0f;
    } else if (m_pilot == INSTRUCTOR) {
        m_fCentred += dt;
        // The allowance lets rounded frame times that add up to 0.99995 count as the full second.
        if (m_fCentred >= kHandBackSeconds - 1e-4f)
            m_pilot = STUDENT;
    }
    return m_pilot;
}
