#include "input/ControllerOption.h"

#include "core/Assert.h"
#include "sim/Main.h"
#include "input/Input.h"
#include "physics/Aircraft.h"
#include "platform/Pump.h"

namespace {

enum enPolled { MOUSE_ONLY, JOYSTICK, TRANSMITTER };

struct Choice {
    const char *strName;
    enControllerType enType;
    bool bSetType; // the joystick layout is set (the "2 Axis Rudder/Elevator" entry keeps the last one)
    enAxisType enAx, enAy, enBx, enBy;
    int nButtons;
    enPolled enDevicesPolled;
};

const Choice kChoices[] = {
    {"mouse", CONTROLLER_MOUSE_AILERON, false, NO_AXIS, NO_AXIS, NO_AXIS, NO_AXIS, 0, MOUSE_ONLY},
    {"mouse-rudder", CONTROLLER_MOUSE_RUDDER, false, NO_AXIS, NO_AXIS, NO_AXIS, NO_AXIS, 0, MOUSE_ONLY},
    {"joystick-2", CONTROLLER_JOYSTICK_2AXIS_AILERON, true, CENTRED, CENTRED, NO_AXIS, NO_AXIS, 2, JOYSTICK},
    {"joystick-2-rudder", CONTROLLER_JOYSTICK_2AXIS_RUDDER, false, NO_AXIS, NO_AXIS, NO_AXIS, NO_AXIS, 0, JOYSTICK},
    {"joystick-3", CONTROLLER_JOYSTICK_3AXIS_AILERON_THRUST, true, CENTRED, CENTRED, NO_AXIS, WHEEL, 4, JOYSTICK},
    {"joystick-3-rudder", CONTROLLER_JOYSTICK_3AXIS_RUDDER_THRUST, true, CENTRED, CENTRED, NO_AXIS, WHEEL, 4,
     JOYSTICK},
    {"joystick-4", CONTROLLER_JOYSTICK_4AXIS, true, CENTRED, CENTRED, CENTRED, WHEEL, 4, JOYSTICK},
    {"rc", CONTROLLER_HITEC, false, NO_AXIS, NO_AXIS, NO_AXIS, NO_AXIS, 0, TRANSMITTER},
    {"rc-rudder", CONTROLLER_HITEC_RUDDER, false, NO_AXIS, NO_AXIS, NO_AXIS, NO_AXIS, 0, TRANSMITTER},
};

const Choice *Find(const std::string &strName)
{
    for (const Choice &c : kChoices)
        if (strName == c.strName)
            return &c;
    return nullptr;
}

} // namespace

bool ControllerOption::IsKnown(const std::string &strName) { return Find(strName) != nullptr; }

const char *ControllerOption::Name(int nType)
{
    for (const Choice &c : kChoices)
        if (c.enType == nType)
            return c.strName;
    return nullptr;
}

bool ControllerOption::Apply(const std::string &strName)
{
    const Choice *pChoice = Find(strName);
    if (!pChoice)
        return false;
    AssertFile(g_pMain, __FILE__, __LINE__);
    AssertFile(g_pMain->m_pAircraft, __FILE__, __LINE__);
    AssertFile(g_pMain->m_pInput, __FILE__, __LINE__);
    AssertFile(g_pMain->m_pInput->m_pJoystick, __FILE__, __LINE__);
    Input &input = *g_pMain->m_pInput;
    // The platform's pending events first, so that a device plugged in by now is seen.
    plat::Pump();

    if (pChoice->bSetType)
        input.m_pJoystick->SetType(pChoice->enAx, pChoice->enAy, pChoice->enBx, pChoice->enBy, pChoice->nButtons);
    g_pMain->m_pAircraft->SelectController(pChoice->enType);
    switch (pChoice->enDevicesPolled) {
    case MOUSE_ONLY:
        input.DisableDevice(DEV_JOYSTICK);
        input.DisableDevice(DEV_HITEC);
        break;
    case JOYSTICK:
        input.EnableDevice(DEV_JOYSTICK);
        input.ReAcquireDevices();
        input.DisableDevice(DEV_HITEC);
        break;
    case TRANSMITTER:
        // The transmitter alone is polled, as the joystick is for the joystick presets.
        input.DisableDevice(DEV_JOYSTICK);
        input.EnableDevice(DEV_HITEC);
        input.ReAcquireDevices();
        break;
    }
    return true;
}
