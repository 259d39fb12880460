// The aircraft's controller presets and its keys.

#include "core/Assert.h"
#include "sim/Main.h"
#include "input/Input.h"
#include "input/InputBase.h"
#include "input/KeyCodes.h"
#include "input/KeyboardBase.h"
#include "math/PortableMath.h"
#include "physics/Aircraft.h"
#include "scene/CameraShip.h"
#include "scene/Weather.h"

// Connects the aircraft's controls to input axes, puts it into its poses and answers its keys.
// SelectController looks up a row of axes by controller type and passes it to DefineController,
// which stores pointers into the input object that g_pMain holds, so that object must exist first.
// The start of a flight, Space and F5 to F8 all end in PutInPose, which sets rotation, velocity,
// spin and position together. KeyboardOptions ties these together and also moves the aircraft
// directly for 0 and F4.
static const char strAssertFile[] = __FILE__;

// Indexed by controller type, in the same order as the rows of enPreset and the entries of nOther
// in KeyboardOptions; a new type needs an entry in all three.
const char *const Aircraft::m_pstrControllerName[MAX_CONTROLLER_TYPE] = {
    "MOUSE AILERON",  "MOUSE RUDDER",           "JOYSTICK 2 AXIS AILERON", "JOYSTICK 2 AXIS RUDDER",
    "JOYSTICK 3 AXIS AILERON", "JOYSTICK 3 AXIS RUDDER", "JOYSTICK 4 AXIS", "RC FULL",
    "RC RUDDER ONLY", "PPM TRANSMITTER",
};

namespace {

// Aileron, rudder, elevator and thrust of each controller type.
const enIDAxis enPreset[MAX_CONTROLLER_TYPE][4] = {
    {ID_MOUSE_AXIS_X, ID_NULL_AXIS, ID_MOUSE_AXIS_Y, ID_KEYBOARD_AXIS_0},
    {ID_NULL_AXIS, ID_MOUSE_AXIS_X, ID_MOUSE_AXIS_Y, ID_KEYBOARD_AXIS_0},
    {ID_JOYSTICK_AXIS_AX, ID_NULL_AXIS, ID_JOYSTICK_AXIS_AY, ID_KEYBOARD_AXIS_0},
    {ID_NULL_AXIS, ID_JOYSTICK_AXIS_AX, ID_JOYSTICK_AXIS_AY, ID_KEYBOARD_AXIS_0},
    {ID_JOYSTICK_AXIS_AX, ID_NULL_AXIS, ID_JOYSTICK_AXIS_AY, ID_JOYSTICK_AXIS_BY},
    {ID_NULL_AXIS, ID_JOYSTICK_AXIS_AX, ID_JOYSTICK_AXIS_AY, ID_JOYSTICK_AXIS_BY},
    {ID_JOYSTICK_AXIS_AX, ID_JOYSTICK_AXIS_BX, ID_JOYSTICK_AXIS_AY, ID_JOYSTICK_AXIS_BY},
    {ID_HITEC_AXIS_CH1, ID_HITEC_AXIS_CH4, ID_HITEC_AXIS_CH2, ID_HITEC_AXIS_CH3},
    {ID_NULL_AXIS, ID_HITEC_AXIS_CH1, ID_HITEC_AXIS_CH2, ID_HITEC_AXIS_CH3},
    {ID_JOYSTICK_AXIS_AX, ID_JOYSTICK_AXIS_BX, ID_JOYSTICK_AXIS_AY, ID_JOYSTICK_AXIS_BY},
};

} // namespace

namespace {

// The horizontal rotation (row vectors: p' = p M) that turns the horizontal direction vFrom onto
// vTo.
Matrix33 TurnAboutTheVertical(const Vector &vFrom, const Vector &vTo)
{
    // The difference can exceed half a turn, which does no harm because only its cosine and sine
    // are used. From (1, 0, 0) to (0, 0, 1) the angle is pi/2, so c = 0 and s = 1, and row v1
    // becomes (0, 0, 1), the target.
    const float fAngle = portable::Atan2(vTo.z, vTo.x) - portable::Atan2(vFrom.z, vFrom.x);
    const float c = portable::Cos(fAngle), s = portable::Sin(fAngle);
    Matrix33 m(1.0f);
    m.v1 = Vector(c, 0.0f, s);
    m.v3 = Vector(-s, 0.0f, c);
    return m;
}

} // namespace

// The pose's velocity is over the ground unless the pose is turned into the wind; then it is the
// velocity through the air.
void Aircraft::PutInPose(const Pose &pose)
{
    m_mSys.AssignRotationMatrix(pose.vAngle);
    m_vVel = pose.vVel;
    m_vVelAng = 0.0f;
    m_vPos = pose.vPos;
    // Without weather the wind counts as zero, and the pose is then used unturned even if
    // nIntoWind is set.
    const Vector vWind = m_pWeather != nullptr ? m_pWeather->m_vWind : Vector(0.0f, 0.0f, 0.0f);
    const Vector vUpwind(-vWind.x, 0.0f, -vWind.z);
    // The nose lies along the model's negative z axis, hence the minus signs.
    const Vector vNose(-m_mSys.v3.x, 0.0f, -m_mSys.v3.z);
    // A horizontal length under 0.001 gives no dependable heading: still air, or a nose pointing
    // almost straight up or down.
    if (!pose.nIntoWind || vUpwind.SquareMagnitude() < 1e-6f || vNose.SquareMagnitude() < 1e-6f)
        return;
    // Turned into the wind, flying through the air at the pose's velocity.
    const Matrix33 mTurn = TurnAboutTheVertical(vNose, vUpwind);
    // With row vectors the right-hand factor acts last, so the model takes its own attitude first
    // and is then turned about the world's vertical.
    m_mSys = m_mSys * mTurn;
    // Adding the wind turns airspeed into ground speed. With the nose along -x, vVel (-15, 0, 0)
    // and wind (5, 0, 0), no turn is needed and the ground velocity is (-10, 0, 0).
    m_vVel = pose.vVel * mTurn + vWind;
}

// Only the angle, and with it the velocity's direction, differs from the start pose. nIntoWind is
// kept too, so PutInPose may still turn the heading asked for.
void Aircraft::ResetPose(const Vector &vAngle)
{
    Pose pose = m_poseStart;
    pose.vAngle = vAngle;
    // A start at rest stays at rest; a moving one keeps its velocity in the model's own axes.
    if (!(pose.vVel == Vector(0.0f, 0.0f, 0.0f))) {
        Matrix33 mStart, mTurned;
        mStart.AssignRotationMatrix(m_poseStart.vAngle);
        mTurned.AssignRotationMatrix(vAngle);
        // The inverse of the start rotation brings the velocity into model axes, and the new
        // rotation takes it out again: a start along the nose stays along the nose.
        pose.vVel = (pose.vVel * mStart.Inv(nullptr)) * mTurned;
    }
    PutInPose(pose);
}

void Aircraft::BeginFlight()
{
    m_bLeftWorldSaid = false;
    // Only the first flight after building takes the start pose; later calls leave the aircraft
    // where it is.
    if (m_bFreshlyBuilt)
        PutInPose(m_poseStart);
    m_bFreshlyBuilt = false;
}

void Aircraft::SelectController(enControllerType enType)
{
    AssertFile(enType >= 0 && enType < MAX_CONTROLLER_TYPE, strAssertFile, __LINE__);
    m_nCurrentController = enType;
    const enIDAxis *p = enPreset[enType];
    // Presets have no flaps or gear input, so those slots get the null axis, which must itself be
    // a valid index to pass DefineController's check.
    DefineController(p[0], p[1], p[2], p[3], ID_NULL_AXIS, ID_NULL_AXIS);
}

enIDAxis Aircraft::PresetAxis(enControllerType enType, int nInput)
{
    AssertFile(enType >= 0 && enType < MAX_CONTROLLER_TYPE && nInput >= 0 && nInput < 4, strAssertFile, __LINE__);
    return enPreset[enType][nInput];
}

// Stores addresses, not values, so later changes of an axis are seen without calling this again.
// It leaves m_nCurrentController alone; SelectController sets that.
void Aircraft::DefineController(enIDAxis enAileron, enIDAxis enRudder, enIDAxis enElevator, enIDAxis enThrust,
                                enIDAxis enFlaps, enIDAxis enGear)
{
    AssertFile(g_pMain, strAssertFile, __LINE__);
    AssertFile(g_pMain->m_pInput, strAssertFile, __LINE__);
    const int id[6] = {enAileron, enRudder, enElevator, enThrust, enFlaps, enGear};
    for (int i = 0; i < 6; ++i) {
        AssertFile(id[i] >= 0 && id[i] < MAX_AXIS, strAssertFile, __LINE__);
        m_ppInputAxis[i] = g_pMain->m_pInput->m_ppfAxis[id[i]];
    }
}

void Aircraft::KeyboardOptions()
{
    AssertFile(g_pMain, strAssertFile, __LINE__);
    AssertFile(g_pMain->m_pInput, strAssertFile, __LINE__);
    AssertFile(g_pMain->m_pInput->m_pKeyboard, strAssertFile, __LINE__);
    KeyboardBase &keyboard = *g_pMain->m_pInput->m_pKeyboard;
    const float fHalfPi = 1.5707963705062866f;

    if (keyboard.IsKeyDownWait(kKeyC)) {
        // Swaps the aileron and rudder variants, 0 with 1, 2 with 3, 4 with 5 and 7 with 8. Types
        // 6 and 9 have no partner and map to themselves.
        static const int nOther[MAX_CONTROLLER_TYPE] = {1, 0, 3, 2, 5, 4, 6, 8, 7, 9};
        SelectController(static_cast<enControllerType>(nOther[m_nCurrentController]));
    }
    const unsigned char *pbFire = g_pMain->m_pInput->m_ppbButton[ID_BUTTON_JOYSTICK_A1];
    if (keyboard.IsKeyDown(kKeyLeftControl) || (pbFire != nullptr && *pbFire))
        FireBullet();
    if (keyboard.IsKeyDown(kKey0))
        m_vPos.y = 100.0f;
    if (keyboard.IsKeyDownWait(kKeyF)) {
        // Cycles through no vectors, close-up and main view. Each case removes what the one before
        // added, so the lists stay matched to m_nShowVectors.
        switch (m_nShowVectors) {
        case 0:
            AddVisualForces(CLOSEUP_VISUAL_LIST_ID);
            g_pMain->m_bShowCloseUp = 1;
            break;
        case 1:
            RemoveVisualForces(CLOSEUP_VISUAL_LIST_ID);
            AddVisualForces(MAIN_VISUAL_LIST_ID);
            break;
        default:
            RemoveVisualForces(MAIN_VISUAL_LIST_ID);
            break;
        }
        m_nShowVectors = (m_nShowVectors + 1) % 3;
    }
    if (keyboard.IsKeyDownWait(kKeyU)) {
        // The flag is true while the nose wheel is fitted, so it is read before being flipped.
        if (bUndercarriageType)
            SetTailWheel();
        else
            SetNoseWheel();
        bUndercarriageType = !bUndercarriageType;
    }
    if (keyboard.IsKeyDown(kKeySpace))
        PutInPose(m_poseStart);
    if (keyboard.IsKeyDown(kKeyF5))
        ResetPose(Vector(0.0f, 0.0f, 0.0f));
    if (keyboard.IsKeyDown(kKeyF6))
        ResetPose(Vector(0.0f, fHalfPi, 0.0f));
    if (keyboard.IsKeyDown(kKeyF7))
        ResetPose(Vector(0.0f, 3.1415927410125732f, 0.0f));
    if (keyboard.IsKeyDown(kKeyF8)) {
        PutInPose(m_poseF8);
        // An approach is flown with the throttle closed: the keyboard's throttle closes; a
        // joystick's or a transmitter's stays where the pilot's stick is.
        float *pfKeyboardThrottle = g_pMain->m_pInput->m_ppfAxis[ID_KEYBOARD_AXIS_0];
        // Comparing addresses tells whether the keyboard axis drives the thrust at present.
        if (m_ppInputAxis[INPUT_THRUST] == pfKeyboardThrottle) {
            *pfKeyboardThrottle = 0.0f;
            m_fThrust = 0.0f;
        }
    }
    CameraShip *pShip = g_pMain->m_pCameraShip;
    if (keyboard.IsKeyDown(kKeyF4)) {
        // Held in front of the main camera, which stops aiming ahead of it.
        m_vPos = Vector(0.0f, 3.0f, 0.0f);
        if (pShip != nullptr) {
            // The position is set again on each call while F4 is held, and the camera is lifted to
            // at least the same height of 3.
            pShip[0].m_bLookUsingVel = 0;
            if (pShip[0].m_vPos.y < m_vPos.y)
                pShip[0].m_vPos.y = m_vPos.y;
        }
    } else if (pShip != nullptr) {
        pShip[0].m_bLookUsingVel = 1;
    }
}
