/*
 * Edits the training settings through copies held in the menu's own fields. UpdateBeforeMenu loads
 * them from the simulation, the entries change them while the menu runs, and UpdateAfterMenu
 * writes them back, so nothing takes effect until that last call. The owner must make both calls
 * around Run; otherwise the menu shows stale values or its changes are lost.
 */
#include "ui/TrainingMenu.h"

#include "core/Assert.h"
#include "core/RealTimeSync.h"
#include "sim/Main.h"

namespace {
// The entries, in their order on the screen.
enum { REWIND, TIME_SCALE, ASSIST, BUDDY, ENTRIES };
// Options > Training > Assist.
enum { ASSIST_RUDDER, ASSIST_THROTTLE, ASSIST_HEIGHT, ASSIST_ENTRIES };
// Options > Training > Buddy Box.
enum { BUDDY_INSTRUCTOR, BUDDY_STUDENT, BUDDY_ENTRIES };
} // namespace

TrainingMenu::TrainingMenu()
    : Menu(ENTRIES), m_bRewind(1), m_nTimeScale(0), m_bAssistRudder(0), m_bAssistThrottle(0), m_bAssistHeight(0),
      m_nInstructor(0), m_nStudent(0), m_menuAssist(ASSIST_ENTRIES), m_menuBuddy(BUDDY_ENTRIES)
{
    // The position in this list is the number exchanged with BuddyChoice and SetBuddyChoice: 0 is
    // OFF and controller type n stands at n + 1, so type 2 is choice 3.
    m_strPilots[0] = "OFF";
    for (int n = 0; n < MAX_CONTROLLER_TYPE; ++n)
        m_strPilots[1 + n] = Aircraft::m_pstrControllerName[n];
    m_strPilots[Main::kBuddySecondJoystick] = "SECOND JOYSTICK";
    for (int n = 0; n < plat::kTimeScaleCount; ++n)
        m_strTimeScales[n] = plat::kTimeScales[n].strShown;
    AddMenuItem(REWIND, "Rewind (R)           %s", &m_bRewind, "ON", "OFF");
    AddMenuItem(TIME_SCALE, "Time Scale (G)       %s", &m_nTimeScale, m_strTimeScales, plat::kTimeScaleCount);
    // Both submenus are members, so the pointers kept by the entries live as long as this menu.
    AddMenuItem(ASSIST, "Assist", &m_menuAssist);
    m_menuAssist.AddMenuItem(ASSIST_RUDDER, "Rudder               %s", &m_bAssistRudder, "ON", "OFF");
    m_menuAssist.AddMenuItem(ASSIST_THROTTLE, "Throttle             %s", &m_bAssistThrottle, "ON", "OFF");
    m_menuAssist.AddMenuItem(ASSIST_HEIGHT, "Height               %s", &m_bAssistHeight, "ON", "OFF");
    AddMenuItem(BUDDY, "Buddy Box", &m_menuBuddy);
    m_menuBuddy.AddMenuItem(BUDDY_INSTRUCTOR, "Instructor   %s", &m_nInstructor, m_strPilots, kPilotChoices);
    m_menuBuddy.AddMenuItem(BUDDY_STUDENT, "Student      %s", &m_nStudent, m_strPilots, kPilotChoices);
}

void TrainingMenu::UpdateBeforeMenu()
{
    AssertFile(g_pMain, __FILE__, __LINE__);
    m_bRewind = g_pMain->m_bRewindKey;
    // The entry works on a position in kTimeScales, so the running scale is turned into its index
    // here and back into a factor in UpdateAfterMenu.
    m_nTimeScale = plat::TimeScaleIndex(RealTimeSync::ms_fTimeScale);
    const int n = g_pMain->m_nAssists;
    // Each toggle takes one bit: with RUDDER and HEIGHT set, the three become 1, 0 and 1.
    m_bAssistRudder = (n & Assist::RUDDER) ? 1 : 0;
    m_bAssistThrottle = (n & Assist::THROTTLE) ? 1 : 0;
    m_bAssistHeight = (n & Assist::HEIGHT) ? 1 : 0;
    m_nInstructor = g_pMain->BuddyChoice(0);
    m_nStudent = g_pMain->BuddyChoice(1);
}

void TrainingMenu::UpdateAfterMenu()
{
    AssertFile(g_pMain, __FILE__, __LINE__);
    g_pMain->m_bRewindKey = m_bRewind;
    Main::SetTimeScale(plat::kTimeScales[m_nTimeScale].fScale);
    // The mask is built anew from the three toggles, so another assist bit would be cleared unless
    // it is given a toggle here and in UpdateBeforeMenu.
    g_pMain->m_nAssists = (m_bAssistRudder ? Assist::RUDDER : 0) | (m_bAssistThrottle ? Assist::THROTTLE : 0) |
                          (m_bAssistHeight ? Assist::HEIGHT : 0);
    g_pMain->SetBuddyChoice(0, m_nInstructor);
    g_pMain->SetBuddyChoice(1, m_nStudent);
}
