// The model's own values in the aircraft's definition file (its name, figures, wheels, crash
// points, control-surface edges, poses and mouse axis): their defaults, which are the trainer's as
// first built, taking them from the record, and the ranges every value of the file must keep.

#include "core/Assert.h"
#include "physics/Aircraft.h"
#include "physics/Hangar.h"
#include "physics/ModelLimits.h"
#include "physics/Wing.h"
#include "platform/Exit.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// A value outside its range ends the program with one line naming the file, the variable (with
// its wing or component), the value and the range.
void CheckRange(const char *strFile, const char *strWhere, const ModelRange &range, const char *strPart, float f)
{
    // Holds has to refuse NaN too, since CheckModelValues passes kNotGiven for the speed of a
    // velocity that is not finite.
    if (range.Holds(f))
        return;
    // strWhere goes before the variable's name and strPart after it, so "wing 0 " or ".x"
    // completes the name as the file's writer knows it.
    std::printf("\nAircraft file <%s>: %s%s%s %g is outside the range %g to %g\n", strFile, strWhere, range.strName,
                strPart, static_cast<double>(f), static_cast<double>(range.fMin), static_cast<double>(range.fMax));
    plat::Exit(1);
}

// A part's place: within ModelLimits::kMaxPartDistance of the centre of mass, else one line naming
// the file, the variable, the value and the range, and the program ends.
void CheckPosition(const char *strFile, const char *strWhere, const char *strName, const Vector &v)
{
    // The limit is on the straight-line distance, not on each component: (3, 4, 0) counts as 5 m.
    // Finite comes first so that NaN and infinity are refused whatever the length works out to.
    if (Aircraft::Finite(v) && v.Magnitude() <= ModelLimits::kMaxPartDistance)
        return;
    std::printf("\nAircraft file <%s>: %s%s %g,%g,%g is outside the range of %g m from the centre of mass\n", strFile,
                strWhere, strName, static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z),
                static_cast<double>(ModelLimits::kMaxPartDistance));
    plat::Exit(1);
}

// The three components of a vector against one range, named name.x, name.y and name.z.
void CheckComponents(const char *strFile, const ModelRange &range, const Vector &v)
{
    // The components are checked in order, and the first one out of range is the one reported.
    CheckRange(strFile, "", range, ".x", v.x);
    CheckRange(strFile, "", range, ".y", v.y);
    CheckRange(strFile, "", range, ".z", v.z);
}

// A string of the record taken into a string of the aircraft (strDefault when the file gave none),
// and freed.
std::string Take(char *&str, const char *strDefault)
{
    // The text is copied before its buffer is freed. Only a null pointer brings in the default; an
    // empty string from the file is kept as it is.
    std::string s = str != nullptr ? str : strDefault;
    delete[] str;
    // The reference clears the record's own pointer, so a later FreeRecordStrings deletes null,
    // which does nothing.
    str = nullptr;
    return s;
}

// The file's base name in capitals: "Def\\Glider.def" gives "GLIDER".
std::string BaseName(const std::string &strFile)
{
    std::string s = Hangar::NameOf(strFile);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold.
    for (char &c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Marks a crash point the file leaves out. NaN is unequal even to itself, so it must be looked for
// with std::isnan, not with ==.
const float kNotGiven = std::numeric_limits<float>::quiet_NaN();

} // namespace

bool Aircraft::Finite(const Vector &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Walks over the addresses of the pointers so that each can be set to null after its delete. That
// makes a second call, or one after TakeModelValues, harmless.
void Aircraft::FreeRecordStrings(InitVal &r)
{
    for (char **pp : {&r.strName, &r.Figure_fileModel, &r.Figure_fileShadow, &r.strMouseX}) {
        delete[] *pp;
        *pp = nullptr;
    }
}

// Overwrites each field it names, so it has to run before the file's values go into the record.
// The strings are not set here; their defaults come in when TakeModelValues finds them null.
void Aircraft::SetModelDefaults(InitVal &r)
{
    const float fHalfPi = 1.5707963705062866f;
    r.Figure_fScale = FIGURE_SCALE;
    // Two main wheels side by side and then the third, with the third wheel's scale last. The nose
    // points along -z, so the tail wheel at z = 0.5 is behind and the nose wheel at z = -0.2 is in
    // front.
    r.TailWheel = {{Vector(-0.2f, -0.2f, -0.05f), Vector(0.2f, -0.2f, -0.05f), Vector(0.0f, -0.01f, 0.5f)}, 0.3f};
    r.NoseWheel = {{Vector(-0.2f, -0.2f, 0.08f), Vector(0.2f, -0.2f, 0.08f), Vector(0.0f, -0.2f, -0.2f)}, 1.0f};
    r.Wheels_fMainScale = 1.0f;
    // In these five vectors x, y and z stand for wheels 0, 1 and 2, not for directions.
    r.Wheels_vInitialLength = Vector(0.05f, 0.05f, 0.05f);
    r.Wheels_vSpringK = Vector(196.0f, 196.0f, 196.0f);
    r.Wheels_vDampK = Vector(0.2f, 0.2f, 0.4f);
    r.Wheels_vDynamicFrictionK = Vector(0.075f, 0.075f, 0.5f);
    r.Wheels_vStaticFrictionK = Vector(0.75f, 0.75f, 0.75f);
    for (Vector &v : r.Crash_vPoint)
        v = kNotGiven;
    r.Aileron = {{Vector(10.0f, 2.0f, 2.0f), Vector(16.0f, 2.0f, 2.0f)}, 1.0f};
    r.Elevator = {{Vector(2.0f, 0.0f, 15.0f), Vector(6.0f, 0.0f, 15.0f)}, 1.0f};
    r.Rudder = {{Vector(0.0f, 4.0f, 15.0f), Vector(0.0f, 1.0f, 15.0f)}, 1.0f};
    // Position, angles, velocity and the into-the-wind flag. This pose is at rest; the F8 pose
    // below is 50 m up at x = 300, moving towards the origin at 15 m/s.
    r.Start = {Vector(0.0f, 0.3f, 0.0f), Vector(0.0f, -fHalfPi, 0.0f), Vector(0.0f, 0.0f, 0.0f), 0};
    r.F8 = {Vector(300.0f, 50.0f, 0.0f), Vector(0.0f, -fHalfPi, 0.0f), Vector(-15.0f, 0.0f, 0.0f), 0};
}

// Moves the strings out of the record, leaving null pointers there, and copies the rest. It must
// come before PlaceCrashPoints and CheckModelValues, which work on the members filled here.
void Aircraft::TakeModelValues(InitVal &r)
{
    // Stored first so that it can serve as the default on the next line. Take returns a separate
    // string, so the member's old text is still intact while it is being read.
    m_strModelName = BaseName(m_strDefinitionFile);
    m_strModelName = Take(r.strName, m_strModelName.c_str());
    m_strFigureFile = Take(r.Figure_fileModel, "Fig\\Trainer.fig");
    m_strShadowFile = Take(r.Figure_fileShadow, "Fig\\T_Shadow.fig");
    m_strMouseX = Take(r.strMouseX, "AILERON");
    // Any other text leaves the mouse on the ailerons for now; CheckModelValues later ends the
    // program unless it is exactly AILERON.
    m_bMouseOnRudder = m_strMouseX == "RUDDER";
    m_fFigureScale = r.Figure_fScale;
    // Index 0 is the tail-wheel layout and 1 the nose-wheel one; the checks and their names in
    // CheckModelValues rely on this order.
    m_wheelLayout[0] = r.TailWheel;
    m_wheelLayout[1] = r.NoseWheel;
    m_fMainWheelScale = r.Wheels_fMainScale;
    const Vector *pvWheel[] = {&r.Wheels_vInitialLength, &r.Wheels_vSpringK, &r.Wheels_vDampK,
                               &r.Wheels_vDynamicFrictionK, &r.Wheels_vStaticFrictionK};
    // Must list the quantities in the same order as pvWheel, as the loop pairs them by index. The
    // default damping (0.2, 0.2, 0.4) thus gives wheel 2 the value m_fDampK[2] = 0.4.
    float *pfWheel[] = {m_fInitialLength, m_fSpringK, m_fDampK, m_fDynamicFrictionK, m_fStaticFrictionK};
    for (int k = 0; k < 5; ++k) {
        pfWheel[k][0] = pvWheel[k]->x;
        pfWheel[k][1] = pvWheel[k]->y;
        pfWheel[k][2] = pvWheel[k]->z;
    }
    // Points the file left out are still NaN here, and stay so until PlaceCrashPoints fills them.
    for (int c = 0; c < NUMBER_OF_CRASH_POINTS; ++c)
        m_vCrashPoint[c] = r.Crash_vPoint[c];
    m_hingeAileron = r.Aileron;
    m_hingeElevator = r.Elevator;
    m_hingeRudder = r.Rudder;
    m_poseStart = r.Start;
    m_poseF8 = r.F8;
}

// Needs wings 0 to 3 and the thrust point to have their positions already, since all five defaults
// are worked out from them before any is used.
void Aircraft::PlaceCrashPoints()
{
    // The ones the file leaves out: the wing tips beside the main wing halves, the fin, the
    // tailplane and the propeller.
    const Vector vDefault[NUMBER_OF_CRASH_POINTS] = {
        m_WingList.p[0]->m_vPos + Vector(-0.3f, 0.0f, -0.06f), m_WingList.p[1]->m_vPos + Vector(0.3f, 0.0f, -0.06f),
        m_WingList.p[3]->m_vPos, m_WingList.p[2]->m_vPos + Vector(0.0f, 0.1f, 0.0f), m_pvfF[FORCE_THRUST].m_vPos};
    // Only x is tested, so x alone decides whether a point counts as given. With wing 0 at (-1, 0,
    // 0), a missing point 0 becomes (-1.3, 0, -0.06).
    for (int c = 0; c < NUMBER_OF_CRASH_POINTS; ++c)
        if (std::isnan(m_vCrashPoint[c].x))
            m_vCrashPoint[c] = vDefault[c];
}

// Covers the figures for flight, and needs the wings built. The first value out of range ends the
// program, so one run reports one fault of the file.
void Aircraft::CheckRanges()
{
    using namespace ModelLimits;
    const char *strFile = m_strDefinitionFile.c_str();
    CheckRange(strFile, "", kMass, "", m_fMass);
    CheckRange(strFile, "", kInertia, ".x", m_vI.x);
    CheckRange(strFile, "", kInertia, ".y", m_vI.y);
    CheckRange(strFile, "", kInertia, ".z", m_vI.z);
    CheckRange(strFile, "", kThrustMax, "", m_fThrustMax);
    CheckPosition(strFile, "", "Thrust.vPos", m_pvfF[FORCE_THRUST].m_vPos);
    CheckRange(strFile, "", kPitchSpeed, "", m_fPitchSpeed);
    CheckRange(strFile, "", kFuselageDragFactor, "", m_fFuselageDragFactor);
    // The steering angles are read from the record, in degrees.
    CheckRange(strFile, "", kTailWheelSteering, "", ms_InitVal.fTailWheelSteeringDeg);
    CheckRange(strFile, "", kNoseWheelSteering, "", ms_InitVal.fNoseWheelSteeringDeg);
    for (int i = 0; i < ms_InitVal.wingList.m_nCount; ++i) {
        const Wing &wing = *m_WingList.p[i];
        // Room enough for any int: "wing ", up to 11 characters, a space and the terminator make
        // 18. The trailing space parts the prefix from the variable's name.
        char strWing[24];
        std::snprintf(strWing, sizeof strWing, "wing %i ", i);
        CheckPosition(strFile, strWing, "vPos", wing.m_vPos);
        CheckRange(strFile, strWing, kWingArea, "", wing.m_fArea);
        CheckRange(strFile, strWing, kWingChord, "", wing.m_fChord);
        CheckRange(strFile, strWing, kSlipStreamRatio, "", wing.m_fSlipStreamVelThrustRatio);
        CheckRange(strFile, strWing, kMaxDeflection, "", wing.m_fControlSurfaceMaxDeflectionAngleDeg);
    }
}

// Checks what TakeModelValues took over, partly in the members and partly in the record, and stops
// at the first bad value.
void Aircraft::CheckModelValues()
{
    using namespace ModelLimits;
    const char *strFile = m_strDefinitionFile.c_str();
    // The record still shows by NaN which crash points were left out, whereas PlaceCrashPoints
    // replaces those marks in m_vCrashPoint.
    const InitVal &r = ms_InitVal;
    CheckRange(strFile, "", kFigureScale, "", m_fFigureScale);
    CheckRange(strFile, "", kMainWheelScale, "", m_fMainWheelScale);
    CheckRange(strFile, "", kTailThirdWheelScale, "", m_wheelLayout[0].fThirdScale);
    CheckRange(strFile, "", kNoseThirdWheelScale, "", m_wheelLayout[1].fThirdScale);
    static const char *const strWheel[2][NUMBER_OF_WHEELS] = {
        {"TailWheel.vWheel0", "TailWheel.vWheel1", "TailWheel.vWheel2"},
        {"NoseWheel.vWheel0", "NoseWheel.vWheel1", "NoseWheel.vWheel2"}};
    for (int l = 0; l < 2; ++l)
        for (int w = 0; w < NUMBER_OF_WHEELS; ++w)
            CheckPosition(strFile, "", strWheel[l][w], m_wheelLayout[l].vWheel[w]);
    CheckComponents(strFile, kWheelInitialLength, r.Wheels_vInitialLength);
    CheckComponents(strFile, kWheelSpringK, r.Wheels_vSpringK);
    CheckComponents(strFile, kWheelDampK, r.Wheels_vDampK);
    CheckComponents(strFile, kWheelDynamicFrictionK, r.Wheels_vDynamicFrictionK);
    CheckComponents(strFile, kWheelStaticFrictionK, r.Wheels_vStaticFrictionK);
    static const char *const strCrash[NUMBER_OF_CRASH_POINTS] = {"Crash.vPoint0", "Crash.vPoint1", "Crash.vPoint2",
                                                                 "Crash.vPoint3", "Crash.vPoint4"};
    // Those the file gives (the others lie by the wings and the thrust point).
    for (int c = 0; c < NUMBER_OF_CRASH_POINTS; ++c)
        if (!std::isnan(r.Crash_vPoint[c].x))
            CheckPosition(strFile, "", strCrash[c], r.Crash_vPoint[c]);

    // The control surfaces' edges are points of the figure: finite, within its reach.
    const struct {
        // The tables here and below hold references, so they check the members themselves and not
        // copies.
        const Hinge &hinge;
        const char *strEnd[2];
        const ModelRange &depth;
    } hinges[] = {{m_hingeAileron, {"Aileron.vHingeInner", "Aileron.vHingeOuter"}, kAileronDepth},
                  {m_hingeElevator, {"Elevator.vHingeInner", "Elevator.vHingeOuter"}, kElevatorDepth},
                  {m_hingeRudder, {"Rudder.vHingeTop", "Rudder.vHingeBottom"}, kRudderDepth}};
    for (const auto &h : hinges) {
        for (int e = 0; e < 2; ++e) {
            const Vector &v = h.hinge.vEnd[e];
            // Finite is essential here: a NaN length compares false with the limit and would
            // otherwise pass.
            if (!Finite(v) || v.Magnitude() > kMaxFigureReach) {
                std::printf("\nAircraft file <%s>: %s %g,%g,%g is outside the range of %g figure units from its "
                            "origin\n",
                            strFile, h.strEnd[e], static_cast<double>(v.x), static_cast<double>(v.y),
                            static_cast<double>(v.z), static_cast<double>(kMaxFigureReach));
                plat::Exit(1);
            }
        }
        CheckRange(strFile, "", h.depth, "", h.hinge.fDepth);
    }

    // One range serves x and z, while height has its own, and the two poses have separate sets of
    // limits.
    const struct {
        const Pose &pose;
        const ModelRange &xz, &y, &angle, &speed, &intoWind;
    } poses[] = {{m_poseStart, kStartPosXZ, kStartPosY, kStartAngle, kStartSpeed, kStartIntoWind},
                 {m_poseF8, kF8PosXZ, kF8PosY, kF8Angle, kF8Speed, kF8IntoWind}};
    for (const auto &p : poses) {
        CheckRange(strFile, "", p.xz, ".x", p.pose.vPos.x);
        CheckRange(strFile, "", p.y, ".y", p.pose.vPos.y);
        CheckRange(strFile, "", p.xz, ".z", p.pose.vPos.z);
        CheckComponents(strFile, p.angle, p.pose.vAngle);
        // The length is limited, not each component, so the F8 default (-15, 0, 0) is checked as
        // 15. A velocity that is not finite becomes NaN, to be refused by the range check.
        const float fSpeed = Finite(p.pose.vVel) ? p.pose.vVel.Magnitude() : kNotGiven;
        CheckRange(strFile, "", p.speed, " (its length)", fSpeed);
        CheckRange(strFile, "", p.intoWind, "", p.pose.nIntoWind);
    }
    // RUDDER has already set the flag, so only AILERON remains to be accepted. The comparison is
    // case-sensitive: "rudder" ends the program.
    if (!m_bMouseOnRudder && m_strMouseX != "AILERON") {
        std::printf("\nAircraft file <%s>: strMouseX %s is neither AILERON nor RUDDER\n", strFile, m_strMouseX.c_str());
        plat::Exit(1);
    }
}
