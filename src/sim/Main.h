#pragma once
// The application object: creates, initialises, runs and destroys every long-lived object of the
// simulator, and runs one frame of the flight (HeartBeat) in a fixed order.

#include "core/RealTimeSync.h"
#include "deffile/ProgramableObject.h"
#include "graphics/VisualList.h"
#include "sim/RunState.h"
#include "sim/Assist.h"
#include "sim/BuddyBox.h"
#include "sim/Rescue.h"
#include "scene/PilotsEyeZoom.h"
#include "sim/Settings.h"
#include "scene/Tank.h"
#include "ui/MenuReturn.h"

class Input;
class Graph2D;
class Graph3D;
class Camera;
class ViewPort;
class CameraShip;
class Aircraft;
class SceneBase;
class Weather;
class FSMenu;
class FlightSchool;
class Lesson;

// Its settings come from Def\General.def, read at the end of Init; its variable table is empty.
// Its first base puts the run state of the program's classes back at its start before anything of
// Main is made (the tanks draw their places as they are made), so every Main starts a run alike.
class Main final : private RunState, public ProgramableObject {
public:
    struct InitVal {
    };
    static InitVal ms_InitVal;
    static Variable ms_pVariableListMain[];

    Main();
    ~Main();

    // The tank count and the orbit behind the menus, kept for the whole run, back at their start.
    static void ResetRunState();

    unsigned char InitObjectFromInitStruct() override;
    void SetDefaultValueInitVal() override;

    unsigned char Create();
    unsigned char Init();
    unsigned char Init2DGraph();
    unsigned char InitViewPort();
    unsigned char InitFSMenu();
    unsigned char Init3DGraph();
    unsigned char InitInputDevices();
    unsigned char InitCameraShip();
    unsigned char InitCamera();
    unsigned char InitScene();
    unsigned char InitAircraft();
    unsigned char InitWeather();

    // Builds the model of this definition file in place of the one flown (its figures, visuals,
    // wings and wheels), as a model chosen in the menus is taken at the next flight: the
    // instruments, the cameras and the shadow follow it; the controller, the instruments' choices
    // and the moving control surfaces stay as the pilot set them (a mouse takes the model's own
    // axis). A file that cannot be read ends the program as at start.
    void ChangeModel(const char *strDefinitionFile);
    void Loop();
    // A lesson's flight: the model, the throttle and the wind as the lesson starts them, frames
    // until the lesson is decided or Escape, then the wind of the menus again. nNumber is the
    // lesson's place in the list, from 1.
    void FlyLesson(const Lesson &lesson, int nNumber);
    void HeartBeat();
    void BackgroundDemoWhileMenuTick();
    void TimedAction();
    void TankTick();
    void CameraShipTick();
    void FrameRate();
    void CloseUp();
    void PauseControl();
    void Close();
    // Close without leaving graphics mode: the display stays for the object made again (a rewind).
    void CloseKeepingDisplay();

    // Training (MainTraining.cpp): R goes back 5 s of flight (Rewind), G steps the time scale.
    void TrainingKeys();
    // The frame a rewind went back to, shown frozen with the ghost of the path that followed, until
    // the pilot moves the stick (or the throttle), presses Return, or Escape (back to the menus).
    void ShowRewound();
    // A flight starts (after the flight school's BeginFlight): the assists it flies with (the
    // lesson's, else the menu's) and whether V rescues.
    void BeginAids(const Lesson *pLesson);
    // A buddy box's flight (both pilots chosen, on two devices): the instructor's and the student's
    // controllers read, the student flying; at the end the controller flown before it again.
    void BeginBuddy();
    // The two pilots of the buddy box by their controllers' names or joystick devices (--buddy,
    // plat::BuddyJoystick); an unknown name leaves that pilot out.
    void SetBuddy(const std::string &strInstructor, const std::string &strStudent);
    // A buddy box pilot (0 the instructor, 1 the student) as Options > Training > Buddy Box and the
    // settings choose him: 0 none, 1 + a controller type, or kBuddySecondJoystick, the second
    // joystick device ("joystick:1").
    static const int kBuddySecondJoystick; // 1 + MAX_CONTROLLER_TYPE
    int BuddyChoice(int nPilot) const;
    void SetBuddyChoice(int nPilot, int nChoice);
    void EndBuddy();
    // The pilot's controller binds the model (on the second joystick when he flies it).
    void FlyBuddy(BuddyBox::Pilot pilot);
    // After the devices are read: who flies this frame, his controller bound to the model.
    void StepBuddy();
    // The instructor's aids of this frame, before the model's step: the rescue while V is held
    // (where the flight allows it), else the assist's corrections (none without an assist).
    void FlyAids();
    // Over the picture: the ghost path while the flight has not passed its end, the time
    // scale while it is not 1, RESCUE while the rescue flies, and who flies a buddy box.
    void DrawTraining();
    // G: the next time scale (1, 1/2, 1/4, then 1 again).
    static void StepTimeScale();
    // The time scale from now on (the Training menu, a lesson that starts the learner slowed and
    // steps back to real time after a pass): one of plat::kTimeScales; any other is left out.
    static void SetTimeScale(float fScale);
    void MessageWaitKeyReturn(const char *str);

private:
    // The flight loop of Loop and FlyLesson.
    void RunFlight(const Lesson *pLesson, int nNumber);
    // The lesson's model in place of the one flown, when it names another.
    void BuildLessonModel(const Lesson &lesson);
    // The wind and the thermals of the menus again after a lesson.
    void RestoreMenuAir(float fSpeed, float fDirection, float fVertical, int nThermals);
public:

    // The credits and the help screens, action items of the menus: each waits for Escape and
    // leaves the calling menu open.
    static enMenuReturn Credits();
    static enMenuReturn HelpAirplane();
    static enMenuReturn HelpCamera();
    static enMenuReturn HelpView();
    static enMenuReturn HelpHints();
    // Draws a help text, one line every 14 pixels from (30, 30), and waits for Escape.
    static void PrintHelp(const char *str);

    Input *m_pInput;
    Graph2D *m_pGraph2D;
    Graph3D *m_pGraph3D;
    Camera *m_pCamera;
    ViewPort *m_pViewPort;
    CameraShip *m_pCameraShip;
    VisualList *m_pVisualList;
    Aircraft *m_pAircraft;
    SceneBase *m_pScene;
    Tank m_pdbTank[10];
    Weather *m_pWeather;
    const char *m_strCredits;
    FSMenu *m_pFSMenu;
    FlightSchool *m_pSchool; // the flight school: lessons, reports, debriefs, the logbook
    unsigned long m_lMainLoopCount;
    unsigned char m_bShowFrameRate;
    unsigned char m_bShowCloseUp;
    int m_nDoingIntro;
    PilotsEyeZoom m_zoom; // of the main camera
    Settings m_settings;  // settings.conf, kept at each flight's start and at the end
    double m_dFlightSeconds;      // flight time flown in the run: the sum of every flight frame's step
    unsigned char m_bRewindKey;   // R rewinds (Options > Training)
    unsigned char m_bLeaveFlight; // Escape typed while a rewound frame was shown
    int m_nAssists;               // Options > Training > Assist: a mask of Assist::RUDDER, THROTTLE, HEIGHT
    Assist m_assist;              // the assist of the flight under way
    unsigned char m_bRescueAllowed; // V rescues in this flight (a lesson allows it or not)
    unsigned char m_bRescuing;      // the rescue flies this frame
    Rescue m_rescue;
    float m_fStallSpeed, m_fStallAngle; // of the model flown, m/s and radians
    // Options > Training > Buddy Box: the instructor's and the student's controllers
    // (enControllerType), -1 for none; the buddy box flies when both are chosen on two devices.
    int m_nBuddyInstructor, m_nBuddyStudent;
    // The joystick device of a pilot on one named by its device ("joystick:SEL"; [0] the
    // instructor, [1] the student), empty for none; and who of the two flies the second joystick
    // in the flight under way (ONE_PILOT: neither).
    std::string m_strBuddyJoystick[2];
    BuddyBox::Pilot m_secondJoystickPilot = BuddyBox::ONE_PILOT;
    BuddyBox m_buddy;
    unsigned char m_bBuddy;  // the flight under way is a buddy box's
    int m_nSoloController;   // the controller flown before it
};

extern Main *g_pMain;
extern RealTimeSync g_Time;

// The farewell's addresses (settings of the project, printed when the program ends).
extern const char *const g_strWebAddress;
extern const char *const g_strEmailAddress;
// The author named on the credits screen beside them.
extern const char *const g_strAuthorName;

// The program entry of the application core: runs the simulator, returns the exit status.
int VolantorMain();
// Ends a run that a data-file error stopped (its message is printed): leaves graphics mode, closes
// the trace and returns the error's exit status.
int EndAfterDataError(int nStatus);
