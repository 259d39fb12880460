#pragma once
// Options > Training: what helps a pilot learn, each an entry of this menu that the next flight
// takes (as the other Options do), with the menu's own copy of its setting, moved between the menu
// and the simulator around every flight. An aid is one more name in the entries' enumeration and
// one more AddMenuItem in the .cpp, its member here, and its lines in UpdateBeforeMenu and
// UpdateAfterMenu.
//   Rewind (R)       ON/OFF   whether R goes back 5 s of flight (Main, Rewind)
//   Time Scale (G)   x1, x1/2, x1/4: slow motion (the G key steps it in flight too)
//   Assist           a menu of its own: Rudder, Throttle, Height ON/OFF, the channels the program
//                    flies for the learner (Assist.h)
//   Buddy Box        a menu of its own: Instructor and Student, each OFF, a controller or SECOND
//                    JOYSTICK (joystick device 1, four axes, a calibration of its own; BuddyBox.h)

#include "physics/Aircraft.h"
#include "platform/Options.h"
#include "ui/Menu.h"

class TrainingMenu final : public Menu {
public:
    TrainingMenu();

    // The simulator's settings into the menu's values.
    void UpdateBeforeMenu() override;
    // The menu's values into the simulator.
    void UpdateAfterMenu() override;

    unsigned char m_bRewind;
    int m_nTimeScale; // an index of plat::kTimeScales
    unsigned char m_bAssistRudder, m_bAssistThrottle, m_bAssistHeight;
    int m_nInstructor, m_nStudent; // Main::BuddyChoice

private:
    Menu m_menuAssist;
    Menu m_menuBuddy;
    // OFF, the controllers, the second joystick (Main::BuddyChoice).
    static constexpr int kPilotChoices = 2 + MAX_CONTROLLER_TYPE;
    const char *m_strPilots[kPilotChoices];
    const char *m_strTimeScales[plat::kTimeScaleCount];
};
