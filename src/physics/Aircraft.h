#pragma once
// The flown model aeroplane: a rigid body with 21 force slots, configured from "Def\Trainer.def"
// (mass, inertia, thrust and at least five wings), with its undercarriage and crash points, its
// controls, its figure, shadow, wheels and force arrows, and its 50 bullets.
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
//                                   left half, right half, tailplane, fin, fifth surface:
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
    static constexpr float FIGURE_SCALE = 0.03f;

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
    };
    // The fuselage's drag factor of a file that gives none, kg/m (0.0099225 as a float).
    static constexpr float DEFAULT_FUSELAGE_DRAG_FACTOR = 0.00992249993026256f;
    static InitVal ms_InitVal;
    static Variable ms_pVariableListAircraft[];

    Aircraft();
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
    // Binds the six inputs to slots of the input aggregate's axis table (enIDAxis values).
    void DefineController(enIDAxis enAileron, enIDAxis enRudder, enIDAxis enElevator, enIDAxis enThrust,
                          enIDAxis enFlaps, enIDAxis enGear);
    void KeyboardOptions();
    // Puts the model at rest on the runway centre, 0.3 m up, turned by vAngle (the reset keys).
    void ResetPose(const Vector &vAngle);
    // A state that is not finite, farther than ModelLimits::kMaxDistance from the field or faster
    // than ModelLimits::kMaxSpeed is put back as the Space key does, with one line on standard
    // error (once a flight: BeginFlight starts the count again); true when that happened.
    bool KeepWithinWorld();
    void BeginFlight() { m_bLeftWorldSaid = false; }

    // Visuals, bullets and attitude angles.
    bool AddVisual();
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

    // The value behind one input (what the aircraft reads through m_ppInputAxis).
    float InputValue(int nInput) const { return *m_ppInputAxis[nInput]; }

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
    float m_fGlideAngle;
    int m_nInstruments;
    int m_nShowVectors;
    float *m_ppInputAxis[6];
    enIntegrationMethod m_enIntegrationMethod;
    unsigned char m_bMovingControlSurfaces;
    bool m_bLeftWorldSaid = false; // KeepWithinWorld has said so in this flight
    Bullet *m_pdbBullet;
    const Weather *m_pWeather;
    VisualList *m_pVisualList;

    static const char *const m_pstrControllerName[MAX_CONTROLLER_TYPE];

    // Wheel parameters (index 0 and 1 the main wheels, 2 the third wheel) and the wheel figures.
    static const float m_fInitialLength[NUMBER_OF_WHEELS];
    static const float m_fSpringK[NUMBER_OF_WHEELS];
    static const float m_fDampK[NUMBER_OF_WHEELS];
    static const float m_fDynamicFrictionK[NUMBER_OF_WHEELS];
    static const float m_fStaticFrictionK[NUMBER_OF_WHEELS];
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
    const char *m_strDefinitionFile;
    // Reads the definition and the figures and sets the starting state (the construction).
    void Build();
    // Refuses an aircraft that cannot be built or stepped (one line naming the file, exit 1).
    void CheckDefinition();
    void CheckRanges();
    // Deletes the figures, the shadow's points, the bullets and the wings.
    void FreeOwned();
};
