#pragma once
// STAND-IN: the camera of the wireframe-graphics work; keeps its frame and viewport only.
class Frame;
class ViewPort;

enum StereoMode { SM_MONO = 0, SM_STEREO_COLOR = 1, SM_STEREO_LENS = 2, MAX_STEREO_MODE = 3 };

class Camera {
public:
    void SetFrame(Frame *pFrame) { m_pFrame = pFrame; }
    void SetViewPort(ViewPort *pViewPort) { m_pViewPort = pViewPort; }
    void SetStereoMode(StereoMode mode) { stereo_mode = mode; }
    void Tick() {}
    Frame *m_pFrame = nullptr;
    ViewPort *m_pViewPort = nullptr;
    StereoMode stereo_mode = SM_MONO;
};
