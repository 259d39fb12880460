/*
 * Narrows the main camera's view to keep a distant model readable, and turns it towards that
 * model. ReadKeys changes the target size in pixels; Show turns that size into a field of view
 * each frame and writes the frame the camera looks through. Show starts from the ship's attitude
 * and the camera's own field, so each early return leaves the plain view.
 */
#include "scene/PilotsEyeZoom.h"

#include "graphics/Camera.h"
#include "graphics/Figure.h"
#include "graphics/ViewPort.h"
#include "input/CameraKeys.h"
#include "input/KeyboardBase.h"
#include "scene/CameraShip.h"

#include "math/PortableMath.h"

#include <algorithm>
#include <cmath>

float PilotsEyeZoom::FieldOfView(float fOwnFieldOfView, float fDistance, float fSpan, int nHalfWidth) const
{
    if (!(fDistance > 0.0f) || !(fSpan > 0.0f) || nHalfWidth <= 0)
        return fOwnFieldOfView;
    // A 0.96 m span at 100 m with a 40 pixel target needs a focal length of 40 * 100 / 0.96, about
    // 4167 pixels; with a half width of 320 the field is about 0.153 rad, or 8.8 degrees.
    const float fFocalLength = m_fTargetPixels * std::min(fDistance, kFarthest) / fSpan;
    return std::min(fOwnFieldOfView, 2.0f * portable::Atan2(static_cast<float>(nHalfWidth), fFocalLength));
}

void PilotsEyeZoom::Keys(bool bIn, bool bOut, float fShownPixels)
{
    // Zooming in from the shown size makes the first press visible: shown at 90 pixels with a
    // target of 40, the target becomes 92.7, not 41.2.
    if (bIn && bOut)
        m_fTargetPixels = kDefaultTargetPixels;
    else if (bIn) // from the size shown, when the model near is larger than the target
        m_fTargetPixels = std::clamp(std::max(m_fTargetPixels, fShownPixels) * kStepPerFrame, kMinTargetPixels,
                                     kMaxTargetPixels);
    else if (bOut)
        m_fTargetPixels = std::clamp(m_fTargetPixels / kStepPerFrame, kMinTargetPixels, kMaxTargetPixels);
}

float PilotsEyeZoom::SpanOf(const Figure &figure)
{
    // A figure without points has span 0, for which FieldOfView returns the camera's own field.
    if (figure.m_nPoint <= 0 || !figure.m_pvPoint)
        return 0.0f;
    float fMin = figure.m_pvPoint[0].x, fMax = fMin;
    for (int i = 1; i < figure.m_nPoint; ++i) {
        fMin = std::min(fMin, figure.m_pvPoint[i].x);
        fMax = std::max(fMax, figure.m_pvPoint[i].x);
    }
    return (fMax - fMin) * figure.m_fScale;
}

namespace {
// The target's span and its distance from the ship; false without a target figure.
bool SpanAndDistance(const CameraShip &ship, float &fSpan, float &fDistance)
{
    const DynamicBody *pTarget = ship.m_pbodyTarget;
    if (!pTarget || !pTarget->m_fig)
        return false;
    fSpan = PilotsEyeZoom::SpanOf(*pTarget->m_fig);
    fDistance = (pTarget->m_vPos - ship.m_vPos).Magnitude();
    return true;
}
} // namespace

bool PilotsEyeZoom::Works(const CameraShip &ship, bool bIntro) const
{
    return m_bOn && ship.m_bLookAt && !ship.m_bFollow && !bIntro && ship.m_pbodyTarget;
}

void PilotsEyeZoom::ReadKeys(Camera &camera, const CameraShip &ship)
{
    const unsigned char *keys = KeyboardBase::ms_cKeyBuffer;
    if (CameraKeyDown(keys, kKeyKeypad0))
        return;
    float fSpan = 0.0f, fDistance = 0.0f;
    // Without a usable distance the target size stands in for the shown size, so it has no effect
    // on the step in Keys.
    const float fShown = SpanAndDistance(ship, fSpan, fDistance) && fDistance > 0.0f
                             ? camera.GetFocalLength() * fSpan / fDistance
                             : m_fTargetPixels;
    Keys(CameraKeyDown(keys, kKeyKeypad3), CameraKeyDown(keys, kKeyKeypad1), fShown);
}

void PilotsEyeZoom::Show(Camera &camera, const CameraShip &ship, bool bIntro)
{
    m_view.m_vPos = ship.m_vPos;
    m_view.m_mSys = ship.m_mSys;
    camera.SetFrame(&m_view);
    camera.SetFieldOfView(camera.GetFieldOfView()); // the camera's own field, to begin with
    float fSpan = 0.0f, fDistance = 0.0f;
    if (!Works(ship, bIntro) || !camera.GetViewPort() || !SpanAndDistance(ship, fSpan, fDistance) ||
        !(fDistance > 0.0f))
        return;
    // Read before ShowFieldOfView changes the focal length, as fPart compares the two.
    const float fOwn = camera.GetFocalLength();
    camera.ShowFieldOfView(FieldOfView(camera.GetFieldOfView(), fDistance, fSpan, camera.GetViewPort()->m_nWidth / 2));
    // If the focal length grows from 800 to 3200, fPart is 0.75: a model 4 degrees off the axis
    // ends 1 degree off, and the fourfold enlargement puts it about where it stood.
    const float fPart = 1.0f - fOwn / camera.GetFocalLength();
    // The ship's way of looking and the way to the model, both of unit length; the view turns
    // from the first by fPart of the angle between them, about the axis square to both.
    Vector vShip = -1.0f * ship.m_mSys.v3;
    Vector vModel = ship.m_pbodyTarget->m_vPos - ship.m_vPos;
    vShip.Normalize(nullptr);
    vModel.Normalize(nullptr);
    Vector vAxis = vShip & vModel;
    const float fSin = vAxis.Magnitude(), fCos = vShip | vModel;
    // With both directions almost in line the axis is undefined, and dividing by fSin would spoil
    // the frame.
    if (!(fSin > 1e-6f) || !(fPart > 0.0f))
        return;
    vAxis = vAxis / fSin;
    const float fAngle = fPart * portable::Atan2(fSin, fCos);
    const float c = portable::Cos(fAngle), s = portable::Sin(fAngle);
    // Rodrigues' rotation about the unit vAxis; turning all three rows by the same angle keeps
    // their lengths and mutual angles.
    auto Turned = [&](const Vector &a) { return a * c + (vAxis & a) * s + vAxis * ((vAxis | a) * (1.0f - c)); };
    m_view.m_mSys = Matrix33(Turned(ship.m_mSys.v1), Turned(ship.m_mSys.v2), Turned(ship.m_mSys.v3));
}
