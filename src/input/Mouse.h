#pragma once
// The mouse on the platform's mouse driver: relative motion in mickeys, three buttons and the
// driver's own cursor position. Offered besides flying: the cursor position (read with the buttons)
// and the pointer capture. The press/release counters, the cursor shape and show/hide and the
// driver enable/disable of the old driver have no counterpart on the platform and are left out.

#include "input/MouseBase.h"

class Mouse : public MouseBase {
public:
    Mouse();

    unsigned char Init() override;
    void UpdateButtons() override;
    void Close() override;
    void UpdateMotionCounters() override;

    // The driver's cursor and buttons, then Normalize().
    void UpdateInstantPosition();
    // Captures the pointer (relative motion, no cursor) or gives it back. The flight captures it
    // while it runs; the platform releases it when the window loses focus.
    void SetCapture(unsigned char bCapture);

    int m_nMaxButton; // buttons the driver reports
    int x, y;         // the driver's cursor position

private:
    // One platform reading gives motion and buttons together; motion read along with the buttons
    // waits here for UpdateMotionCounters, so none is lost.
    int m_nPendingX = 0, m_nPendingY = 0;
};
