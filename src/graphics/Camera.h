#pragma once
// A view: the frame it looks from (normally a camera ship's), the viewport it draws into, and a
// horizontal field of view from which the focal length in pixels follows. The camera looks along
// -v3 of its frame's orientation, with v1 to its right and v2 up.

#include "math/Frame.h"

class ViewPort;

enum StereoMode { SM_MONO = 0, SM_STEREO_COLOR = 1, SM_STEREO_LENS = 2, MAX_STEREO_MODE = 3 };

class Camera {
public:
    Camera();

    void SetFrame(Frame *pFrame);
    Frame *GetFrame() { return m_pFrame; }
    // Stores the viewport and recomputes the focal length from the field of view.
    void SetViewPort(ViewPort *pViewPort);
    ViewPort *GetViewPort() { return m_pViewPort; }
    // Focal length = (width / 2) / tan(fov / 2), width / 2 in whole pixels.
    void SetFieldOfView(float fFOV);
    float GetFieldOfView() { return m_fFieldOfView; }
    // A field narrower than the camera's own for this frame (the pilot's-eye zoom): the focal
    // length follows it, the camera's own field of view stays; SetFieldOfView shows that again.
    void ShowFieldOfView(float fFOV);
    void SetFocalLength(float fFL);
    float GetFocalLength() { return m_fFocalLength; }
    void SetStereoMode(StereoMode mode) { stereo_mode = mode; }
    StereoMode GetStereoMode() { return stereo_mode; }
    void SetStereoEyeSeparation(float fDistance) { stereo_eye_distance = fDistance; }
    float GetStereoEyeSeparation() { return stereo_eye_distance; }
    // The zoom keys, once a frame for the main camera.
    void Tick();

    Frame *m_pFrame;
    ViewPort *m_pViewPort;
    float m_fFieldOfView;
    float m_fFocalLength;
    float stereo_eye_distance;
    StereoMode stereo_mode;
};
