#include "graphics/Camera.h"

#include "core/Assert.h"
#include "graphics/ViewPort.h"
#include "input/CameraKeys.h"
#include "input/KeyCodes.h"
#include "input/KeyboardBase.h"

#include <cmath>

static const char strAssertFile[] = __FILE__;

namespace {

constexpr float kDefaultFieldOfView = 0.61086524f; // 35 degrees
constexpr double kOneDegree = 0.017453292519943295;
constexpr float kMinFieldOfView = 0.08726646f; // 5 degrees
constexpr float kMaxFieldOfView = 1.2217305f;  // 70 degrees


// The key-state table is static, so the keys are read from it directly: a keypad key or its twin.
bool KeyDown(int nKey) { return CameraKeyDown(KeyboardBase::ms_cKeyBuffer, nKey); }

} // namespace

Camera::Camera()
    : m_pFrame(nullptr), m_pViewPort(nullptr), m_fFieldOfView(kDefaultFieldOfView), m_fFocalLength(0.0f),
      stereo_eye_distance(50.0f), stereo_mode(SM_MONO)
{
}

void Camera::SetFrame(Frame *pFrame)
{
    AssertFile(pFrame, strAssertFile, __LINE__);
    m_pFrame = pFrame;
}

void Camera::SetViewPort(ViewPort *pViewPort)
{
    AssertFile(pViewPort, strAssertFile, __LINE__);
    m_pViewPort = pViewPort;
    SetFieldOfView(m_fFieldOfView);
}

void Camera::SetFieldOfView(float fFOV)
{
    m_fFieldOfView = fFOV;
    // Without a viewport there is no focal length yet; SetViewPort computes it.
    if (m_pViewPort != nullptr)
        m_fFocalLength = static_cast<float>(m_pViewPort->m_nWidth / 2) / std::tan(fFOV / 2.0f);
}

void Camera::ShowFieldOfView(float fFOV)
{
    AssertFile(m_pViewPort, strAssertFile, __LINE__);
    m_fFocalLength = static_cast<float>(m_pViewPort->m_nWidth / 2) / std::tan(fFOV / 2.0f);
}

void Camera::SetFocalLength(float fFL)
{
    AssertFile(m_pViewPort, strAssertFile, __LINE__);
    m_fFocalLength = fFL;
    m_fFieldOfView = 2.0f * std::atan(static_cast<float>(m_pViewPort->m_nWidth / 2) / fFL);
}

void Camera::Tick()
{
    // Keypad 0 with the keypad arrows moves the camera ship; it does not zoom.
    if (KeyDown(kKeyKeypad0))
        return;
    if (KeyDown(kKeyKeypad3)) {
        float fFOV = static_cast<float>(m_fFieldOfView - kOneDegree);
        if (fFOV < kMinFieldOfView)
            fFOV = kMinFieldOfView;
        SetFieldOfView(fFOV);
        if (KeyDown(kKeyKeypad1))
            SetFieldOfView(kDefaultFieldOfView);
    } else if (KeyDown(kKeyKeypad1)) {
        float fFOV = static_cast<float>(m_fFieldOfView + kOneDegree);
        if (fFOV > kMaxFieldOfView)
            fFOV = kMaxFieldOfView;
        SetFieldOfView(fFOV);
    }
}
