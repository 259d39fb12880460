/*
 * Builds a model aeroplane from its definition file and steps it through time. Construction reads
 * the file into the static record ms_InitVal, copies the record into the members, checks them,
 * then makes the figures and bullets. The owner then calls SetWorld and Init, in that order,
 * before the first Tick. Each Tick sums wing, thrust, gravity, drag and ground forces into the
 * slots of m_pvfF, and ExertForces moves the body by them. The record is shared by all aircraft,
 * so one definition has to be read and checked before the next is loaded.
 */
#include "physics/Aircraft.h"

#include "core/Assert.h"
#include "deffile/File.h"
#include "graphics/Figure.h"
#include "physics/ModelLimits.h"
#include "physics/Wing.h"
#include "platform/Exit.h"
#include "scene/Bullet.h"
#include "scene/Weather.h"
#include "ui/InstrumentPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <new>

// One copy of the file name for the assertion and abort messages here.
static const char strAssertFile[] = __FILE__;

// The reader writes here through the addresses in the table below, never into an aircraft
// directly. Values last until the next Load clears them.
Aircraft::InitVal Aircraft::ms_InitVal;

// Ties each name of the definition file to the type the reader parses and the place in the record
// it fills. The type has to suit the field behind the pointer, since the pointer itself carries
// none. The entry with the empty name and null address closes the table, so new entries go above
// it. An optional entry also needs a default set in Load, or an absent value reads as zero.
ProgramableObject::Variable Aircraft::ms_pVariableListAircraft[] = {
    {"fMass", T_FLOAT, NEEDED, &Aircraft::ms_InitVal.fMass},
    {"vInertia", T_VECTOR, NEEDED, &Aircraft::ms_InitVal.vInertia},
    {"Wing", T_WING, NOT_NEEDED, &Aircraft::ms_InitVal.wingList},
    {"Thrust.vPos", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.Thrust_vPos},
    {"Thrust.vDir", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.Thrust_vDir},
    {"Thrust.fMax", T_FLOAT, NOT_NEEDED, &Aircraft::ms_InitVal.Thrust_fMax},
    {"Thrust.fPitchSpeed", T_FLOAT, NOT_NEEDED, &Aircraft::ms_InitVal.Thrust_fPitchSpeed},
    {"fFuselageDragFactor", T_FLOAT, NOT_NEEDED, &Aircraft::ms_InitVal.fFuselageDragFactor},
    {"fTailWheelSteeringDeg", T_FLOAT, NOT_NEEDED, &Aircraft::ms_InitVal.fTailWheelSteeringDeg},
    {"fNoseWheelSteeringDeg", T_FLOAT, NOT_NEEDED, &Aircraft::ms_InitVal.fNoseWheelSteeringDeg},
    {"strName", T_STRING, NOT_NEEDED, &Aircraft::ms_InitVal.strName},
    {"Figure.fileModel", T_STRING, NOT_NEEDED, &Aircraft::ms_InitVal.Figure_fileModel},
    {"Figure.fileShadow", T_STRING, NOT_NEEDED, &Aircraft::ms_InitVal.Figure_fileShadow},
    {"Figure.fScale", T_FLOAT, NOT_NEEDED, &Aircraft::ms_InitVal.Figure_fScale},
    {"TailWheel.vWheel0", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.TailWheel.vWheel[0]},
    {"TailWheel.vWheel1", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.TailWheel.vWheel[1]},
    {"TailWheel.vWheel2", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.TailWheel.vWheel[2]},
    {"TailWheel.fThirdScale", T_FLOAT, NOT_NEEDED, &Aircraft::ms_InitVal.TailWheel.fThirdScale},
    {"NoseWheel.vWheel0", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.NoseWheel.vWheel[0]},
    {"NoseWheel.vWheel1", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.NoseWheel.vWheel[1]},
    {"NoseWheel.vWheel2", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.NoseWheel.vWheel[2]},
    {"NoseWheel.fThirdScale", T_FLOAT, NOT_NEEDED, &Aircraft::ms_InitVal.NoseWheel.fThirdScale},
    {"Wheels.fMainScale", T_FLOAT, NOT_NEEDED, &Aircraft::ms_InitVal.Wheels_fMainScale},
    {"Wheels.vInitialLength", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.Wheels_vInitialLength},
    {"Wheels.vSpringK", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.Wheels_vSpringK},
    {"Wheels.vDampK", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.Wheels_vDampK},
    {"Wheels.vDynamicFrictionK", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.Wheels_vDynamicFrictionK},
    {"Wheels.vStaticFrictionK", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.Wheels_vStaticFrictionK},
    {"Crash.vPoint0", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.Crash_vPoint[0]},
    {"Crash.vPoint1", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.Crash_vPoint[1]},
    {"Crash.vPoint2", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.Crash_vPoint[2]},
    {"Crash.vPoint3", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.Crash_vPoint[3]},
    {"Crash.vPoint4", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.Crash_vPoint[4]},
    {"Aileron.vHingeInner", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.Aileron.vEnd[0]},
    {"Aileron.vHingeOuter", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.Aileron.vEnd[1]},
    {"Aileron.fDepth", T_FLOAT, NOT_NEEDED, &Aircraft::ms_InitVal.Aileron.fDepth},
    {"Elevator.vHingeInner", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.Elevator.vEnd[0]},
    {"Elevator.vHingeOuter", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.Elevator.vEnd[1]},
    {"Elevator.fDepth", T_FLOAT, NOT_NEEDED, &Aircraft::ms_InitVal.Elevator.fDepth},
    {"Rudder.vHingeTop", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.Rudder.vEnd[0]},
    {"Rudder.vHingeBottom", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.Rudder.vEnd[1]},
    {"Rudder.fDepth", T_FLOAT, NOT_NEEDED, &Aircraft::ms_InitVal.Rudder.fDepth},
    {"Start.vPos", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.Start.vPos},
    {"Start.vAngle", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.Start.vAngle},
    {"Start.vVel", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.Start.vVel},
    {"Start.nIntoWind", T_INT, NOT_NEEDED, &Aircraft::ms_InitVal.Start.nIntoWind},
    {"F8.vPos", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.F8.vPos},
    {"F8.vAngle", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.F8.vAngle},
    {"F8.vVel", T_VECTOR, NOT_NEEDED, &Aircraft::ms_InitVal.F8.vVel},
    {"F8.nIntoWind", T_INT, NOT_NEEDED, &Aircraft::ms_InitVal.F8.nIntoWind},
    {"strMouseX", T_STRING, NOT_NEEDED, &Aircraft::ms_InitVal.strMouseX},
    {"", T_FLOAT, NOT_NEEDED, nullptr},
};

namespace {

const char strDefinitionFile[] = "Def\\Trainer.def";

// What an unbound input reads before a controller is selected.
float s_fNoInput = 0.0f;

template <typename T> T *Allocate()
{
    // The nothrow form gives null when memory runs out, so the check below decides what happens.
    // An exception from the constructor of T itself still passes through to the caller.
    T *p = new (std::nothrow) T;
    if (p == nullptr)
        AbortMessage(strAssertFile, __LINE__, "MEMORY ALLOCATION ERROR");
    return p;
}

// The weather the aircraft was given; flying without one is a programming error.
const Weather &TheWeather(const Weather *pWeather)
{
    AssertFile(pWeather, strAssertFile, __LINE__);
    return *pWeather;
}

} // namespace

Aircraft::Aircraft() : Aircraft(strDefinitionFile) {}

// Gives the members plain starting values first, because Build can stop at any step and FreeOwned
// must then find either null or an owned object in the pointers it deletes.
Aircraft::Aircraft(const char *strDefinitionFileName)
    : DynamicBody(NUMBER_OF_FORCES), m_nCurrentController(CONTROLLER_MOUSE_AILERON), m_pInsPanel(nullptr),
      m_figShadow(nullptr), m_vPosShadow(), m_mSysShadow(1.0f), m_pvPointFigShadow(nullptr), m_vAirVelCM(),
      m_fAirVelCM(0.0f), m_fLAngleAttack(0.0f), m_fRAngleAttack(0.0f), m_fLAngleSlide(0.0f), m_fRAngleSlide(0.0f),
      m_fMaxAngleAttack(0.0f), m_fAngleFlaps(0.0f), m_fAngleAileron(0.0f), m_fAngleElevator(0.0f),
      m_fAngleRudder(0.0f), m_fRollAngle(0.0f), m_fPitchAngle(0.0f), m_fThrust(0.0f), m_fThrustMax(0.0f),
      m_vThrustDir(), m_fPitchSpeed(0.0f), m_fFuselageDragFactor(DEFAULT_FUSELAGE_DRAG_FACTOR),
      m_fTailWheelSteering(0.0f), m_fNoseWheelSteering(0.0f), m_fGlideAngle(0.0f), m_nInstruments(1),
      m_nShowVectors(0), m_enIntegrationMethod(EULER), m_bMovingControlSurfaces(1), m_pdbBullet(nullptr),
      m_pWeather(nullptr), m_pVisualList(nullptr), m_strDefinitionFile(strDefinitionFileName)
{
    // Load matches the names in the file against this table, so it has to be set before Build.
    m_pPOVariableList = ms_pVariableListAircraft;
    for (float *&p : m_ppInputAxis)
        p = &s_fNoInput;

    m_pInsPanel = Allocate<InstrumentPanel>();
    m_pInsPanel->AssignAircraft(this);

    // C++ runs no destructor for an object whose constructor throws, so the parts already made
    // have to be freed here before the exception goes on.
    try {
        Build();
    } catch (...) {
        // A data file that ends the program: free what was made so far on the way out.
        FreeOwned();
        throw;
    }
}

// Runs in a fixed order: read, check, derive the missing crash points, check the ranges, and only
// then make the figures and bullets. An error ends the program through plat::Exit, whose exception
// the constructor catches to clean up.
void Aircraft::Build()
{
    const char *strFile = m_strDefinitionFile.c_str();
    if (!Load(strFile)) {
        std::printf("Cannot open aircraft file <%s>\n", strFile);
        plat::Exit(1);
    }
    // This check comes first because the steps after it use wings by index: the missing crash
    // points are placed from wings 0 to 3, and the line printed below reads wings 0 to 4. With
    // fewer than five wings those pointers would not be valid.
    CheckDefinition();
    PlaceCrashPoints();
    CheckRanges();
    CheckModelValues();

    std::printf("(%f,%f,%f,%f,%f)\n", static_cast<double>(m_WingList.p[0]->m_fSlipStreamVelThrustRatio),
                static_cast<double>(m_WingList.p[1]->m_fSlipStreamVelThrustRatio),
                static_cast<double>(m_WingList.p[2]->m_fSlipStreamVelThrustRatio),
                static_cast<double>(m_WingList.p[3]->m_fSlipStreamVelThrustRatio),
                static_cast<double>(m_WingList.p[4]->m_fSlipStreamVelThrustRatio));
    std::printf("This Aircraft has %i Wings\n", ms_InitVal.wingList.m_nCount);

    m_pvfF[FORCE_FUSELAGE_DRAG].m_vPos = Vector(0.0f, 0.0f, 0.0f);

    m_fig = Allocate<Figure>();
    m_fig->OpenFile(m_strFigureFile.c_str());
    m_fig->m_fScale = m_fFigureScale;
    // Points 40 to 49 are rewritten every frame: a figure without them cannot be used.
    if (m_fig->m_nPoint < 50) {
        std::printf("Figure file <%s> has %i points; the aircraft needs at least 50\n", m_strFigureFile.c_str(),
                    m_fig->m_nPoint);
        plat::Exit(1);
    }
    m_figShadow = Allocate<Figure>();
    m_figShadow->OpenFile(m_strShadowFile.c_str());
    m_figShadow->m_fScale = m_fFigureScale;
    // At least one element is asked for, so a shadow figure without points still gets a valid
    // array.
    m_pvPointFigShadow = new (std::nothrow) Vector[m_figShadow->m_nPoint > 0 ? m_figShadow->m_nPoint : 1];
    if (m_pvPointFigShadow == nullptr)
        AbortMessage(strAssertFile, __LINE__, "MEMORY ALLOCATION ERROR");
    // Keeps the shadow's points as the file gives them, separate from the figure's own array, so
    // the original shape stays at hand whatever is later written into the figure.
    for (int i = 0; i < m_figShadow->m_nPoint; ++i)
        m_pvPointFigShadow[i] = m_figShadow->m_pvPoint[i];

    m_fThrust = 0.0f;
    m_nInstruments = 1;
    m_enIntegrationMethod = EULER;
    m_nShowVectors = 0;

    // The weather is still null at this moment, since SetWorld can only be called on a finished
    // aircraft. A start pose into the wind therefore gets its wind later, when BeginFlight applies
    // the pose for the first flight.
    PutInPose(m_poseStart);

    m_bMovingControlSurfaces = 1;
    m_fAngleFlaps = m_fAngleAileron = m_fAngleElevator = m_fAngleRudder = 0.0f;

    // The bullets get their wind pointer in SetWorld, not here.
    m_pdbBullet = new (std::nothrow) Bullet[NUMBER_OF_BULLETS];
    if (m_pdbBullet == nullptr)
        AbortMessage(strAssertFile, __LINE__, "MEMORY ALLOCATION ERROR");
}

// Runs only for an aircraft whose construction finished, so these parts must all exist. A
// construction that stopped halfway goes to FreeOwned directly, without the assertions.
Aircraft::~Aircraft()
{
    AssertFile(m_fig, strAssertFile, __LINE__);
    AssertFile(m_pdbBullet, strAssertFile, __LINE__);
    AssertFile(m_pInsPanel, strAssertFile, __LINE__);
    FreeOwned();
}

// Works on a half-built aircraft as well as a finished one: deleting null does nothing, and each
// pointer is set to null once its object is gone, so a second call frees nothing twice.
void Aircraft::FreeOwned()
{
    delete m_pInsPanel;
    m_pInsPanel = nullptr;
    delete m_fig;
    m_fig = nullptr;
    delete[] m_pdbBullet;
    m_pdbBullet = nullptr;
    delete m_figShadow;
    m_figShadow = nullptr;
    delete[] m_pvPointFigShadow;
    m_pvPointFigShadow = nullptr;
    // The wings: this aircraft's own, and those of a reading that stopped before the aircraft
    // took them from the record. A wing whose block was not read to its end has no aerofoil and is
    // left where it is.
    WingList &read = ms_InitVal.wingList;
    // Ten is the largest number of wings a definition may have. A wing is never in both lists,
    // because InitObjectFromInitStruct clears the record's entry as it takes the wing over;
    // otherwise it would be deleted twice.
    for (int i = 0; i < 10; ++i)
        for (Wing **ppWing : {&m_WingList.p[i], &read.p[i]})
            if (*ppWing != nullptr && (*ppWing)->m_paerofoil != nullptr) {
                delete *ppWing;
                *ppWing = nullptr;
            }
}

// Hands the new wing back twice: through ppWing as a Wing for the list, and as the return value in
// its base type. Both are null when memory runs out. The wing has no values from its block yet.
ProgramableObject *Aircraft::CreateWing(Wing **ppWing)
{
    *ppWing = new (std::nothrow) Wing;
    return *ppWing;
}

// Needs the bullets, so it can only follow construction. Each bullet keeps a pointer to the wind
// inside the weather object rather than a copy, so a changed wind reaches bullets in flight, and
// the weather has to outlive its use by this aircraft. A null weather clears the pointers, but
// CalcForces then stops at an assertion.
void Aircraft::SetWorld(const Weather *pWeather, VisualList *pVisualList)
{
    m_pWeather = pWeather;
    m_pVisualList = pVisualList;
    for (int i = 0; i < NUMBER_OF_BULLETS; ++i)
        m_pdbBullet[i].m_pvWind = pWeather ? &pWeather->m_vWind : nullptr;
}

// Wheels and controller are set up before the visuals are added. The last two calls place the
// undercarriage and shadow for the starting pose, so the first picture is right before any Tick
// has run.
bool Aircraft::Init()
{
    InitWheel();
    // The mouse, its x axis on the ailerons or (a model without them) the rudder.
    SelectController(m_bMouseOnRudder ? CONTROLLER_MOUSE_RUDDER : CONTROLLER_MOUSE_AILERON);
    AddVisual();
    ProjectUndercariage();
    UpdateShadow();
    return true;
}

// Returns false only when the file cannot be opened, and the record is then left untouched. Errors
// inside the file do not come back as false; they end the program.
bool Aircraft::Load(const char *strFileName)
{
    File file;
    if (!file.Open(strFileName, "rb"))
        return false;
    // Each aircraft reads into fresh records: the wings read before belong to an earlier aircraft
    // (and the strings of a reading that stopped at an error to none).
    FreeRecordStrings(ms_InitVal);
    delete[] Wing::ms_InitVal.strAerofoilFileName;
    // The strings are freed above because this clears the pointers to them. The wing list and
    // defaults follow because zero bytes would otherwise replace them: a file without
    // fFuselageDragFactor would fly with no fuselage drag instead of the default.
    std::memset(static_cast<void *>(&ms_InitVal), 0, sizeof ms_InitVal);
    ms_InitVal.wingList = WingList();
    ms_InitVal.fFuselageDragFactor = DEFAULT_FUSELAGE_DRAG_FACTOR;
    SetModelDefaults(ms_InitVal);
    // Wing blocks may leave out values and keep those of the block before, so the wing record is
    // reset here. Without this the first wing could inherit a chord or slipstream ratio from the
    // previous model.
    Wing::ms_InitVal = Wing::InitVal();
    m_strDefinitionFile = strFileName;
    ReadFromFile(file);
    file.Close();
    return true;
}

// Copies the filled record into this aircraft, converting units where needed. The steering angles
// change from degrees to radians: 28 in the file becomes about 0.489.
unsigned char Aircraft::InitObjectFromInitStruct()
{
    m_fMass = ms_InitVal.fMass;
    m_vI = ms_InitVal.vInertia;
    m_pvfF[FORCE_THRUST].m_vPos = ms_InitVal.Thrust_vPos;
    // Only the direction counts, so 0,0,-2 in the file acts as 0,0,-1. The size of the thrust
    // comes from Thrust.fMax alone.
    ms_InitVal.Thrust_vDir.Normalize(nullptr);
    m_vThrustDir = ms_InitVal.Thrust_vDir;
    m_fThrustMax = ms_InitVal.Thrust_fMax;
    m_fPitchSpeed = ms_InitVal.Thrust_fPitchSpeed;
    m_fFuselageDragFactor = ms_InitVal.fFuselageDragFactor;
    m_fTailWheelSteering = ms_InitVal.fTailWheelSteeringDeg * 3.14159265358979f / 180.0f;
    m_fNoseWheelSteering = ms_InitVal.fNoseWheelSteeringDeg * 3.14159265358979f / 180.0f;
    // The aircraft takes the wings: the record keeps only their number.
    for (int i = 0; i < ms_InitVal.wingList.m_nCount; ++i) {
        m_WingList.p[i] = ms_InitVal.wingList.p[i];
        ms_InitVal.wingList.p[i] = nullptr;
    }
    TakeModelValues(ms_InitVal);
    m_vI.Print("=I INVENTED");
    return 1;
}

// Takes the number of wings from the record, where InitObjectFromInitStruct leaves it, so this
// must run before another Load.
void Aircraft::CheckDefinition()
{
    const char *strFile = m_strDefinitionFile.c_str();
    const int nWings = ms_InitVal.wingList.m_nCount;
    if (nWings < 5) {
        std::printf("\nAircraft file <%s> gives %i wings; at least 5 are needed\n", strFile, nWings);
        plat::Exit(1);
    }
    // Written as a negated comparison so that a value that is not a number is refused too; a plain
    // test for zero or less would let it through. The inertia test below works the same way.
    if (!(m_fMass > 0.0f)) {
        std::printf("\nAircraft file <%s>: the mass fMass must be above 0\n", strFile);
        plat::Exit(1);
    }
    if (!(m_vI.x > 0.0f && m_vI.y > 0.0f && m_vI.z > 0.0f)) {
        std::printf("\nAircraft file <%s>: every moment of inertia of vInertia must be above 0\n", strFile);
        plat::Exit(1);
    }
    for (int i = 0; i < nWings; ++i) {
        const int nSlide = m_WingList.p[i]->m_eWingTypeForSlide;
        if (nSlide < Wing::eDoNotSlide || nSlide > Wing::eHiWingRight) {
            std::printf("\nAircraft file <%s>: wing %i has eWingTypeForSlide %i; only 0, 1 and 2 are known\n",
                        strFile, i, nSlide);
            plat::Exit(1);
        }
    }
}

// Tests the orientation and the turning rate as well as place and speed, because a value that is
// not a number in any of them spreads to the rest within a step. The limits themselves still count
// as inside.
bool Aircraft::KeepWithinWorld()
{
    const bool bFinite = Finite(m_vPos) && Finite(m_vVel) && Finite(m_vVelAng) && Finite(m_mSys.v1) &&
                         Finite(m_mSys.v2) && Finite(m_mSys.v3);
    if (bFinite && m_vPos.Magnitude() <= ModelLimits::kMaxDistance && m_vVel.Magnitude() <= ModelLimits::kMaxSpeed)
        return false;
    // Said once a flight: a model that keeps leaving it would fill the output every frame.
    if (!m_bLeftWorldSaid)
        std::fprintf(stderr, "volantor: the model left the world (at %g,%g,%g m, %g m/s); it is put back on the runway\n",
                     static_cast<double>(m_vPos.x), static_cast<double>(m_vPos.y), static_cast<double>(m_vPos.z),
                     static_cast<double>(m_vVel.Magnitude()));
    m_bLeftWorldSaid = true;
    PutInPose(m_poseStart);
    // The pose has just replaced the orientation, and the step that called this goes on with the
    // inverse, so the two have to be brought into agreement here.
    m_mSysInv = m_mSys.Inv(nullptr);
    return true;
}

// The keys are read after the step, so a pose they set is flown from the next Tick on. The shadow
// and the projection come last and therefore show the pose after both the step and the keys.
void Aircraft::Tick(float dt)
{
    IntegrationStep(dt);
    DoBulletCycle(dt);
    KeyboardOptions();
    m_pInsPanel->Tick();
    UpdateShadow();
    Project();
}

void Aircraft::IntegrationStep(float dt)
{
    // The inverse of the orientation as it is now: a pose set from outside the step (at
    // construction, by a reset key) is never stepped with the inverse of the pose before it.
    m_mSysInv = m_mSys.Inv(nullptr);
    // Checked before any force is calculated, so that the aerofoil tables and the weather are not
    // asked about a place or speed that is not finite.
    KeepWithinWorld();
    switch (m_enIntegrationMethod) {
    case EULER:
        CalcForces();
        ExertForces(dt);
        break;
    // Takes a full trial step, calculates the forces in the state it reaches, then goes back to
    // the saved state and makes the real step with those forces. All four saved values must be
    // restored, or part of the trial motion would be counted twice.
    case MID_POINT: {
        const Vector vPos = m_vPos;
        const Vector vVel = m_vVel;
        const Vector vVelAng = m_vVelAng;
        const Matrix33 mSys = m_mSys;
        CalcForces();
        ExertForces(dt);
        if (KeepWithinWorld()) // the trial state left the world: the step ends at the reset
            break;
        CalcForces();
        m_vPos = vPos;
        m_vVel = vVel;
        m_vVelAng = vVelAng;
        m_mSys = mSys;
        ExertForces(dt);
        break;
    }
    default:
        AssertFile(0L, strAssertFile, __LINE__);
    }
    // Checks the result as well, so that the bullets, panel, shadow and projection that follow in
    // Tick work from a state within the limits.
    KeepWithinWorld();
}

// Fills every force slot anew for the present state; ExertForces applies them afterwards.
// Directions are in world axes with y upwards, so a model of 1.5 kg gets a gravity force of
// -14.715 N in y.
void Aircraft::CalcForces()
{
    // Comes before the thrust is set below, because the slipstream over the tail is taken from
    // m_fThrust as the previous calculation left it. Moving it down would change the flight.
    CalcWingForces();

    m_vAirVelCM = m_vVel - TheWeather(m_pWeather).AirAt(m_vPos);
    m_fAirVelCM = m_vAirVelCM.Magnitude();

    m_pvfF[FORCE_GRAVITY].m_vDir = Vector(0.0f, -m_fMass * 9.81f, 0.0f);
    m_pvfF[FORCE_GRAVITY].m_vPos = Vector(0.0f, 0.0f, 0.0f);

    const Vector vThrustDir = m_vThrustDir * m_mSys;
    // The forward speed is the part of the air velocity along the thrust line. With full throttle,
    // 8 N of full thrust, a pitch speed of 42 m/s and 10.5 m/s forward, this gives 8 * 0.75 = 6 N.
    m_fThrust = FlownValue(INPUT_THRUST) * m_fThrustMax * ThrustFraction(m_vAirVelCM | vThrustDir);
    m_pvfF[FORCE_THRUST].m_vDir = vThrustDir * m_fThrust;

    // The velocity times its own length makes the drag grow with the square of the speed, pointing
    // against the motion through the air. With the default factor, 10 m/s gives about 0.99 N and
    // 20 m/s about 3.97 N.
    m_pvfF[FORCE_FUSELAGE_DRAG].m_vDir = m_vAirVelCM * (m_fAirVelCM * -m_fFuselageDragFactor);

    CalcWheelForces();
    CalcCrashForces();
}

float Aircraft::FlownValue(int nInput) const
{
    const float f = InputValue(nInput);
    // Corrections exist only for the first four inputs, so the index is tested first to keep flaps
    // and gear from reading past the array. Without a correction the input is returned as it is,
    // not clamped.
    if (nInput > INPUT_THRUST || m_fAidCorrection[nInput] == 0.0f)
        return f;
    const float fLow = nInput == INPUT_THRUST ? 0.0f : -1.0f;
    // An input of 0.9 with a correction of 0.3 gives 1, and a throttle of 0.1 with -0.3 gives 0,
    // not a negative thrust.
    return std::clamp(f + m_fAidCorrection[nInput], fLow, 1.0f);
}

float Aircraft::ThrustFraction(float fForwardSpeed) const
{
    // This also guards the division below against a pitch speed of 0.
    if (m_fPitchSpeed <= 0.0f || fForwardSpeed <= 0.0f)
        return 1.0f;
    // At or above the pitch speed the fraction stays at 0, so the propeller never brakes: 50 m/s
    // against a pitch speed of 42 would otherwise give about -0.19.
    const float f = 1.0f - fForwardSpeed / m_fPitchSpeed;
    return f > 0.0f ? f : 0.0f;
}

// Gives each of the first five wings the velocity of the air relative to it, air minus surface,
// which is the opposite sign to m_vAirVelCM. Using the velocity at the wing's own place lets
// rolling, pitching and yawing change the flow there, which damps the turning.
void Aircraft::CalcWingForces()
{
    // Each surface meets the air at its own place (the mean wind alone in steady air); the fifth
    // surface that at the centre of mass.
    const Weather &weather = TheWeather(m_pWeather);
    auto AirAt = [&](const Wing *pWing) { return weather.AirAt(m_vPos + pWing->m_vPos * m_mSys); };
    Wing **p = m_WingList.p;
    const float fAileron = FlownValue(INPUT_AILERON);
    const float fElevator = FlownValue(INPUT_ELEVATOR);
    const float fRudder = FlownValue(INPUT_RUDDER);
    const float fFlaps = m_fAngleFlaps * 3.14159265358979f / 180.0f;

    // Has to run before the left half: both write m_fLAngleAttack and m_fLAngleSlide, and the
    // values that remain must be those of the left half.
    p[4]->CalcForces(m_mSys, weather.AirAt(m_vPos) - m_vVel, 0.0f, &m_pvfF[FORCE_FIFTH_LIFT], &m_pvfF[FORCE_FIFTH_DRAG],
                     &m_fLAngleAttack, &m_fLAngleSlide);

    m_fAngleAileron = fAileron * p[0]->m_fControlSurfaceMaxDeflectionAngle;
    // The aileron input enters the two halves with opposite signs and rolls the model, while the
    // flaps enter both with the same sign.
    p[0]->CalcForces(m_mSys, AirAt(p[0]) - VelAtBodyPoint(p[0]->m_vPos), fAileron + fFlaps, &m_pvfF[FORCE_LEFT_LIFT],
                     &m_pvfF[FORCE_LEFT_DRAG], &m_fLAngleAttack, &m_fLAngleSlide);
    p[1]->CalcForces(m_mSys, AirAt(p[1]) - VelAtBodyPoint(p[1]->m_vPos), fFlaps - fAileron, &m_pvfF[FORCE_RIGHT_LIFT],
                     &m_pvfF[FORCE_RIGHT_DRAG], &m_fRAngleAttack, &m_fRAngleSlide);

    m_fAngleElevator = fElevator * p[2]->m_fControlSurfaceMaxDeflectionAngle;
    // The slipstream of the thrust of the previous force calculation, backwards along the thrust
    // line; each tail surface meets it with its own ratio (a fin that stands in the propeller's
    // wake, a tailplane whose span mostly does not).
    const Vector vSlipStreamPerRatio = (m_vThrustDir * m_mSys) * -m_fThrust;
    // With 6 N of thrust and a ratio of 0.5 the tailplane meets 3 m/s of slipstream on top of the
    // wind and its own motion.
    const Vector vSlipStream = vSlipStreamPerRatio * p[2]->m_fSlipStreamVelThrustRatio;
    // CalcForces also reports angles for the tailplane and fin; they go into these locals and are
    // dropped, so the members keep the angles of the main wing halves.
    float fAngleAttack, fAngleSlide;
    p[2]->CalcForces(m_mSys, (vSlipStream + AirAt(p[2])) - VelAtBodyPoint(p[2]->m_vPos), fElevator,
                     &m_pvfF[FORCE_TAIL_LIFT], &m_pvfF[FORCE_TAIL_DRAG], &fAngleAttack, &fAngleSlide);

    m_fAngleRudder = fRudder * p[3]->m_fControlSurfaceMaxDeflectionAngle;
    p[3]->CalcForces(m_mSys, (vSlipStreamPerRatio * p[3]->m_fSlipStreamVelThrustRatio + AirAt(p[3])) -
                                 VelAtBodyPoint(p[3]->m_vPos),
                     -fRudder,
                     &m_pvfF[FORCE_FIN_LIFT], &m_pvfF[FORCE_FIN_DRAG], &fAngleAttack, &fAngleSlide);
}
