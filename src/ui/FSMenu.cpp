/*
 * Builds the simulator's menu tree and carries values between it and the running program. Init
 * creates every submenu, then links them and binds entries to functions, to fields of this class
 * or directly to flags of the program. Wind, turbulence and thermals are edited as copies:
 * UpdateBeforeMenu fetches them and UpdateAfterMenu puts them back, along with the mouse speed and
 * a newly chosen model. After the aircraft is replaced, AircraftChanged must renew what refers to
 * the old one. Close deletes the menus and may be called more than once.
 */
#include "ui/FSMenu.h"

#include "core/Assert.h"
#include "sim/Main.h"
#include "input/ControllerOption.h"
#include "input/Input.h"
#include "input/InputCheckScreen.h"
#include "physics/Aircraft.h"
#include "platform/Options.h"
#include "scene/Weather.h"
#include "ui/ModelMenu.h"
#include "ui/TrainingMenu.h"
#include "sim/FlightSchool.h"
#include "ui/LessonScreens.h"

#include <new>

namespace {

constexpr float kKmhPerMs = 3.6f;
// The inverse of kKmhPerMs: 36 km/h x 0.2777778 is 10 m/s.
constexpr float kMsPerKmh = 0.2777778f;

// The allocation gives null instead of throwing, so a failure is reported through AbortMessage.
// nLine is the caller's line, which tells the failed menus apart.
Menu *NewMenu(int nMaxItem, int nLine)
{
    Menu *pMenu = new (std::nothrow) Menu(nMaxItem);
    if (!pMenu)
        AbortMessage(__FILE__, nLine, "MEMORY ALLOCATION ERROR");
    return pMenu;
}

// Takes the pointer by reference to null the field itself; deleting null does nothing, so menus
// that were never created need no test.
void DeleteMenu(Menu *&pMenu)
{
    delete pMenu;
    pMenu = nullptr;
}

// A controller entry: the aircraft's preset and the devices, switched as --controller does it
// for the same choice, then back to the top menu.
enMenuReturn ChooseController(const char *strName)
{
    AssertFile(g_pMain->m_pAircraft, __FILE__, __LINE__);
    // The names come from the literals in the entry functions further down. They must remain words
    // that ControllerOption::Apply accepts, or the assertion below fails.
    const bool bKnown = ControllerOption::Apply(strName);
    AssertFile(bKnown ? 1L : 0L, __FILE__, __LINE__);
    return GO_TO_INITIAL_MENU;
}

// The controller flown, for the marks of the choice in force.
int Flown() { return g_pMain->m_pAircraft->m_nCurrentController; }
// Marks the "Mouse" entry for either mouse layout; the entries inside its submenu tell the two
// apart.
bool MouseFlown() { return Flown() == CONTROLLER_MOUSE_AILERON || Flown() == CONTROLLER_MOUSE_RUDDER; }
// Relies on the order of the enumerators: every joystick controller must lie between these two,
// and no other kind may.
bool JoystickFlown() { return Flown() >= CONTROLLER_JOYSTICK_2AXIS_AILERON && Flown() <= CONTROLLER_JOYSTICK_4AXIS; }
// Each instance is a function without arguments, like MouseFlown, so MarkInForce can take it with
// the controller already fixed.
template <enControllerType enType> bool Flies() { return Flown() == enType; }

} // namespace

// The number of top entries is settled here, five or six with "Lessons", and Init reads it back.
// No submenu is made yet, because Init needs the aircraft and the school to bind entries to. The
// wind and air values are placeholders until UpdateBeforeMenu; the mouse speed is not fetched
// there, so 2 stands until something sets it.
FSMenu::FSMenu()
    : Menu(plat::Opt().lessonsMenu ? 6 : 5), m_pMenuOptions(nullptr), m_pMenuController(nullptr), m_pMenuMouse(nullptr), m_pMenuJoystick(nullptr),
      m_pMenuSelectJoystickType(nullptr), m_pMenuCalibrateJoystick(nullptr), m_pMenuGraphics(nullptr),
      m_pMenuWeather(nullptr), m_pMenuHelp(nullptr), m_pMenuModel(nullptr), m_pMenuTraining(nullptr), m_fMouseSpeed(2.0f),
      m_fWindHorizontalDirectionDeg(0.0f),
      m_fWindHorizontalSpeedKmh(0.0f), m_fWindVerticalSpeedKmh(0.0f), m_nTurbulence(Turbulence::OFF),
      m_nThermals(Thermals::OFF), m_bUpdateBeforeRun_HasBeenCalled(0)
{
}

FSMenu::~FSMenu() { Close(); }

// Must run once between constructor and Close, as the first assertion demands, and after Main has
// its aircraft and school, since addresses inside both are stored in the entries.
unsigned char FSMenu::Init()
{
    AssertFile(m_pMenuOptions == nullptr, __FILE__, __LINE__);
    AssertFile(g_pMain && g_pMain->m_pAircraft && g_pMain->m_pSchool, __FILE__, __LINE__);
    // Each size given here has to match the entries added to that menu below; a new entry needs
    // its size raised too.
    m_pMenuOptions = NewMenu(5, __LINE__);
    m_pMenuController = NewMenu(4, __LINE__);
    m_pMenuMouse = NewMenu(3, __LINE__);
    m_pMenuJoystick = NewMenu(2, __LINE__);
    m_pMenuSelectJoystickType = NewMenu(5, __LINE__);
    // Taken from the size the constructor chose, not from the option again, so the entries added
    // always fit the menu.
    const bool bSchool = m_nMaxItem == 6; // the flight school's entries, "Lessons" and two toggles
    m_pMenuGraphics = NewMenu(bSchool ? 4 : 2, __LINE__);
    m_pMenuWeather = NewMenu(5, __LINE__);
    m_pMenuHelp = NewMenu(4, __LINE__);
    // The model menu starts with the hangar's list and the name of the model now flown.
    m_pMenuModel = new (std::nothrow) ModelMenu(Hangar::List(), Hangar::NameOf(g_pMain->m_pAircraft->DefinitionFile()));
    m_pMenuTraining = new (std::nothrow) TrainingMenu;
    if (!m_pMenuModel || !m_pMenuTraining)
        AbortMessage(__FILE__, __LINE__, "MEMORY ALLOCATION ERROR");

    // "Lessons" follows "Fly" (a journal of a version before it replays with the menu it had).
    int n = 0;
    // Counting with n keeps the positions without a gap: "Options" is entry 2 when "Lessons" is
    // there and entry 1 when it is not.
    AddMenuItem(n++, "Fly", MenuMainLoop);
    if (bSchool)
        AddMenuItem(n++, "Lessons", LessonScreens::Run);
    AddMenuItem(n++, "Options", m_pMenuOptions);
    AddMenuItem(n++, "Credits", Main::Credits);
    AddMenuItem(n++, "Help", m_pMenuHelp);
    AddMenuItem(n++, "Exit Simulator", MenuExitProgram);

    m_pMenuOptions->AddMenuItem(0, "Controller", m_pMenuController);
    m_pMenuOptions->AddMenuItem(1, "Graphics", m_pMenuGraphics);
    m_pMenuOptions->AddMenuItem(2, "Weather", m_pMenuWeather);
    m_pMenuOptions->AddMenuItem(3, "Model", m_pMenuModel);
    m_pMenuOptions->AddMenuItem(4, "Training", m_pMenuTraining);

    m_pMenuController->AddMenuItem(0, "Mouse", m_pMenuMouse);
    m_pMenuController->AddMenuItem(1, "Joystick", m_pMenuJoystick);
    m_pMenuController->AddMenuItem(2, "Transmitter (sound card)", MenuSoundCardTransmitter);
    m_pMenuController->AddMenuItem(3, "Input check", MenuInputCheck);
    m_pMenuController->MarkInForce(0, MouseFlown);
    m_pMenuController->MarkInForce(1, JoystickFlown);
    m_pMenuController->MarkInForce(2, Flies<CONTROLLER_PPM_TRANSMITTER>);

    m_pMenuMouse->AddMenuItem(0, "X=Rudder Y=Elevator Keys(Q,A)=Thrust", MenuMouseRudder);
    m_pMenuMouse->AddMenuItem(1, "X=Aileron Y=Elevator Keys(Q,A)=Thrust", MenuMouseAileron);
    // The entry steps in whole numbers from 1 to 5, so the cut to int in UpdateAfterMenu loses
    // nothing.
    m_pMenuMouse->AddMenuItem(2, "Speed %1.1f", &m_fMouseSpeed, 1.0f, 5.0f, 1.0f);
    m_pMenuMouse->MarkInForce(0, Flies<CONTROLLER_MOUSE_RUDDER>);
    m_pMenuMouse->MarkInForce(1, Flies<CONTROLLER_MOUSE_AILERON>);

    m_pMenuJoystick->AddMenuItem(0, "Type", m_pMenuSelectJoystickType);
    m_pMenuJoystick->AddMenuItem(1, "Calibrate", MenuJoystickCalibrate);

    m_pMenuSelectJoystickType->AddMenuItem(0, "2 Axis Rudder/Elevator", MenuJoystick2AxisRudElev);
    m_pMenuSelectJoystickType->AddMenuItem(1, "2 Axis Aileron/Elevator", MenuJoystick2AxisAilElev);
    m_pMenuSelectJoystickType->AddMenuItem(2, "3 Axis Rudder/Elevator/Thrust", MenuJoystick3AxisRudElevThr);
    m_pMenuSelectJoystickType->AddMenuItem(3, "3 Axis Aileron/Elevator/Thrust", MenuJoystick3AxisAilElevThr);
    m_pMenuSelectJoystickType->AddMenuItem(4, "4 Axis Aileron/Elevator/Thrust/Rudder", MenuJoystick4Axis);
    m_pMenuSelectJoystickType->MarkInForce(0, Flies<CONTROLLER_JOYSTICK_2AXIS_RUDDER>);
    m_pMenuSelectJoystickType->MarkInForce(1, Flies<CONTROLLER_JOYSTICK_2AXIS_AILERON>);
    m_pMenuSelectJoystickType->MarkInForce(2, Flies<CONTROLLER_JOYSTICK_3AXIS_RUDDER_THRUST>);
    m_pMenuSelectJoystickType->MarkInForce(3, Flies<CONTROLLER_JOYSTICK_3AXIS_AILERON_THRUST>);
    m_pMenuSelectJoystickType->MarkInForce(4, Flies<CONTROLLER_JOYSTICK_4AXIS>);

    // Bound to the aircraft's own flag, so a change needs no copying back, but the address dies
    // with the aircraft. AircraftChanged renews it by position and expects this entry at 0.
    m_pMenuGraphics->AddMenuItem(0, "Moving Control Surfaces %s", &g_pMain->m_pAircraft->m_bMovingControlSurfaces,
                                 "ON", "OFF");
    // These flags belong to Main and the school, not to the aircraft, so AircraftChanged leaves
    // them alone.
    m_pMenuGraphics->AddMenuItem(1, "Pilot's Eye Zoom %s", &g_pMain->m_zoom.m_bOn, "ON", "OFF");
    if (bSchool) {
        m_pMenuGraphics->AddMenuItem(2, "Touchdown Report %s", &g_pMain->m_pSchool->m_bTouchdownReport, "ON", "OFF");
        m_pMenuGraphics->AddMenuItem(3, "Crash Debrief %s", &g_pMain->m_pSchool->m_bCrashDebrief, "ON", "OFF");
    }

    // The weather entries edit this class's copies, in km/h; the weather itself gets them only in
    // UpdateAfterMenu.
    m_pMenuWeather->AddMenuItem(0, "Wind Speed           % 3.1f Km/h", &m_fWindHorizontalSpeedKmh, 0.0f, 50.0f, 1.0f);
    m_pMenuWeather->AddMenuItem(1, "Vertical Wind Speed  % +3.1f Km/h", &m_fWindVerticalSpeedKmh, -10.0f, 10.0f, 1.0f);
    m_pMenuWeather->AddMenuItem(2, "Wind Direction       % 3.0f\xF8", &m_fWindHorizontalDirectionDeg, 0.0f, 360.0f,
                                5.0f);
    // The field holds the level's number, which picks its word from the table of names.
    m_pMenuWeather->AddMenuItem(3, "Turbulence           %s", &m_nTurbulence, Turbulence::ms_strLevelName,
                                Turbulence::LEVELS);
    m_pMenuWeather->AddMenuItem(4, "Thermals             %s", &m_nThermals, Thermals::ms_strLevelName,
                                Thermals::LEVELS);

    m_pMenuHelp->AddMenuItem(0, "Airplane", Main::HelpAirplane);
    m_pMenuHelp->AddMenuItem(1, "Camera", Main::HelpCamera);
    m_pMenuHelp->AddMenuItem(2, "View", Main::HelpView);
    m_pMenuHelp->AddMenuItem(3, "Hints", Main::HelpHints);
    return 1;
}

// Linking a submenu to its parent does not spare it here: each is deleted through its own field.
void FSMenu::Close()
{
    DeleteMenu(m_pMenuOptions);
    DeleteMenu(m_pMenuController);
    DeleteMenu(m_pMenuMouse);
    DeleteMenu(m_pMenuJoystick);
    DeleteMenu(m_pMenuSelectJoystickType);
    DeleteMenu(m_pMenuCalibrateJoystick);
    DeleteMenu(m_pMenuGraphics);
    DeleteMenu(m_pMenuWeather);
    DeleteMenu(m_pMenuHelp);
    // DeleteMenu takes a reference to a Menu pointer, to which a pointer of a derived type cannot
    // bind, so these two are deleted and nulled by hand.
    delete m_pMenuTraining;
    m_pMenuTraining = nullptr;
    delete m_pMenuModel;
    m_pMenuModel = nullptr;
}

// Fetches the values in force so that the menu shows them and UpdateAfterMenu writes the same ones
// back if the pilot changes nothing. Speeds are converted, 10 m/s showing as 36 km/h; the
// direction goes straight into its field in degrees.
void FSMenu::UpdateBeforeMenu()
{
    AssertFile(g_pMain->m_pWeather, __FILE__, __LINE__);
    float fHorizontal = 0.0f, fVertical = 0.0f;
    g_pMain->m_pWeather->GetWind(&fHorizontal, &m_fWindHorizontalDirectionDeg, &fVertical);
    m_fWindHorizontalSpeedKmh = fHorizontal * kKmhPerMs;
    m_fWindVerticalSpeedKmh = fVertical * kKmhPerMs;
    m_nTurbulence = g_pMain->m_pWeather->m_turbulence.Level();
    m_nThermals = g_pMain->m_pWeather->m_thermals.Level();
    m_pMenuTraining->UpdateBeforeMenu();
}

// The counterpart of UpdateBeforeMenu, which must have run first, or the old copies would
// overwrite the present wind and air.
void FSMenu::UpdateAfterMenu()
{
    AssertFile(g_pMain->m_pWeather, __FILE__, __LINE__);
    AssertFile(g_pMain->m_pInput, __FILE__, __LINE__);
    AssertFile(g_pMain->m_pInput->m_pMouse, __FILE__, __LINE__);
    g_pMain->m_pWeather->SetWind(m_fWindHorizontalSpeedKmh * kMsPerKmh, m_fWindHorizontalDirectionDeg,
                                 m_fWindVerticalSpeedKmh * kMsPerKmh);
    g_pMain->m_pWeather->SetAir(m_nTurbulence, m_nThermals);
    g_pMain->m_pInput->m_pMouse->SetSpeed(static_cast<int>(m_fMouseSpeed));
    m_pMenuTraining->UpdateAfterMenu();
    // The model chosen, when it is not the one flown (a model that cannot be read is never chosen).
    const std::string strFile = m_pMenuModel->ChosenFile();
    // An empty file name means there is nothing to load, and equal names mean the model is already
    // flown, so leaving the menu does not replace the aircraft needlessly. strFile is a copy of
    // its own and stays valid while the model changes.
    if (!strFile.empty() && m_pMenuModel->Chosen() != m_pMenuModel->Flown())
        g_pMain->ChangeModel(strFile.c_str());
}

// To be called once Main points to the new aircraft and while the menus exist. Until then the
// graphics entry still holds the address of the old aircraft's flag.
void FSMenu::AircraftChanged()
{
    m_pMenuGraphics->m_pMenuItem[0].m_pbVariable = &g_pMain->m_pAircraft->m_bMovingControlSurfaces;
    const std::string strFlown = Hangar::NameOf(g_pMain->m_pAircraft->DefinitionFile());
    // Both names are the flown model's, so an earlier choice is not left standing.
    m_pMenuModel->SetModels(strFlown, strFlown);
}

void FSMenu::BackgroundDemoWhileMenuTick() { g_pMain->BackgroundDemoWhileMenuTick(); }

// Loop returns when the flying is over, and the pilot then comes back to the top menu.
enMenuReturn FSMenu::MenuMainLoop()
{
    g_pMain->Loop();
    return GO_TO_INITIAL_MENU;
}

// Shuts nothing down itself; going back from the top menu is what leaves the menus.
enMenuReturn FSMenu::MenuExitProgram() { return GO_TO_PREV_MENU; }

// The words are those of --controller. Plain "mouse", "joystick-2" and "joystick-3" are the
// aileron layouts, while the rudder ones add "-rudder"; "joystick-4" has both axes.
enMenuReturn FSMenu::MenuMouseRudder() { return ChooseController("mouse-rudder"); }
enMenuReturn FSMenu::MenuMouseAileron() { return ChooseController("mouse"); }
enMenuReturn FSMenu::MenuJoystick2AxisRudElev() { return ChooseController("joystick-2-rudder"); }
enMenuReturn FSMenu::MenuJoystick2AxisAilElev() { return ChooseController("joystick-2"); }
enMenuReturn FSMenu::MenuJoystick3AxisRudElevThr() { return ChooseController("joystick-3-rudder"); }
enMenuReturn FSMenu::MenuJoystick3AxisAilElevThr() { return ChooseController("joystick-3"); }
enMenuReturn FSMenu::MenuJoystick4Axis() { return ChooseController("joystick-4"); }

enMenuReturn FSMenu::MenuSoundCardTransmitter() { return ChooseController("ppm"); }

enMenuReturn FSMenu::MenuInputCheck()
{
    InputCheckScreen::Run(*g_pMain->m_pGraph2D, *g_pMain->m_pInput, *g_pMain->m_pAircraft);
    return STAY_IN_THIS_MENU;
}

// The joystick is enabled before the devices are acquired again, so that the acquiring finds it
// enabled; DEV_HITEC is switched off after that. No controller is chosen here: that is left to the
// entries under "Type".
enMenuReturn FSMenu::MenuJoystickCalibrate()
{
    AssertFile(g_pMain->m_pInput, __FILE__, __LINE__);
    AssertFile(g_pMain->m_pInput->m_pJoystick, __FILE__, __LINE__);
    Input &input = *g_pMain->m_pInput;
    input.m_pJoystick->Calibrate();
    input.EnableDevice(DEV_JOYSTICK);
    input.ReAcquireDevices();
    input.DisableDevice(DEV_HITEC);
    return STAY_IN_THIS_MENU;
}
