/*
 * Builds the simulator's objects, runs its flights frame by frame and takes everything down again.
 * VolantorMain makes the Main object, applies settings and options and hands control to the menu;
 * free flights and lessons both go through RunFlight, which calls HeartBeat until the flight ends.
 * Within a frame the input is read first, then the aircraft is stepped, then the cameras follow it
 * and the picture is rendered. Closing the window and rewinding travel as exceptions up to
 * VolantorMain. The clock and the tank and orbit values are globals and outlive a single Main.
 */
#include "sim/Main.h"

#include "core/Assert.h"
#include "sim/Rewind.h"
#include "sim/Trace.h"
#include "graphics/Camera.h"
#include "graphics/Graph2D.h"
#include "graphics/Graph3D.h"
#include "graphics/ViewPort.h"
#include "graphics/VisualList.h"
#include "input/CameraKeys.h"
#include "input/ControllerOption.h"
#include "input/Input.h"
#include "input/KeyCodes.h"
#include "math/Matrix33.h"
#include "math/PortableMath.h"
#include "math/Vector.h"
#include "physics/Aircraft.h"
#include "physics/Hangar.h"
#include "platform/Exit.h"
#include "platform/Options.h"
#include "scene/Bullet.h"
#include "scene/CameraShip.h"
#include "scene/SceneForest.h"
#include "scene/Weather.h"
#include "sim/FlightSchool.h"
#include "sim/Lesson.h"
#include "ui/FSMenu.h"
#include "ui/InstrumentPanel.h"
#include "ui/ModelMenu.h"
#include "ui/LessonScreens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

static const char strAssertFile[] = __FILE__;

Main *g_pMain = nullptr;
RealTimeSync g_Time(20);

const char *const g_strWebAddress = "https://volantor.example.org";
const char *const g_strEmailAddress = "pilots@volantor.example.org";
const char *const g_strAuthorName = "The Volantor Project";

namespace {
const Vector kCameraStart(6, 1, 6);
constexpr int kCloseUpFrameColour = 8; // dark grey, as the instruments' frames
constexpr float kPi = 3.14159265358979f;

// new throws rather than returning null; its nothrow form keeps the allocation check.
template <typename T> T *Allocated(T *p, int nLine)
{
    if (!p)
        AbortMessage(strAssertFile, nLine, "MEMORY ALLOCATION ERROR");
    return p;
}
// The pointer is taken by reference and cleared, so a second close finds null and deletes nothing,
// and the null test in Close sees that the object is gone. What was made with new[] needs
// DeleteArray instead.
template <typename T> void DeleteObject(T *&p)
{
    delete p;
    p = nullptr;
}
template <typename T> void DeleteArray(T *&p)
{
    delete[] p;
    p = nullptr;
}

// Kept for the whole run: the tanks shown (TankTick) and the orbit of the view behind the menus
// (BackgroundDemoWhileMenuTick). They live here rather than in those functions so that
// ResetRunState can put them back.
constexpr float kOrbitRadiusStart = 5.0f;
int nTanks = 0;
float fRadiusConst = kOrbitRadiusStart;
float fAngleH = 0.0f;
float fAngleV = 0.0f;
} // namespace

Main::InitVal Main::ms_InitVal;
ProgramableObject::Variable Main::ms_pVariableListMain[] = {
    {"", ProgramableObject::T_INT, ProgramableObject::NOT_NEEDED, nullptr},
};

Main::Main()
    : m_pInput(nullptr), m_pGraph2D(nullptr), m_pGraph3D(nullptr), m_pCamera(nullptr), m_pViewPort(nullptr),
      m_pCameraShip(nullptr), m_pVisualList(nullptr), m_pAircraft(nullptr), m_pScene(nullptr), m_pWeather(nullptr),
      m_strCredits("Volantor v4.0"), m_pFSMenu(nullptr), m_pSchool(nullptr), m_lMainLoopCount(0), m_bShowFrameRate(1),
      m_bShowCloseUp(0), m_nDoingIntro(0), m_dFlightSeconds(0.0), m_bRewindKey(1), m_bLeaveFlight(0), m_nAssists(0),
      m_bRescueAllowed(1), m_bRescuing(0), m_fStallSpeed(0.0f), m_fStallAngle(0.0f),
      m_nBuddyInstructor(-1), m_nBuddyStudent(-1), m_bBuddy(0), m_nSoloController(0)
{
    m_pPOVariableList = ms_pVariableListMain;
}

// A tank count left from an earlier Main would have TankTick step tanks that the new object never
// put into the scene.
void Main::ResetRunState()
{
    nTanks = 0;
    fRadiusConst = kOrbitRadiusStart;
    fAngleH = fAngleV = 0.0f;
}

unsigned char Main::InitObjectFromInitStruct() { return 1; }

void Main::SetDefaultValueInitVal() { std::memset(&ms_InitVal, 0, sizeof ms_InitVal); }

Main::~Main()
{
    // Its tanks go with it: no bullet may look for them afterwards.
    for (Tank &tank : m_pdbTank)
        Bullet::RemoveTarget(&tank);
}

unsigned char Main::Create()
{
    m_pGraph2D = Allocated(new (std::nothrow) Graph2D, __LINE__);
    m_pViewPort = Allocated(new (std::nothrow) ViewPort[2], __LINE__);
    m_pVisualList = Allocated(new (std::nothrow) VisualList[MAX_VISUAL_LIST], __LINE__);
    m_pGraph3D = Allocated(new (std::nothrow) Graph3D, __LINE__);
    m_pCamera = Allocated(new (std::nothrow) Camera[3], __LINE__);
    m_pInput = Allocated(new (std::nothrow) Input, __LINE__);
    // The model of --model (or of the journal played), else the one the settings keep, else the
    // trainer.
    std::string strName = plat::Opt().model;
    // The first non-empty model setting wins, and only when no --model was given, because strName
    // is tested again on each turn.
    for (const auto &[name, value] : plat::Opt().settings)
        if (strName.empty() && name == "model")
            strName = value;
    const std::string strModel = Hangar::FileOf(strName);
    m_pAircraft = Allocated(strModel.empty() ? new (std::nothrow) Aircraft : new (std::nothrow) Aircraft(strModel.c_str()),
                            __LINE__);
    m_pFSMenu = Allocated(new (std::nothrow) FSMenu, __LINE__);
    m_pWeather = Allocated(new (std::nothrow) Weather, __LINE__);
    m_pCameraShip = Allocated(new (std::nothrow) CameraShip[3], __LINE__);
    m_pScene = Allocated(new (std::nothrow) SceneForest, __LINE__);
    m_pSchool = Allocated(new (std::nothrow) FlightSchool, __LINE__);
    return 1;
}

// Create has to come first because the other steps work on the objects it makes. The view ports
// read the screen size after the graphics mode is set, the cameras take view ports and ships
// already prepared, and the weather adds its visual once the visual lists are initialised.
unsigned char Main::Init()
{
    // The start-up chain stops at the first step that fails.
    unsigned char (Main::*const steps[])() = {
        &Main::Create,      &Main::Init2DGraph,      &Main::InitViewPort,   &Main::InitFSMenu,
        &Main::Init3DGraph, &Main::InitInputDevices, &Main::InitCameraShip, &Main::InitCamera,
        &Main::InitScene,   &Main::InitAircraft,     &Main::InitWeather,
    };
    for (auto step : steps)
        if (!(this->*step)())
            return 0;
    if (!ReadFromFile("Def\\General.def"))
        return 0;
    m_pSchool->Init(); // the lessons: a damaged shipped one ends the start
    g_Time.SetTimeOriginNow();
    g_Time.SetMaxDt(0.05f);
    SetTimeScale(plat::Opt().timeScale); // --time-scale
    // This counts frames, not seconds: TimedAction takes one off per frame and flies the camera in
    // while any are left.
    m_nDoingIntro = 260;
    return 1;
}

unsigned char Main::Init2DGraph()
{
    AssertFile(m_pGraph2D, strAssertFile, __LINE__);
    if (m_pGraph2D->InitGraph(9, 1) == 0) {
        std::printf("Can't Initialise Graphics");
        return 0;
    }
    m_pGraph2D->DefineDefaultFont(2, 0, 4, 0, 2, NORMAL_TEXT, 15, 1);
    return 1;
}

unsigned char Main::InitViewPort()
{
    AssertFile(m_pViewPort, strAssertFile, __LINE__);
    m_pViewPort[0].SetDimensions(0, 0, m_pGraph2D->m_nMaxX - 1, m_pGraph2D->m_nMaxY - 1);
    // This corner is fixed in pixels, while the full view port follows the size of the graphics
    // mode.
    m_pViewPort[1].SetDimensions(440, 0, 639, 200);
    m_pViewPort[0].SetGraph2D(m_pGraph2D);
    m_pViewPort[1].SetGraph2D(m_pGraph2D);
    // The close-up in a frame of its own, so that it does not read as a second aeroplane.
    m_pViewPort[1].SetFrameColor(kCloseUpFrameColour);
    return 1;
}

unsigned char Main::InitFSMenu() { return m_pFSMenu->Init(); }

unsigned char Main::Init3DGraph()
{
    AssertFile(m_pVisualList, strAssertFile, __LINE__);
    AssertFile(m_pGraph3D, strAssertFile, __LINE__);
    m_pVisualList[MAIN_VISUAL_LIST_ID].Init(250);
    m_pVisualList[CLOSEUP_VISUAL_LIST_ID].Init(250);
    if (!m_pGraph3D->Init()) {
        std::printf("Can't Initialise 3D Graphics");
        return 0;
    }
    return 1;
}

unsigned char Main::InitInputDevices()
{
    AssertFile(m_pInput, strAssertFile, __LINE__);
    return m_pInput->Init();
}

// Ship 0 carries the view in flight, ship 1 the orbit behind the menus and ship 2 the close-up.
// All three are given the aircraft's address, so whoever replaces the aircraft must set the
// targets again, as ChangeModel does.
unsigned char Main::InitCameraShip()
{
    AssertFile(m_pCameraShip, strAssertFile, __LINE__);
    AssertFile(m_pAircraft, strAssertFile, __LINE__);
    m_pCameraShip[0].InitParticleSystem(20);
    m_pCameraShip[0].m_vPos = kCameraStart;
    m_pCameraShip[0].m_mSys = Matrix33(1.0f);
    m_pCameraShip[0].SetTarget(m_pAircraft);
    m_pCameraShip[0].Init();

    m_pCameraShip[1].InitParticleSystem(10);
    m_pCameraShip[1].m_vPos = kCameraStart;
    m_pCameraShip[1].m_mSys = Matrix33(1.0f);
    m_pCameraShip[1].SetTarget(m_pAircraft);
    m_pCameraShip[1].m_bFollow = 1;

    m_pCameraShip[2].m_vPos = kCameraStart;
    m_pCameraShip[2].m_mSys = Matrix33(1.0f);
    m_pCameraShip[2].SetTarget(m_pAircraft);
    m_pCameraShip[2].m_bFollow = 1;
    return 1;
}

unsigned char Main::InitCamera()
{
    AssertFile(m_pCamera, strAssertFile, __LINE__);
    AssertFile(m_pCameraShip, strAssertFile, __LINE__);
    AssertFile(m_pViewPort, strAssertFile, __LINE__);
    // Each camera rides the ship with its own index. Cameras 0 and 1 share the full view port,
    // which works because a flight renders through 0 and the menu background through 1; camera 2
    // has the small one.
    m_pCamera[0].SetFrame(&m_pCameraShip[0]);
    m_pCamera[0].SetViewPort(&m_pViewPort[0]);
    m_pCamera[2].SetFrame(&m_pCameraShip[2]);
    m_pCamera[2].SetViewPort(&m_pViewPort[1]);
    m_pCamera[1].SetFrame(&m_pCameraShip[1]);
    m_pCamera[1].SetViewPort(&m_pViewPort[0]);
    for (int i = 0; i < 3; ++i)
        m_pCamera[i].SetStereoMode(SM_MONO);
    return 1;
}

unsigned char Main::InitScene()
{
    AssertFile(m_pGraph3D, strAssertFile, __LINE__);
    AssertFile(m_pScene, strAssertFile, __LINE__);
    return m_pScene->Init();
}

unsigned char Main::InitAircraft()
{
    AssertFile(m_pAircraft, strAssertFile, __LINE__);
    AssertFile(m_pWeather, strAssertFile, __LINE__);
    m_pAircraft->SetWorld(m_pWeather, m_pVisualList);
    return m_pAircraft->Init();
}

unsigned char Main::InitWeather()
{
    AssertFile(m_pWeather, strAssertFile, __LINE__);
    unsigned char bResult = m_pWeather->Init();
    m_pWeather->AddVisual(&m_pVisualList[MAIN_VISUAL_LIST_ID]);
    // --turbulence and --thermals (or a journal's header); an unknown name leaves the air steady.
    const plat::Options &o = plat::Opt();
    m_pWeather->SeedAir(o.airSeed);
    // A negative level from LevelOf is raised to 0 before it reaches SetAir.
    m_pWeather->SetAir(std::max(0, Turbulence::LevelOf(o.turbulence)), std::max(0, Thermals::LevelOf(o.thermals)));
    return bResult;
}

// Replaces the aircraft object but keeps the instrument panel, the control surface setting and the
// controller. These are copied out by value first, since the old aircraft is deleted before the
// new one is built. A pointer to the old aircraft held by a caller dangles afterwards.
void Main::ChangeModel(const char *strDefinitionFile)
{
    AssertFile(m_pAircraft, strAssertFile, __LINE__);
    const InstrumentPanel panel = *m_pAircraft->m_pInsPanel;
    const unsigned char bMovingControlSurfaces = m_pAircraft->m_bMovingControlSurfaces;
    const int nController = m_pAircraft->m_nCurrentController;
    // The model flown goes first: its aerofoil tables and bullets make room for the next one's.
    m_pAircraft->RemoveVisual();
    DeleteObject(m_pAircraft);
    m_pAircraft = Allocated(new (std::nothrow) Aircraft(strDefinitionFile), __LINE__);
    m_pAircraft->SetWorld(m_pWeather, m_pVisualList);
    m_pAircraft->Init();
    // The mouse controllers are not selected again here: the new aircraft then stays on the
    // controller it has after Init.
    if (nController != CONTROLLER_MOUSE_AILERON && nController != CONTROLLER_MOUSE_RUDDER)
        m_pAircraft->SelectController(static_cast<enControllerType>(nController));
    m_pAircraft->m_bMovingControlSurfaces = bMovingControlSurfaces;
    *m_pAircraft->m_pInsPanel = panel;
    // The panel's contents were copied from the deleted aircraft, so it is tied to the new one
    // before a frame can use it.
    m_pAircraft->m_pInsPanel->AssignAircraft(m_pAircraft);
    for (int i = 0; i < 3; ++i)
        m_pCameraShip[i].SetTarget(m_pAircraft);
    m_pFSMenu->AircraftChanged();
}

void Main::Loop() { RunFlight(nullptr, 0); }

void Main::FlyLesson(const Lesson &lesson, int nNumber) { RunFlight(&lesson, nNumber); }

// Flies one flight from menu to menu: a free flight when pLesson is null, else that lesson. The
// wind, thermals and time scale are saved before the lesson sets its own, and put back both after
// a normal end and when ProgramExit passes through. A RewindRequest is not caught here; it goes on
// to VolantorMain, which builds everything anew.
void Main::RunFlight(const Lesson *pLesson, int nNumber)
{
    // An Escape still buffered from the menu would otherwise end the flight after its first frame.
    m_pInput->m_pKeyboard->EmptyBuffer();
    m_pFSMenu->UpdateAfterMenu();
    // This comes before BeginFlight because building the lesson's model replaces m_pAircraft.
    if (pLesson)
        BuildLessonModel(*pLesson);
    m_pAircraft->BeginFlight();
    // A lesson flies in its own wind, thermals and time scale; the menus keep the pilot's.
    float fSpeed = 0.0f, fDirection = 0.0f, fVertical = 0.0f;
    m_pWeather->GetWind(&fSpeed, &fDirection, &fVertical);
    const int nThermals = m_pWeather->m_thermals.Level();
    const float fTimeScale = RealTimeSync::ms_fTimeScale;
    if (pLesson) {
        // Degrees become radians here, and dividing by 3.6 turns km/h into m/s. Heading 0 flies
        // along -z and heading 90 along +x, so 36 km/h at heading 90 gives a velocity of 10 m/s
        // along x.
        const float h = pLesson->heading * kPi / 180.0f;
        m_pAircraft->m_mSys.AssignRotationMatrix(Vector(0.0f, h, 0.0f));
        m_pAircraft->m_vPos = pLesson->position;
        m_pAircraft->m_vVel = Vector(portable::Sin(h), 0.0f, -portable::Cos(h)) * (pLesson->speed / 3.6f);
        m_pAircraft->m_vVelAng = 0.0f;
        // Percent becomes a fraction: a throttle of 60 sets the axis to 0.6.
        m_pInput->m_pKeyboard->m_pAxis[0].m_fValue = pLesson->throttle / 100.0f;
        m_pInput->m_pMouse->MoveTo(0.0f, 0.0f);
        m_pWeather->SetWind(pLesson->wind / 3.6f, pLesson->windDirection, 0.0f);
        m_pWeather->SetAir(m_pWeather->m_turbulence.Level(), pLesson->thermals);
        SetTimeScale(m_pSchool->StartTimeScale(*pLesson, fTimeScale));
    }
    m_pSchool->BeginFlight(*m_pAircraft, pLesson, nNumber);
    BeginAids(pLesson);
    m_pGraph2D->SetTextStyle(2, 0, 4);
    // The pointer is the stick while the flight runs; the menus give it back.
    m_pInput->m_pMouse->SetCapture(1);
    m_settings.Save(plat::Opt().settingsFile);
    BeginBuddy();
    bool bEscape = false;
    try {
        while (!bEscape && !m_pSchool->FlightOver()) {
            HeartBeat();
            bEscape = m_bLeaveFlight; // Escape while a rewound moment is shown
            m_bLeaveFlight = 0;
            // The whole buffer is drained every frame, and keys other than Escape (27) are dropped
            // here.
            while (m_pInput->m_pKeyboard->Kbhit())
                if (m_pInput->m_pKeyboard->Getch() == 27)
                    bEscape = true;
        }
    } catch (const plat::ProgramExit &) {
        // The window closed in flight: the flight ends as Escape ends it, and the menu's values
        // take the flight's wind (the pilot's again after a lesson), which the settings kept at
        // the end read from them.
        m_pSchool->EndFlight(true);
        EndBuddy();
        if (pLesson) {
            RestoreMenuAir(fSpeed, fDirection, fVertical, nThermals);
            SetTimeScale(fTimeScale);
        }
        m_pFSMenu->UpdateBeforeMenu();
        // VolantorMain decides by the exception's quit flag between a normal shutdown and an error
        // status.
        throw;
    }
    m_pSchool->EndFlight(false);
    EndBuddy();
    m_pInput->m_pMouse->SetCapture(0);
    // The air goes back before UpdateBeforeMenu: the other way round, the menu would take over the
    // lesson's wind as the pilot's own.
    if (pLesson) {
        RestoreMenuAir(fSpeed, fDirection, fVertical, nThermals);
        SetTimeScale(fTimeScale);
    }
    m_pFSMenu->UpdateBeforeMenu();
}

// Leaves the aircraft alone when the lesson names no model, names one the hangar does not list, or
// names the one already flown. The last case is found by comparing addresses, which works because
// both lookups search the same list.
void Main::BuildLessonModel(const Lesson &lesson)
{
    if (lesson.model.empty())
        return;
    const std::vector<Hangar::Model> models = Hangar::List();
    const Hangar::Model *pModel = Hangar::Find(models, lesson.model);
    const std::string strFlown = Hangar::NameOf(m_pAircraft->DefinitionFile());
    if (!pModel || Hangar::Find(models, strFlown) == pModel)
        return;
    // The pilot's choice stays the one of the menus and the settings: his next free flight
    // builds it again.
    const std::string strChosen = m_pFSMenu->m_pMenuModel->Chosen();
    ChangeModel(pModel->strFile.c_str());
    // From here the menu holds two different names: the pilot's choice, read before ChangeModel
    // told the menu of the change, and the lesson's model now built.
    m_pFSMenu->m_pMenuModel->SetModels(strChosen, pModel->strName);
}

// A lesson does not change the turbulence level, so the current one is simply passed back; only
// the wind and the thermals need their saved values.
void Main::RestoreMenuAir(float fSpeed, float fDirection, float fVertical, int nThermals)
{
    m_pWeather->SetWind(fSpeed, fDirection, fVertical);
    m_pWeather->SetAir(m_pWeather->m_turbulence.Level(), nThermals);
}

// Runs one frame, and the order matters. The input and the training keys come before the clock,
// and the clock before the steps that use its dt. FlyAids runs just ahead of the aircraft's Tick,
// and the camera ships move after it, so that they aim at where the aircraft is now and not where
// it was a frame ago.
void Main::HeartBeat()
{
    Rewind::NoteFrame(m_dFlightSeconds, m_pAircraft->m_vPos);
    m_pGraph2D->SetDefaultFont();
    // The flip stands at the start of the frame, so it shows the picture that the previous call
    // drew.
    m_pGraph2D->Flip();
    if (Rewind::Reached())
        ShowRewound();
    m_pInput->Update();
    StepBuddy();
    TrainingKeys();
    g_Time.Update();
    TimedAction();
    m_pWeather->Tick();
    // The zoom keys: the main camera's own, or the pilot's-eye zoom's while that works.
    if (m_zoom.Works(m_pCameraShip[0], m_nDoingIntro != 0))
        m_zoom.ReadKeys(m_pCamera[0], m_pCameraShip[0]);
    else
        m_pCamera[0].Tick();
    m_pScene->Tick();
    TankTick();
    FlyAids();
    m_pAircraft->Tick(RealTimeSync::dt);
    m_dFlightSeconds += RealTimeSync::dt;
    TraceAids aids;
    aids.pilot = m_bBuddy ? m_buddy.Flying() : BuddyBox::ONE_PILOT;
    aids.rescue = m_bRescuing;
    // While a rescue is flying, the trace gets 0 here whatever assists m_assist reports.
    aids.assist = m_bRescuing ? 0 : m_assist.Assists();
    TraceFrame(*m_pAircraft, *m_pWeather, aids);
    m_pSchool->AfterStep(*m_pAircraft, RealTimeSync::dt);
    CameraShipTick();
    m_zoom.Show(m_pCamera[0], m_pCameraShip[0], m_nDoingIntro != 0);
    FrameRate();
    m_pSchool->DrawBanners();
    CloseUp();
    if (m_bShowCloseUp)
        m_pGraph3D->Render(&m_pVisualList[CLOSEUP_VISUAL_LIST_ID], &m_pCamera[2]);
    m_pGraph3D->Render(&m_pVisualList[MAIN_VISUAL_LIST_ID], &m_pCamera[0]);
    DrawTraining();
    // The pause comes after the rendering, so its message stands over a finished frame.
    PauseControl();
    m_pSchool->AfterFrame();
    m_lMainLoopCount += 1;
}

void Main::TimedAction()
{
    // With n running from 1 down to 0, the ship follows a shrinking spiral of three quarters of a
    // turn, blended with kCameraStart by the weight n squared. With 130 frames left n is 0.5: the
    // angle is 135 degrees, the radius 76, the height 25 and the weight 0.25, which puts the ship
    // near (-8.9, 7, 17.9). At 0 the weight is gone and it stands exactly on kCameraStart.
    if (m_nDoingIntro != 0) {
        m_nDoingIntro -= 1;
        float fCountdownNorm = m_nDoingIntro / 260.0f;
        float fAngle = fCountdownNorm * 2 * kPi * 0.75f;
        float fRate = fCountdownNorm * fCountdownNorm;
        float fRadius = fCountdownNorm * 150 + 1;
        m_pCameraShip[0].m_vPos =
            (1 - fRate) * kCameraStart +
            fRate * Vector(fRadius * std::cos(fAngle), 50 * fCountdownNorm, fRadius * std::sin(fAngle));
        m_pCameraShip[0].LookAtTarget();
    }
    // The credits scroll left by two pixels a frame, from x = 638 at count 101 through 0 at count
    // 420 to -648 at count 744.
    if (m_lMainLoopCount > 100 && m_lMainLoopCount < 745) {
        m_pGraph2D->SetColor(1);
        m_pGraph2D->SetTextJustify(0, 0);
        m_pGraph2D->PrintStringAt(static_cast<int>(640 - 2 * (m_lMainLoopCount - 100)), 347, m_strCredits);
    }
}

void Main::CameraShipTick()
{
    m_pCameraShip[0].Tick();
    if (CameraKeyDown(KeyboardBase::ms_cKeyBuffer, kKeyKeypadPeriod)) {
        m_pCameraShip[0].m_vPos = kCameraStart;
        m_pCameraShip[0].m_mSys = Matrix33(1.0f);
        m_pCameraShip[0].LookAtTarget();
        // Without this a running intro would pull the ship off its start position again on the
        // next frame.
        m_nDoingIntro = 0;
    }
    // The close-up ship sits on the line from the main camera to the aircraft, 2 units short of
    // it, so both views look from the same side. With the camera at (0, 0, 10) and the aircraft at
    // the origin it stands at (0, 0, 2). It needs ship 0's position of this frame, hence its place
    // after that ship's Tick.
    Vector vAway = m_pAircraft->m_vPos - m_pCameraShip[0].m_vPos;
    vAway.Normalize(nullptr);
    m_pCameraShip[2].m_vPos = m_pAircraft->m_vPos - 2 * vAway;
    m_pCameraShip[2].LookAtTarget();
}

// The first nTanks entries of m_pdbTank are the tanks in play: each is both visible and a target
// for bullets. J adds the next one, up to ten, and K takes the last one away, so the entries in
// use stay without gaps. Both halves, visual and target, have to change together with the count.
void Main::TankTick()
{
    if (m_pInput->m_pKeyboard->IsKeyDown(kKeyJ)) {
        if (nTanks >= 10) {
            nTanks = 10;
        } else {
            m_pdbTank[nTanks].AddVisual();
            Bullet::AddTarget(&m_pdbTank[nTanks]);
            nTanks += 1;
        }
    }
    if (m_pInput->m_pKeyboard->IsKeyDown(kKeyK) && nTanks > 0) {
        nTanks -= 1;
        m_pdbTank[nTanks].RemoveVisual();
        Bullet::RemoveTarget(&m_pdbTank[nTanks]);
    }
    for (int i = 0; i < nTanks; ++i)
        m_pdbTank[i].Tick(RealTimeSync::dt);
}

void Main::FrameRate()
{
    if (m_pInput->m_pKeyboard->IsKeyDownWait(kKeyF10))
        m_bShowFrameRate = !m_bShowFrameRate;
    if (m_bShowFrameRate) {
        // Colour 4 marks a frame longer than 0.05 s, that is under 20 a second; a frame of 0.04 s
        // shows as 25.0 in colour 3. A zero frame time prints 0 instead of dividing by it.
        m_pGraph2D->SetColor(RealTimeSync::fRealDt > 0.05f ? 4 : 3);
        float fFps = RealTimeSync::fRealDt != 0 ? 1.0f / RealTimeSync::fRealDt : 0.0f;
        m_pGraph2D->PrintFAt(0, 6, "FPS=%2.1f %4.4fs", fFps, RealTimeSync::fRealDt);
    }
}

void Main::CloseUp()
{
    if (m_pInput->m_pKeyboard->IsKeyDownWait(kKeyF9))
        m_bShowCloseUp = !m_bShowCloseUp;
}

void Main::PauseControl()
{
    if (m_pInput->m_pKeyboard->IsKeyDown(kKeyP))
        MessageWaitKeyReturn("Paused");
}

void Main::MessageWaitKeyReturn(const char *str)
{
    m_pGraph2D->SetTextEffect(BOLD, 11, 0);
    m_pGraph2D->SetTextStyle(2, 0, 7);
    m_pGraph2D->SetTextJustify(1, 1);
    m_pGraph2D->PrintStringAt(m_pGraph2D->m_nMaxX / 2, m_pGraph2D->m_nMaxY / 2, str);
    m_pGraph2D->PrintStringAt(m_pGraph2D->m_nMaxX / 2, m_pGraph2D->m_nMaxY / 2 + 50, "Press Return");
    m_pGraph2D->SetDefaultFont();
    // The loop below does not return to HeartBeat until Return (13) is read, so no flip would
    // bring the message to the screen. Other keys are read and dropped, which is why an Escape
    // pressed here does not end the flight.
    m_pGraph2D->MakeBackBufferVissible();
    while (m_pInput->m_pKeyboard->Getch() != 13) {
    }
}

void Main::BackgroundDemoWhileMenuTick()
{
    // The distance to the aircraft swings between 2 and 8, plus fRadiusConst, which shrinks from 5
    // by 0.01 a frame and is used up after about 500 frames. The view thus begins about 13 away
    // and draws in. These steps are per frame and do not use the clock's dt.
    float fRadius = 5.0f;
    if (fRadiusConst > 0)
        fRadiusConst -= 0.01f;
    fRadius += 3 * std::cos(1.2f * fAngleH);
    fAngleH += 0.007f;
    fAngleV += 0.003f * std::cos(0.8f * fAngleH);
    m_pGraph2D->Flip();
    Vector vDir(std::cos(fAngleH), std::sin(fAngleV), std::sin(fAngleH));
    vDir.Normalize(nullptr);
    m_pCameraShip[1].m_vPos = m_pAircraft->m_vPos + (fRadius + fRadiusConst) * vDir;
    // Below 1 the height is squeezed rather than cut off: 1 stays 1, so the path has no jump, 0
    // becomes about 0.91, and it would take -10 to bring the camera down to 0.
    if (m_pCameraShip[1].m_vPos.y < 1.0f)
        m_pCameraShip[1].m_vPos.y = m_pCameraShip[1].m_vPos.y / 11 + 10.0f / 11;
    m_pCameraShip[1].LookAtTarget();
    m_pGraph3D->Render(&m_pVisualList[MAIN_VISUAL_LIST_ID], &m_pCamera[1]);
}

// CloseGraph needs the Graph2D object, which CloseKeepingDisplay deletes first. After a failed
// Init some pointers may still be null, and deleting those does nothing.
void Main::Close()
{
    if (m_pGraph2D)
        m_pGraph2D->CloseGraph();
    CloseKeepingDisplay();
}

// Frees Main's objects without calling CloseGraph, so that a rewind can build them again on the
// same display. The aircraft goes before the weather and the visual lists that SetWorld handed to
// it.
void Main::CloseKeepingDisplay()
{
    DeleteObject(m_pGraph2D);
    DeleteObject(m_pInput); // its destructor closes the devices
    DeleteObject(m_pGraph3D);
    DeleteArray(m_pCameraShip);
    DeleteObject(m_pAircraft);
    DeleteObject(m_pFSMenu);
    DeleteObject(m_pWeather);
    DeleteArray(m_pVisualList);
    DeleteArray(m_pViewPort);
    DeleteArray(m_pCamera);
    DeleteObject(m_pScene);
    DeleteObject(m_pSchool);
}

// g_pMain is null when the error came out of Main's constructor, because it is assigned only once
// the object is complete. Main is neither deleted nor are its settings saved, as the error may
// have struck halfway through Init.
int EndAfterDataError(int nStatus)
{
    // The message is out; leave graphics mode and end with the error's status.
    if (g_pMain && g_pMain->m_pGraph2D)
        g_pMain->m_pGraph2D->CloseGraph();
    TraceClose();
    std::fflush(stdout);
    return nStatus;
}

int VolantorMain()
{
    // --no-render: every frame of the run is a step without drawing.
    struct RunDrawing {
        RunDrawing() { Graph2D::SetDrawing(!plat::Opt().noRender); }
        ~RunDrawing() { Graph2D::SetDrawing(true); }
    } drawing;
    Rewind::StartRun();
    // The loop goes round again only when a RewindRequest sets bRun. StartRun stays outside it, so
    // a rewind does not call it a second time.
    for (bool bRun = true; bRun;) {
        bRun = false;
        try {
            // Inside the try: the tanks that Main holds read their figure as it is built.
            g_pMain = Allocated(new (std::nothrow) Main, __LINE__);
            if (!g_pMain->Init()) {
                g_pMain->Close();
                std::printf("An error has occurred during Main::Init()\n");
                std::fflush(stdout);
                return 1;
            }
            // The settings the run starts with, then --controller: start with that controller, as
            // if chosen in the controller menu (for this run only).
            g_pMain->m_pFSMenu->UpdateBeforeMenu();
            // Later steps override earlier ones: the kept settings, then the controller, buddy and
            // model options of this run. UpdateBeforeMenu is called once more after them so that
            // the menus match the result.
            g_pMain->m_settings.Start(plat::Opt().settings);
            if (!plat::Opt().controller.empty())
                ControllerOption::Apply(plat::Opt().controller);
            std::string strInstructor, strStudent, strWhy;
            if (!plat::Opt().buddy.empty() && plat::ParseBuddy(plat::Opt().buddy, strInstructor, strStudent, strWhy))
                g_pMain->SetBuddy(strInstructor, strStudent);
            if (!plat::Opt().model.empty()) // the model built: it stays the choice for this run
                g_pMain->m_pFSMenu->m_pMenuModel->SetModels(g_pMain->m_pFSMenu->m_pMenuModel->Flown(),
                                                           g_pMain->m_pFSMenu->m_pMenuModel->Flown());
            g_pMain->m_pSchool->TakeOptions(); // the report and the debrief as this run has them
            g_pMain->m_settings.OptionsApplied();
            g_pMain->m_pFSMenu->UpdateBeforeMenu();
            // --lesson: that lesson at once (the command line has checked that it is there).
            const int nLesson = g_pMain->m_pSchool->Lessons().Find(plat::Opt().lesson);
            // An index below 0 means that no such lesson was found. When the lesson returns, the
            // menu opens as in a start without the option.
            if (!plat::Opt().lesson.empty() && nLesson >= 0)
                LessonScreens::FlyFromCommandLine(nLesson);
            g_pMain->m_pFSMenu->Run(nullptr);
        } catch (const RewindRequest &) {
            // R: the object goes (the display stays) and is made again, the run played again up to
            // the moment gone back to.
            g_pMain->CloseKeepingDisplay();
            // The destructor takes the old tanks off the bullets' target list. The pointer is
            // cleared because making the next Main may throw, and EndAfterDataError must not reach
            // for the deleted one.
            delete g_pMain;
            g_pMain = nullptr;
            Rewind::Begin();
            bRun = true;
        } catch (const plat::ProgramExit &e) {
            // Only a quit leaves the loop for the saving and closing below; other exits return
            // their own status at once.
            if (!e.quit)
                return EndAfterDataError(e.status);
            // The window was closed: shut down as "Exit Simulator" does.
        }
    }
    // The settings are saved first because they are read from the menu's values, which Close
    // deletes.
    g_pMain->m_settings.Save(plat::Opt().settingsFile);
    g_pMain->Close();
    delete g_pMain;
    g_pMain = nullptr;
    TraceClose();
    std::printf("See you soon at: %s\n", g_strWebAddress);
    std::printf("or send your comments to: %s\n", g_strEmailAddress);
    std::fflush(stdout);
    return 0;
}
