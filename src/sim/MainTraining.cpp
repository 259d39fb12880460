// The application object's training steps: R (rewind and take over), G (the time scale), the
// rewound frame shown frozen, the instructor's aids (V the rescue, the assist), and what they draw
// over the picture.
#include "sim/Main.h"

#include "graphics/Camera.h"
#include "graphics/Graph2D.h"
#include "graphics/Graph3D.h"
#include "input/ControllerOption.h"
#include "input/Input.h"
#include "input/KeyCodes.h"
#include "physics/Aircraft.h"
#include "platform/JoystickSource.h"
#include "platform/Options.h"
#include "sim/FlightSchool.h"
#include "sim/Lesson.h"
#include "sim/Rescue.h"
#include "sim/Rewind.h"
#include "ui/InstrumentPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Colours of the 16-colour palette.
constexpr int kLightCyan = 11, kLightGray = 7, kLightRed = 12, kYellow = 14;
// A control moved by more than this (of its travel -1 ... 1, the throttle's 0 ... 1) takes over.
constexpr float kTakeOverMove = 0.05f;
// The ghost path is dashed: one of its metre-long segments drawn, one left out.
constexpr int kGhostDash = 1;

} // namespace

void Main::TrainingKeys()
{
    KeyboardBase &keys = *m_pInput->m_pKeyboard;
    // In a lesson, only the aids its file allows.
    if (m_bRewindKey && m_pSchool->Allows("rewind") && keys.IsKeyDownWait(kKeyR))
        Rewind::Request(false);
    if (m_pSchool->Allows("time-scale") && keys.IsKeyDownWait(kKeyG))
        StepTimeScale();
}

void Main::BeginAids(const Lesson *pLesson)
{
    m_fStallSpeed = m_pSchool->Watch().StallSpeed();
    m_fStallAngle = std::min(m_pAircraft->WingStallAngle(0), m_pAircraft->WingStallAngle(1));
    m_bRescueAllowed = !pLesson || pLesson->Allows("rescue");
    m_bRescuing = 0;
    m_assist.Begin(*m_pAircraft, pLesson ? pLesson->assists : m_nAssists, m_fStallSpeed, m_fStallAngle);
    for (float &f : m_pAircraft->m_fAidCorrection)
        f = 0.0f;
}

void Main::FlyAids()
{
    float *fCorrection = m_pAircraft->m_fAidCorrection;
    const bool bRescue = m_bRescueAllowed && m_pInput->m_pKeyboard->IsKeyDown(kKeyV);
    if (bRescue && !m_bRescuing) {
        m_pSchool->NoteRescue();
        m_rescue.Begin();
    }
    m_bRescuing = bRescue ? 1 : 0;
    if (!bRescue) {
        m_assist.Corrections(*m_pAircraft, RealTimeSync::dt, fCorrection);
        return;
    }
    // The autopilot's controls in place of the pilot's: the difference is what it adds.
    float fControls[4];
    m_rescue.Controls(*m_pAircraft, m_fStallSpeed, m_fStallAngle, RealTimeSync::dt, fControls);
    for (int i = 0; i < 4; ++i)
        fCorrection[i] = fControls[i] - m_pAircraft->InputValue(i);
}

namespace {

// The device a controller type flies with (plat::ControllerDevice), -1 for none.
int DeviceOf(int nController)
{
    const char *strName = ControllerOption::Name(nController);
    return strName ? plat::ControllerDevice(strName) : -1;
}

} // namespace

namespace {

// Who of the two pilots flies the second joystick: the one named by a joystick device
// ("joystick:SEL") that is not the joystick's own (the one --joystick chose); ONE_PILOT for neither,
// and when both are such (one of two joysticks is the joystick), said on standard error.
BuddyBox::Pilot SecondJoystickPilot(const std::string &strInstructor, const std::string &strStudent)
{
    plat::JoystickDevice first;
    plat::RawJoystickReading raw;
    const bool bFirst =
        plat::CurrentJoystickSource() == plat::JoystickSource::DEVICE && plat::ReadRawJoystick(first, raw);
    auto second = [&](const std::string &strChoice) {
        return !strChoice.empty() && !(bFirst && plat::IsChosenJoystick(first, strChoice));
    };
    const bool bInstructor = second(strInstructor), bStudent = second(strStudent);
    if (bInstructor && bStudent) {
        std::fprintf(stderr, "volantor: the buddy box's two joysticks are not the joystick (--joystick) and "
                             "another: one pilot flies\n");
        return BuddyBox::ONE_PILOT;
    }
    return bInstructor ? BuddyBox::INSTRUCTOR : bStudent ? BuddyBox::STUDENT : BuddyBox::ONE_PILOT;
}

// The flight's own device of a pilot's controller: 0 the mouse, 1 the joystick, 2 the RC
// transmitter interface, 3 the second joystick.
constexpr int kSecondJoystickDevice = 3;

} // namespace

const int Main::kBuddySecondJoystick = 1 + MAX_CONTROLLER_TYPE;

void Main::BeginBuddy()
{
    m_bBuddy = 0;
    m_secondJoystickPilot = BuddyBox::ONE_PILOT;
    int nInstructor = DeviceOf(m_nBuddyInstructor), nStudent = DeviceOf(m_nBuddyStudent);
    if (nInstructor < 0 || nStudent < 0)
        return;
    const BuddyBox::Pilot second = SecondJoystickPilot(m_strBuddyJoystick[0], m_strBuddyJoystick[1]);
    if (second == BuddyBox::INSTRUCTOR)
        nInstructor = kSecondJoystickDevice;
    if (second == BuddyBox::STUDENT)
        nStudent = kSecondJoystickDevice;
    if (nInstructor == nStudent)
        return;
    m_nSoloController = m_pAircraft->m_nCurrentController;
    // The second joystick answers, its calibration loaded (or asked for), or there is one pilot.
    if (second != BuddyBox::ONE_PILOT &&
        !m_pInput->UseSecondJoystick(m_strBuddyJoystick[second == BuddyBox::INSTRUCTOR ? 0 : 1])) {
        MessageWaitKeyReturn("Second Joystick Not Detected");
        return;
    }
    m_secondJoystickPilot = second;
    // The instructor's controller sets his device up, the student's then binds the model; both
    // devices are read.
    if (second != BuddyBox::INSTRUCTOR)
        ControllerOption::Apply(ControllerOption::Name(m_nBuddyInstructor));
    if (second != BuddyBox::STUDENT)
        ControllerOption::Apply(ControllerOption::Name(m_nBuddyStudent));
    else
        FlyBuddy(BuddyBox::STUDENT);
    if (m_pAircraft->m_nCurrentController != m_nBuddyStudent) {
        // The student's device is not there (a notice said so): one pilot, on his own controller.
        m_pInput->DropSecondJoystick();
        m_secondJoystickPilot = BuddyBox::ONE_PILOT;
        ControllerOption::Apply(ControllerOption::Name(m_nSoloController));
        return;
    }
    if (nInstructor != kSecondJoystickDevice)
        m_pInput->EnableDevice(nInstructor == 1 ? DEV_JOYSTICK : nInstructor == 2 ? DEV_HITEC : DEV_MOUSE);
    m_pInput->ReAcquireDevices();
    m_buddy.Begin();
    m_bBuddy = 1;
}

void Main::SetBuddy(const std::string &strInstructor, const std::string &strStudent)
{
    const std::string *strNames[2] = {&strInstructor, &strStudent};
    int *pnPilots[2] = {&m_nBuddyInstructor, &m_nBuddyStudent};
    for (int i = 0; i < 2; ++i) {
        *pnPilots[i] = -1;
        m_strBuddyJoystick[i] = plat::BuddyJoystick(*strNames[i]);
        if (!m_strBuddyJoystick[i].empty())
            *pnPilots[i] = CONTROLLER_JOYSTICK_4AXIS;
        for (int n = 0; n < MAX_CONTROLLER_TYPE; ++n)
            if (*strNames[i] == ControllerOption::Name(n))
                *pnPilots[i] = n;
    }
}

int Main::BuddyChoice(int nPilot) const
{
    if (!m_strBuddyJoystick[nPilot].empty())
        return kBuddySecondJoystick;
    return 1 + (nPilot == 0 ? m_nBuddyInstructor : m_nBuddyStudent);
}

void Main::SetBuddyChoice(int nPilot, int nChoice)
{
    // The menu shows any joystick device as the second joystick: unchanged, it stays as it was.
    if (nChoice == BuddyChoice(nPilot))
        return;
    int &nType = nPilot == 0 ? m_nBuddyInstructor : m_nBuddyStudent;
    if (nChoice == kBuddySecondJoystick)
        m_strBuddyJoystick[nPilot].assign(1, '1'); // device 1 (GCC 12 warns falsely on "1" here)
    else
        m_strBuddyJoystick[nPilot].clear();
    nType = nChoice == kBuddySecondJoystick ? CONTROLLER_JOYSTICK_4AXIS
            : nChoice > 0 && nChoice <= MAX_CONTROLLER_TYPE ? nChoice - 1
                                                            : -1;
}

void Main::EndBuddy()
{
    if (!m_bBuddy)
        return;
    m_bBuddy = 0;
    m_pInput->DropSecondJoystick();
    m_secondJoystickPilot = BuddyBox::ONE_PILOT;
    ControllerOption::Apply(ControllerOption::Name(m_nSoloController));
}

void Main::FlyBuddy(BuddyBox::Pilot pilot)
{
    if (m_secondJoystickPilot != BuddyBox::ONE_PILOT)
        m_pInput->AssociateJoystick(pilot == m_secondJoystickPilot ? *m_pInput->m_pSecondJoystick
                                                                   : *m_pInput->m_pJoystick);
    m_pAircraft->SelectController(
        static_cast<enControllerType>(pilot == BuddyBox::INSTRUCTOR ? m_nBuddyInstructor : m_nBuddyStudent));
}

void Main::StepBuddy()
{
    if (!m_bBuddy)
        return;
    const auto enInstructor = static_cast<enControllerType>(m_nBuddyInstructor);
    // The instructor's own devices, the second joystick's slots when he flies it.
    const bool bSecond = m_secondJoystickPilot == BuddyBox::INSTRUCTOR;
    Joystick &joystick = bSecond ? *m_pInput->m_pSecondJoystick : *m_pInput->m_pJoystick;
    const float *pfJoystick[4] = {&joystick.m_fAx, &joystick.m_fAy, &joystick.m_fBx, &joystick.m_fBy};
    float fDeflection = 0.0f;
    for (const int nInput : {Aircraft::INPUT_AILERON, Aircraft::INPUT_RUDDER, Aircraft::INPUT_ELEVATOR}) {
        const enIDAxis id = Aircraft::PresetAxis(enInstructor, nInput);
        if (id == ID_NULL_AXIS)
            continue;
        const bool bJoystickAxis = id >= ID_JOYSTICK_AXIS_AX && id <= ID_JOYSTICK_AXIS_BY;
        const float f = bJoystickAxis ? *pfJoystick[id - ID_JOYSTICK_AXIS_AX] : m_pInput->GetAxisValue(id);
        fDeflection = std::max(fDeflection, std::fabs(f));
    }
    // His button: the mouse's right one, a joystick's second; the transmitter has none here.
    const int nDevice = DeviceOf(m_nBuddyInstructor);
    const bool bButton = nDevice == 0   ? m_pInput->GetButtonStatus(ID_BUTTON_MOUSE_RIGHT) != 0
                         : nDevice == 1 ? joystick.m_bA2 != 0
                                        : false;
    const BuddyBox::Pilot before = m_buddy.Flying();
    const BuddyBox::Pilot now = m_buddy.Step(fDeflection, bButton, RealTimeSync::dt);
    if (now != before)
        FlyBuddy(now);
}

void Main::StepTimeScale()
{
    const int n = plat::TimeScaleIndex(RealTimeSync::ms_fTimeScale);
    SetTimeScale(plat::kTimeScales[(n + 1) % plat::kTimeScaleCount].fScale);
}

void Main::SetTimeScale(float fScale)
{
    if (plat::kTimeScales[plat::TimeScaleIndex(fScale)].fScale == fScale)
        RealTimeSync::ms_fTimeScale = fScale;
}

void Main::ShowRewound()
{
    static const int kControls[] = {Aircraft::INPUT_AILERON, Aircraft::INPUT_RUDDER, Aircraft::INPUT_ELEVATOR,
                                    Aircraft::INPUT_THRUST};
    float fHeld[4];
    for (int i = 0; i < 4; ++i)
        fHeld[i] = m_pAircraft->InputValue(kControls[i]);
    char strNotice[96];
    std::snprintf(strNotice, sizeof strNotice, "REWOUND %d s - move the stick or press Return to fly",
                  Rewind::SecondsBack());
    Keyboard &keyboard = *m_pInput->m_pKeyboard;
    for (;;) {
        // The moment as it stands, the instruments and the stick read as they come.
        m_pAircraft->m_pInsPanel->Tick();
        if (m_bShowCloseUp)
            m_pGraph3D->Render(&m_pVisualList[CLOSEUP_VISUAL_LIST_ID], &m_pCamera[2]);
        m_pGraph3D->Render(&m_pVisualList[MAIN_VISUAL_LIST_ID], &m_pCamera[0]);
        DrawTraining();
        m_pGraph2D->SetTextEffect(BOLD, kLightCyan, 0);
        m_pGraph2D->SetTextStyle(2, 0, 5);
        m_pGraph2D->SetTextJustify(1, 1);
        m_pGraph2D->PrintStringAt(m_pGraph2D->m_nMaxX / 2, 60, strNotice);
        m_pGraph2D->SetDefaultFont();
        m_pGraph2D->Flip();

        m_pInput->Update();
        if (m_bRewindKey && keyboard.IsKeyDownWait(kKeyR))
            Rewind::Request(true); // 5 s further back
        bool bFly = false;
        for (int i = 0; i < 4; ++i)
            bFly = bFly || std::fabs(m_pAircraft->InputValue(kControls[i]) - fHeld[i]) > kTakeOverMove;
        while (keyboard.Kbhit()) {
            const int nKey = keyboard.Getch();
            if (nKey == kKeyCodeReturn)
                bFly = true;
            if (nKey == kKeyCodeEscape) {
                bFly = true;
                m_bLeaveFlight = 1;
            }
        }
        if (bFly)
            break;
    }
    // The time it stood still is no frame's time.
    RealTimeSync::Resume();
    Rewind::TakenOver();
}

void Main::DrawTraining()
{
    const std::vector<Vector> &ghost = Rewind::Ghost();
    if (!ghost.empty() && m_dFlightSeconds <= Rewind::GhostEnd())
        m_pGraph3D->DrawPath(ghost.data(), static_cast<int>(ghost.size()), &m_pCamera[0], kLightGray, kGhostDash);
    if (RealTimeSync::ms_fTimeScale != 1.0f) {
        char strScale[32];
        std::snprintf(strScale, sizeof strScale, "TIME %s",
                      plat::kTimeScales[plat::TimeScaleIndex(RealTimeSync::ms_fTimeScale)].strShown);
        m_pGraph2D->SetColor(kYellow);
        m_pGraph2D->SetTextJustify(1, 2);
        m_pGraph2D->PrintStringAt(m_pGraph2D->m_nMaxX / 2, 6, strScale);
        m_pGraph2D->SetDefaultFont();
    }
    if (m_bBuddy) {
        m_pGraph2D->SetTextEffect(BOLD, m_buddy.Flying() == BuddyBox::INSTRUCTOR ? kYellow : kLightCyan, 0);
        m_pGraph2D->SetTextStyle(2, 0, 5);
        m_pGraph2D->SetTextJustify(2, 2);
        m_pGraph2D->PrintStringAt(m_pGraph2D->m_nMaxX - 8, 6,
                                  m_buddy.Flying() == BuddyBox::INSTRUCTOR ? "INSTRUCTOR" : "STUDENT");
        m_pGraph2D->SetDefaultFont();
    }
    if (m_bRescuing) {
        m_pGraph2D->SetTextEffect(BOLD, kLightRed, 0);
        m_pGraph2D->SetTextStyle(2, 0, 7);
        m_pGraph2D->SetTextJustify(1, 1);
        m_pGraph2D->PrintStringAt(m_pGraph2D->m_nMaxX / 2, 90, "RESCUE");
        m_pGraph2D->SetDefaultFont();
    }
}
