#pragma once
// The one place through which the simulator reads its pilot. It owns the four devices, reads them
// once a frame and publishes every device value as a slot of two fixed tables, 17 axes and 7
// buttons. A consumer keeps the address a slot points at and reads through it every frame; every
// slot always points at a readable value (the device's own member, or a constant zero).

#include <string>

class KeyboardController;
class Mouse;
class Joystick;
class Hitec;

enum enIDAxis {
    ID_NULL_AXIS = 0,
    ID_MOUSE_AXIS_X = 1,
    ID_MOUSE_AXIS_Y = 2,
    ID_JOYSTICK_AXIS_AX = 3,
    ID_JOYSTICK_AXIS_AY = 4,
    ID_JOYSTICK_AXIS_BX = 5,
    ID_JOYSTICK_AXIS_BY = 6,
    ID_HITEC_AXIS_CH1 = 7,
    ID_HITEC_AXIS_CH2 = 8,
    ID_HITEC_AXIS_CH3 = 9,
    ID_HITEC_AXIS_CH4 = 10,
    ID_HITEC_AXIS_CH5 = 11,
    ID_HITEC_AXIS_CH6 = 12,
    ID_HITEC_AXIS_CH7 = 13,
    ID_HITEC_AXIS_CH8 = 14,
    ID_HITEC_AXIS_CH9 = 15,
    ID_KEYBOARD_AXIS_0 = 16,
    MAX_AXIS = 17
};

enum enIDButton {
    ID_BUTTON_MOUSE_LEFT = 0,
    ID_BUTTON_MOUSE_RIGHT = 1,
    ID_BUTTON_MOUSE_CENTER = 2,
    ID_BUTTON_JOYSTICK_A1 = 3,
    ID_BUTTON_JOYSTICK_A2 = 4,
    ID_BUTTON_JOYSTICK_B1 = 5,
    ID_BUTTON_JOYSTICK_B2 = 6,
    ID_BUTTON_FIRST_KEYBOARD = 7
};

enum enDevice { NO_DEVICE = 0, DEV_MOUSE = 1, DEV_JOYSTICK = 2, DEV_HITEC = 3, DEV_KEYBOARD = 4, MAX_DEVICE = 5 };

class InputBase {
public:
    InputBase();

    unsigned char Init();
    unsigned char Update();
    void EnableDevice(enDevice enDev);
    void DisableDevice(enDevice enDev);
    // Marks the joystick and the transmitter present again and reads once, so that a device that
    // failed is tried (and reported) again.
    void ReAcquireDevices();
    void Close();

    void AssociateAxis(enIDAxis i, float *pfAxis);
    void AssociateButton(enIDButton i, unsigned char *pbButton);
    float GetAxisValue(enIDAxis i);
    unsigned char GetButtonStatus(enIDButton i);
    void AssociateAll();
    // The joystick slots read this joystick (the first, or the second) from now on.
    void AssociateJoystick(Joystick &joystick);
    // A buddy box's second joystick: the device strChoice names (as --joystick names one), read
    // every Update from now on, its calibration asked for when it has none; false when no such
    // device answers. DropSecondJoystick: read no more, the slots the first joystick's again.
    bool UseSecondJoystick(const std::string &strChoice);
    void DropSecondJoystick();
    // A text-mode diagnostic: every slot live until Escape is held.
    void TestAll();
    // "NO SIGNAL" in light red at the top of the page being drawn (the sound-card transmitter).
    void ShowNoSignal();

    float *m_ppfAxis[MAX_AXIS];
    unsigned char *m_ppbButton[ID_BUTTON_FIRST_KEYBOARD];
    KeyboardController *m_pKeyboard;
    Mouse *m_pMouse;
    Joystick *m_pJoystick;
    Hitec *m_pHitec;
    Joystick *m_pSecondJoystick = nullptr; // made when a buddy box first reads a second joystick
    bool m_bSecondJoystick = false;        // it is read
    unsigned char m_bDeviceIsPresent[MAX_DEVICE];
    unsigned char m_bDeviceIsEnabled[MAX_DEVICE];
    float m_fZero;
    unsigned char m_bZero;
    // The platform's count of joystick arrivals when last looked at: a joystick that failed is
    // re-acquired when a device arrives (plugged back in, or a first one plugged in).
    unsigned m_nJoystickArrivals;
};
