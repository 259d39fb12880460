/*
 * Switches the program to a controller chosen by name. One table row per name holds the controller
 * type, an optional joystick layout and the kind of device to poll. Applying a name finds its row,
 * picks the joystick's source, sets the layout if the row has one, tells the aircraft its
 * controller type and then enables or disables the input devices to match. The reverse lookup
 * gives the name for a type.
 */
#include "input/ControllerOption.h"

#include "core/Assert.h"
#include "sim/Main.h"
#include "input/Input.h"
#include "physics/Aircraft.h"
#include "platform/JoystickSource.h"
#include "platform/Options.h"
#include "platform/PpmCapture.h"
#include "platform/Pump.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

namespace {

enum enPolled { MOUSE_ONLY, JOYSTICK, TRANSMITTER, SOUND_CARD_TRANSMITTER };

struct Choice {
    const char *strName;
    enControllerType enType;
    bool bSetType; // the joystick layout is set (the "2 Axis Rudder/Elevator" entry keeps the last one)
    // The axes and button count are read only when bSetType is true; in the other rows they are
    // placeholders that never reach SetType.
    enAxisType enAx, enAy, enBx, enBy;
    int nButtons;
    enPolled enDevicesPolled;
};

constexpr Choice kChoices[] = {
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
    {"ppm", CONTROLLER_PPM_TRANSMITTER, true, CENTRED, CENTRED, CENTRED, WHEEL, 0, SOUND_CARD_TRANSMITTER},
};

// The command line and journals check a controller's name against the platform's list; it must
// name these choices, in this order.
constexpr bool SameNamesAsTheOptions()
{
    // Comparing the lengths first keeps the loop's index inside both arrays.
    if (std::size(kChoices) != std::size(plat::kControllerNames))
        return false;
    for (std::size_t i = 0; i < std::size(kChoices); ++i)
        if (std::string_view(kChoices[i].strName) != plat::kControllerNames[i])
            return false;
    return true;
}
static_assert(SameNamesAsTheOptions(), "plat::kControllerNames must list the controller choices");

const Choice *Find(const std::string &strName)
{
    for (const Choice &c : kChoices)
        if (strName == c.strName)
            return &c;
    return nullptr;
}

} // namespace

// Null for a type that no row carries; otherwise a string literal from the table, which the caller
// must not free.
const char *ControllerOption::Name(int nType)
{
    for (const Choice &c : kChoices)
        if (c.enType == nType)
            return c.strName;
    return nullptr;
}

// An unknown name returns false before anything is changed. True means that some controller was
// set up, not necessarily the one named: "ppm" without a working capture ends on the mouse and
// still returns true.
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

    // The sound-card transmitter's capture is open while it is flown; without one the mouse is.
    Joystick &joystick = *input.m_pJoystick;
    if (pChoice->enDevicesPolled == SOUND_CARD_TRANSMITTER) {
        std::string strWhy;
        if (!plat::StartPpmCapture(strWhy)) {
            if (!strWhy.empty())
                std::fprintf(stderr, "volantor: no sound-card transmitter: %s\n", strWhy.c_str());
            g_pMain->MessageWaitKeyReturn("Sound Card Transmitter Not Detected");
            // The nested call goes one level deep only: the "mouse" row polls MOUSE_ONLY, so it
            // takes the other branch, which stops the capture and puts the joystick back on its
            // device source.
            return Apply("mouse");
        }
        joystick.SelectSource(plat::JoystickSource::PPM);
    } else {
        // Runs for every choice but "ppm", so switching away from the sound-card transmitter ends
        // its capture.
        plat::StopPpmCapture();
        joystick.SelectSource(plat::JoystickSource::DEVICE);
    }

    if (pChoice->bSetType)
        joystick.SetType(pChoice->enAx, pChoice->enAy, pChoice->enBx, pChoice->enBy, pChoice->nButtons);
    g_pMain->m_pAircraft->SelectController(pChoice->enType);
    switch (pChoice->enDevicesPolled) {
    case MOUSE_ONLY:
        input.DisableDevice(DEV_JOYSTICK);
        input.DisableDevice(DEV_HITEC);
        break;
    case JOYSTICK:
    // The sound-card transmitter is read through the same Joystick object, whose source was
    // switched to PPM above, so it needs DEV_JOYSTICK enabled just as a real joystick does.
    case SOUND_CARD_TRANSMITTER:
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
