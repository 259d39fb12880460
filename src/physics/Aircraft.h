#pragma once
// The flown model aeroplane: a rigid body with 21 force slots, configured from its definition file
// ("Def\Trainer.def", or the model chosen: Def\<Name>.def) with its mass, inertia, thrust, at
// least five wings and its own values (figures, wheels, crash points, poses), with its
// undercarriage and crash points, its controls, its figure, shadow, wheels and force arrows, and
// its 50 bullets.
//
// The class is split over five files: Aircraft.cpp (the model and the integration step),
// AircraftUndercarriage.cpp (wheels, crash points, lift-up), AircraftControls.cpp (controller
// presets and the aircraft's keys), AircraftVisuals.cpp (visuals, bullets, attitude angles) and
// AircraftMeasures.cpp (what a flight is judged by: the stall speed, the wings' stall angles,
// the wheels and crash points on the ground).
//
// The definition file (read through ProgramableObject: entries "name value", names matched
// without regard to case, "//" comments, the file ends with "}"):
//
//   fMass        number    needed   mass, kg                                   0.2 to 3
//   vInertia     x,y,z     needed   moments of inertia about body x, y, z,     each 0.02 to 1
//                                   kg m^2
//   Thrust.vPos  x,y,z              where the thrust acts, body axes, m        within 5 m of
//                                                                              the centre (0,0,0)
//   Thrust.vDir  x,y,z              thrust direction, normalised on use
//   Thrust.fMax  number             full thrust, N                             0 to 20 (0)
//   Thrust.fPitchSpeed  number      the propeller's pitch speed, m/s: the      0 to 100 (0)
//                                   thrust falls as (1 - V / it) with the
//                                   forward speed V through the air, never
//                                   below 0; 0 keeps the thrust at any speed
//   fFuselageDragFactor number      the fuselage's drag per (m/s)^2, kg/m:     0 to 0.05
//                                   half the air density times its drag area   (0.0099225)
//   fTailWheelSteeringDeg  number   degrees the tail wheel (the third wheel    0 to 45 (0)
//                                   of the tail-wheel layout) turns at full
//                                   rudder, against it, so the nose follows
//   fNoseWheelSteeringDeg  number   degrees the nose wheel (the nose-wheel     0 to 45 (0)
//                                   layout's third wheel) turns at full rudder
//   Wing { ... }                    one wing block each (at least 5, at most 10), in the roles
//                                   left half, right half, tailplane, fin, fifth surface (further
//                                   wings are read and kept but take no part in the flight):
//     vPos, vDir, vNormal  x,y,z     needed   place (m, within 5 m of the centre of mass),
//                                            chord direction and normal, body axes
//     fileAerofoil         name      needed   the aerofoil file
//     eWingTypeForSlide    0, 1, 2            no slide, high wing left, high wing right
//     fArea                number    needed   m^2                              0.001 to 0.5
//     fChord                         m (a block without it keeps the last)     0.01 to 1
//     fSlipStreamVelThrustRatio      m/s of slipstream per N of thrust over    0 to 5
//                                    the tailplane and the fin (each its own; a
//                                    block without it keeps the last)
//     fControlSurfaceMaxDeflectionAngleDeg  degrees                            0 to 45
//
// The model's own values, each optional; a file without them is the trainer as first built
// (the default in brackets):
//
//   strName       word              the model's name on the screen and in the trace
//                                   (the file's base name, in capitals)
//   Figure.fileModel   name         the model's figure, at least 50 points (Fig\Trainer.fig)
//   Figure.fileShadow  name         its shadow, turned with it and flattened (Fig\T_Shadow.fig)
//   Figure.fScale      number       the figures' scale, m per unit          0.001 to 1 (0.03)
//   TailWheel.vWheel0, .vWheel1, .vWheel2   x,y,z  the wheel points of the tail-wheel layout (the
//                                   start's; U switches layouts), body axes, m, within 5 m of the
//                                   centre ((-0.2,-0.2,-0.05), (0.2,-0.2,-0.05), (0,-0.01,0.5))
//   TailWheel.fThirdScale  number   the third wheel's figure scale          0.01 to 10 (0.3)
//   NoseWheel.vWheel0, .vWheel1, .vWheel2   x,y,z  the nose-wheel layout's
//                                   ((-0.2,-0.2,0.08), (0.2,-0.2,0.08), (0,-0.2,-0.2))
//   NoseWheel.fThirdScale  number   its third wheel's figure scale          0.01 to 10 (1)
//   Wheels.fMainScale  number       the main wheels' figure scale           0.01 to 10 (1)
//   Wheels.vInitialLength  a,b,c    the height of each wheel's point (wheels 0 1 2) at which its
//                                   spring starts, m                        0 to 0.5 (0.05,0.05,0.05)
//   Wheels.vSpringK    a,b,c        each spring's rate, N/m                 1 to 2000 (196,196,196)
//   Wheels.vDampK      a,b,c        each rebound damping factor             0 to 1 (0.2,0.2,0.4)
//   Wheels.vDynamicFrictionK  a,b,c each rolling friction when moving       0 to 2 (0.075,0.075,0.5)
//   Wheels.vStaticFrictionK   a,b,c each friction at low speed              0 to 2 (0.75,0.75,0.75)
//   Crash.vPoint0 ... Crash.vPoint4  x,y,z  the crash points: left and right wing tip, fin,
//                                   tailplane, propeller (the propeller's closes the throttle),
//                                   body axes, m, within 5 m of the centre (wing 0 + (-0.3,0,-0.06),
//                                   wing 1 + (0.3,0,-0.06), wing 3, wing 2 + (0,0.1,0), Thrust.vPos)
//   Aileron.vHingeInner, .vHingeOuter  x,y,z  the right aileron's hinge ends, figure units; the
//                                   left one is their mirror in x ((10,2,2), (16,2,2))
//   Elevator.vHingeInner, .vHingeOuter  x,y,z  the right elevator half's ((2,0,15), (6,0,15))
//   Rudder.vHingeTop, .vHingeBottom  x,y,z  the rudder's ((0,4,15), (0,1,15))
//   Aileron.fDepth, Elevator.fDepth, Rudder.fDepth  number  how far behind its hinge a surface's
//                                   free edge lies, figure units; the figure's points 40-49 are
//                                   these edges, moved with the controls    0 to 100 (1)
//   Start.vPos    x,y,z             where Space (and the first flight) puts the model, m; y 0 to
//                                   1000, x and z within 10 km ((0,0.3,0))
//   Start.vAngle  x,y,z             its attitude, the rotation vector of the orientation, rad
//                                   ((0,-1.5707964,0): the nose along -x, the runway)
//   Start.vVel    x,y,z             its velocity, m/s, at most 100 ((0,0,0))
//   Start.nIntoWind  0 or 1         1: the pose turned about the vertical so that the model flies
//                                   into the wind (when there is one) through the air at vVel (0)
//   F8.vPos, F8.vAngle, F8.vVel, F8.nIntoWind   the flying start of F8, alike
//                                   ((300,50,0), (0,-1.5707964,0), (-15,0,0), 0)
//   strMouseX     AILERON or RUDDER the mouse's x axis at start and when the model is chosen
//                                   (AILERON)
//
// A value outside its range (ModelLimits.h holds them) ends the program with one line that names
// the file, the variable, the value and the range. The file is at most 1 MiB (File::kMaxFileBytes)
// and a regular file. Example:
//
//   fMass      1.5
//   vInertia   0.05,0.09,0.04
//   Thrust.vPos  0,0,-0.27
//   Thrust.vDir  0,0,-1
//   Thrust.fMax  8.0
//   Thrust.fPitchSpeed  42          (optional, as the three below)
//   fFuselageDragFactor  0.0038
//   fTailWheelSteeringDeg  28
//   strName    Glider               (a model of one's own names its files and poses, as these)
//   Figure.fileModel  Fig\Glider.fig
//   Figure.fileShadow Fig\G_Shadow.fig
//   Start.vPos   0,30,0
//   Start.vVel   -9,0,0
//   Start.nIntoWind  1
//   Wing {
//       vPos 0,0,0.39   fArea 0.06   fChord 0.12   vDir 0,0,-1   vNormal 0,1,0
//       fileAerofoil Aerofoil\Tail.dat   ...
//   }
//   ...
//   }

#include "deffile/ProgramableObject.h"
#include "graphics/VisualList.h"
#include "input/InputBase.h"
#include "math/Matrix33.h"
#include "physics/Aerofoil.h"
#include "physics/DynamicBody.h"

#include <cstdint>
#include <string>

class Bullet;
class Figure;
class InstrumentPanel;
class Weather;

enum enControllerType {
    CONTROLLER_MOUSE_AILERON = 0,
    CONTROLLER_MOUSE_RUDDER = 1,
    CONTROLLER_JOYSTICK_2AXIS_AILERON = 2,
    CONTROLLER_JOYSTICK_2AXIS_RUDDER = 3,
    CONTROLLER_JOYSTICK_3AXIS_AILERON_THRUST = 4,
    CONTROLLER_JOYSTICK_3AXIS_RUDDER_THRUST = 5,
    CONTROLLER_JOYSTICK_4AXIS = 6,
    CONTROLLER_HITEC = 7,
    CONTROLLER_HITEC_RUDDER = 8,
    CONTROLLER_PPM_TRANSMITTER = 9, // the sound-card transmitter, read as a four-axis joystick
    MAX_CONTROLLER_TYPE = 10,
};

class Aircraft : public DynamicBody, public ProgramableObject {
public:
    enum enIntegrationMethod { EULER = 0, MID_POINT = 1 };

    // Indices of the force slots.
    enum {
        FORCE_GRAVITY = 0,
        FORCE_THRUST = 1,
        FORCE_TAIL_LIFT = 2,
        FORCE_TAIL_DRAG = 3,
        FORCE_FIN_LIFT = 4,
        FORCE_FIN_DRAG = 5,
        FORCE_LEFT_LIFT = 6,
        FORCE_LEFT_DRAG = 7,
        FORCE_RIGHT_LIFT = 8,
        FORCE_RIGHT_DRAG = 9,
        FORCE_FIFTH_LIFT = 10,
        FORCE_FIFTH_DRAG = 11,
        FORCE_FUSELAGE_DRAG = 12,
        FORCE_WHEEL = 13,      // 13, 14, 15
        FORCE_CRASH = 16,      // 16 to 20
        NUMBER_OF_FORCES = 21,
    };
    // Indices of the six inputs in m_ppInputAxis.
    enum { INPUT_AILERON = 0, INPUT_RUDDER = 1, INPUT_ELEVATOR = 2, INPUT_THRUST = 3, INPUT_FLAPS = 4, INPUT_GEAR = 5 };

    static constexpr int NUMBER_OF_BULLETS = 50;
    static constexpr int NUMBER_OF_WHEELS = 3;
    static constexpr int NUMBER_OF_CRASH_POINTS = 5;
    // The figures' scale of a file that gives none.
    static constexpr float FIGURE_SCALE = 0.03f;

    // A pose the model is put in (the start of Space, the flying start of F8).
    struct Pose {
        Vector vPos;       // m
        Vector vAngle;     // the rotation vector of the orientation (Matrix33::AssignRotationMatrix)
        Vector vVel;       // m/s
        int16_t nIntoWind; // 1: turned about the vertical to fly into the wind, at vVel through the air
    };
    // One undercarriage layout: the three wheel points (body axes, m) and the third wheel's figure
    // scale.
    struct WheelLayout {
        Vector vWheel[NUMBER_OF_WHEELS];
        float fThirdScale;
    };
    // A control surface of the figure: the ends of its hinge (figure units; the right one of a pair)
    // and how far behind the hinge its free edge lies.
    struct Hinge {
        Vector vEnd[2];
        float fDepth;
    };

    // The record the definition-file reader fills.
    struct InitVal {
        float fMass;
        Vector vInertia;
        Aerofoil::AerofoilList aerofoilList; // not used
        WingList wingList;
        Vector Thrust_vPos;
        Vector Thrust_vDir;
        float Thrust_fMax;
        float Thrust_fPitchSpeed;
        float fFuselageDragFactor;
        float fTailWheelSteeringDeg;
        float fNoseWheelSteeringDeg;
        // The model's own values (the file may leave each out; Load sets the defaults first).
        char *strName;
        char *Figure_fileModel;
        char *Figure_fileShadow;
        float Figure_fScale;
        WheelLayout TailWheel, NoseWheel;
        float Wheels_fMainScale;
        Vector Wheels_vInitialLength, Wheels_vSpringK, Wheels_vDampK, Wheels_vDynamicFrictionK,
            Wheels_vStaticFrictionK;
        Vector Crash_vPoint[NUMBER_OF_CRASH_POINTS]; // not a number until the file gives one
        Hinge Aileron, Elevator, Rudder;
        Pose Start, F8;
        char *strMouseX;
    };
    // The fuselage's drag factor of a file that gives none, kg/m (0.0099225 as a float).
    static constexpr float DEFAULT_FUSELAGE_DRAG_FACTOR = 0.00992249993026256f;
    static InitVal ms_InitVal;
    static Variable ms_pVariableListAircraft[];

    // The trainer, Def\Trainer.def; or the model of this definition file (a data file's name).
    Aircraft();
    explicit Aircraft(const char *strDefinitionFile);
    ~Aircraft() override;

    // The world the aircraft flies in, given by its owner before Init: the weather (its air, read
    // at every force calculation at each surface's place; its bullets fly in the mean wind) and the
    // MAX_VISUAL_LIST visual lists it shows itself in.
    void SetWorld(const Weather *pWeather, VisualList *pVisualList);
    bool Init();
    bool Load(const char *strFileName);
    unsigned char InitObjectFromInitStruct() override;
    void SetDefaultValueInitVal() override {}
    ProgramableObject *CreateWing(Wing **ppWing) override;

    void Tick(float dt);
    void IntegrationStep(float dt);
    void CalcForces() override;
    void CalcWingForces();
    // The fraction of the throttle's thrust the propeller gives at this forward speed through the
    // air (m/s): 1 - V / the pitch speed, never below 0; 1 without a pitch speed or going backwards.
    float ThrustFraction(float fForwardSpeed) const;

    // Undercarriage and ground contact.
    bool InitWheel();
    void SetTailWheel();
    void SetNoseWheel();
    void CalcWheelForces();
    void CalcCrashForces();
    void ProjectUndercariage();
    // True when a wheel or a crash point pushed against the ground in the last step: the model is
    // on the ground, not in flight.
    bool TouchesGround() const;

    // Controls and keys.
    void SelectController(enControllerType enType);
    // The slot of the axis table that a controller type binds to one of the first four inputs
    // (INPUT_AILERON ... INPUT_THRUST); ID_NULL_AXIS where it binds none.
    static enIDAxis PresetAxis(enControllerType enType, int nInput);
    // Binds the six inputs to slots of the input aggregate's axis table (enIDAxis values).
    void DefineController(enIDAxis enAileron, enIDAxis enRudder, enIDAxis enElevator, enIDAxis enThrust,
                          enIDAxis enFlaps, enIDAxis enGear);
    void KeyboardOptions();
    // Puts the model in a pose: at its place, turned, at its velocity; a pose into the wind turned
    // about the vertical so that it flies into the mean wind (when there is one), the wind added.
    void PutInPose(const Pose &pose);
    // The start pose (Space) turned to the attitude vAngle, its velocity turned with it (F5-F7).
    void ResetPose(const Vector &vAngle);
    // A state that is not finite, farther than ModelLimits::kMaxDistance from the field or faster
    // than ModelLimits::kMaxSpeed is put back as the Space key does, with one line on standard
    // error (once a flight: BeginFlight starts the count again); true when that happened.
    bool KeepWithinWorld();
    // A flight starts: the first after the model was built starts from its start pose (in the
    // wind the menu has just set).
    void BeginFlight();
    // Every component finite.
    static bool Finite(const Vector &v);

    // Visuals, bullets and attitude angles.
    bool AddVisual();
    // Takes every visual of the model out of the visual lists (the figure, shadow, wheels,
    // force arrows and bullets), so that another model can take its place.
    void RemoveVisual();
    virtual void ModifyFigure();
    void UpdateShadow();
    void Project();
    void AddVisualForces(enVisualListID id);
    void RemoveVisualForces(enVisualListID id);
    void UpdateVisualForces();
    void AddBulletVisual(VisualList *pVisualList);
    void RemoveBulletVisual(VisualList *pVisualList);
    void FireBullet();
    void DoBulletCycle(float dt);
    void CalcPitchRollAngles();

    // The definition file it was read from (a data file's name, "Def\\Trainer.def").
    const std::string &DefinitionFile() const { return m_strDefinitionFile; }

    // The value behind one input (what the pilot's device gives, read through m_ppInputAxis).
    float InputValue(int nInput) const { return *m_ppInputAxis[nInput]; }
    // The value the model flies with: the pilot's input plus an aid's correction
    // (m_fAidCorrection), within the control's travel (-1 ... 1, the throttle 0 ... 1). Without a
    // correction, the pilot's input as it is.
    float FlownValue(int nInput) const;

    // What a flight is judged by.
    // The 1-g stall speed of the model as loaded, m/s: sqrt(2 m g / (rho sum(S_i CLmax_i))) over
    // the two main wing halves, CLmax_i the highest lift coefficient of half i's table below 30
    // degrees, rho = 1.225 kg/m^3, g = 9.81 m/s^2.
    float StallSpeed() const;
    // The stall angle of a wing's table, radians: the highest angle below 30 degrees at which its
    // lift coefficient is the table's highest there (past it the lift falls).
    float WingStallAngle(int nWing) const;
    // The wheels whose spring is compressed (as the wheel forces count contact), 0 to 3.
    int WheelsOnGround() const;
    // The height of the lowest wheel above the point where its spring starts, m (below 0: on the
    // ground).
    float WheelClearance() const;
    // True when a crash point is in the ground.
    bool CrashPointOnGround() const;

    int m_nCurrentController;
    InstrumentPanel *m_pInsPanel;
    WingList m_WingList;
    Figure *m_figShadow;
    Vector m_vPosShadow;
    Matrix33 m_mSysShadow;
    Vector *m_pvPointFigShadow;
    Vector m_vCrashPoint[NUMBER_OF_CRASH_POINTS];
    Vector m_vAirVelCM;
    float m_fAirVelCM;
    float m_fLAngleAttack, m_fRAngleAttack;
    float m_fLAngleSlide, m_fRAngleSlide;
    float m_fMaxAngleAttack;
    float m_fAngleFlaps; // degrees
    float m_fAngleAileron, m_fAngleElevator, m_fAngleRudder;
    float m_fRollAngle, m_fPitchAngle;
    float m_fThrust;
    float m_fThrustMax;
    Vector m_vThrustDir;
    float m_fPitchSpeed;          // m/s; 0: the thrust does not fall with speed
    float m_fFuselageDragFactor;  // kg/m
    float m_fTailWheelSteering;   // radians at full rudder
    float m_fNoseWheelSteering;   // radians at full rudder
    // The model's own values.
    std::string m_strModelName;   // on the screen and in the trace
    std::string m_strFigureFile, m_strShadowFile;
    float m_fFigureScale;
    WheelLayout m_wheelLayout[2]; // the tail-wheel layout (the start's) and the nose-wheel one
    float m_fMainWheelScale;
    float m_fInitialLength[NUMBER_OF_WHEELS];
    float m_fSpringK[NUMBER_OF_WHEELS];
    float m_fDampK[NUMBER_OF_WHEELS];
    float m_fDynamicFrictionK[NUMBER_OF_WHEELS];
    float m_fStaticFrictionK[NUMBER_OF_WHEELS];
    Hinge m_hingeAileron, m_hingeElevator, m_hingeRudder;
    Pose m_poseStart, m_poseF8;
    bool m_bMouseOnRudder;        // the mouse's x axis flies the rudder at start
    bool m_bFreshlyBuilt = true;  // no flight has started since the model was built
    float m_fGlideAngle;
    int m_nInstruments;
    int m_nShowVectors;
    float *m_ppInputAxis[6];
    // What the instructor's aids add to the pilot's aileron, rudder, elevator and throttle this
    // frame (the rescue, the assist); 0 when no aid flies.
    float m_fAidCorrection[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    enIntegrationMethod m_enIntegrationMethod;
    unsigned char m_bMovingControlSurfaces;
    bool m_bLeftWorldSaid = false; // KeepWithinWorld has said so in this flight
    Bullet *m_pdbBullet;
    const Weather *m_pWeather;
    VisualList *m_pVisualList;

    static const char *const m_pstrControllerName[MAX_CONTROLLER_TYPE];

    // The wheel figures (index 0 and 1 the main wheels, 2 the third wheel).
    static Vector m_vWPos[NUMBER_OF_WHEELS];
    static Matrix33 m_mWSys[NUMBER_OF_WHEELS];
    static Figure *m_figWheel;
    static int m_nThirdlWheelMainVisualID;
    static int m_nThirdlWheelCloseUpVisualID;
    static bool bUndercarriageType; // false: tail wheel; each layout switch inverts it

    // Force-arrow tables.
    static int m_nVisualForceID[NUMBER_OF_FORCES];
    static const int m_nVisualForceColor[NUMBER_OF_FORCES];
    // Where the search for a free bullet begins.
    static int nNext;

    // The statics above that last for a run back at their values at program start.
    static void ResetRunState();

private:
    // The file the aircraft was read from, for messages.
    std::string m_strDefinitionFile;
    // The visual identifiers of the figure, shadow and main wheels in the lists they were added
    // to (-1: none).
    int m_nMainVisualID[4] = {-1, -1, -1, -1};
    int m_nCloseUpVisualID[3] = {-1, -1, -1};
    // Reads the definition and the figures and sets the starting state (the construction).
    void Build();
    // Refuses an aircraft that cannot be built or stepped (one line naming the file, exit 1).
    void CheckDefinition();
    void CheckRanges();
    // The crash points the file leaves out, from the wings and the thrust point.
    void PlaceCrashPoints();
    void CheckModelValues();
    // The model values of the record set to their defaults before a file is read, and taken
    // after (AircraftModel.cpp).
    static void SetModelDefaults(InitVal &r);
    void TakeModelValues(InitVal &r);
    // Frees the record's strings that a reading left there (one that stopped at an error).
    static void FreeRecordStrings(InitVal &r);
    std::string m_strMouseX; // as the file gives it
    // Deletes the figures, the shadow's points, the bullets and the wings.
    void FreeOwned();
};
