#pragma once
// The pilot's-eye zoom of the main camera. A pilot on the field sees his model large enough to
// read its attitude far out; a 35 degree camera shows the trainer's 0.96 m span as 24 pixels at
// 40 m and 5 at 200 m. While the camera stands and looks at the model, the zoom narrows its field
// of view with the distance so that the model's span (focal length x span / distance) is at least
// the target size, 40 pixels, up to 200 m (about 4.4 degrees; farther out the model shrinks
// again), and widens back to the camera's own field of view when the model is near. The zoom
// keys (keypad 3 in, 1 out, both back to 40) then scale the target size instead of the field.
// The camera ship aims a little ahead of the model and lags behind it; narrowed that much, its
// picture would lose the model, so the zoomed view is turned from the ship's towards the model
// itself by the part 1 - own focal length / zoomed focal length: the model stands as far from
// the middle of the picture as the unzoomed camera shows it.

#include "math/Frame.h"

class Camera;
class CameraShip;
class Figure;

class PilotsEyeZoom {
public:
    static constexpr float kDefaultTargetPixels = 40.0f;
    static constexpr float kMinTargetPixels = 10.0f;
    static constexpr float kMaxTargetPixels = 160.0f;
    static constexpr float kFarthest = 200.0f;   // m: beyond it the field stays that of 200 m
    static constexpr float kStepPerFrame = 1.03f; // the target's change a frame while a key is held

    // The field of view (radians) that shows a model of this span (m) at this distance (m) at the
    // target size through a viewport of this half width (pixels), and never wider than the
    // camera's own field.
    float FieldOfView(float fOwnFieldOfView, float fDistance, float fSpan, int nHalfWidth) const;
    // The zoom keys of one frame: in makes the target kStepPerFrame larger (starting from the size
    // the model is shown at, in pixels, when that is larger: near, at the camera's own field),
    // out that much smaller, within the limits; both together give the default back.
    void Keys(bool bIn, bool bOut, float fShownPixels);
    // The span of a figure: its extent across its own x axis (m).
    static float SpanOf(const Figure &figure);

    // At work: on, and the ship stands looking at its target (neither following it nor free),
    // and not flying the intro.
    bool Works(const CameraShip &ship, bool bIntro) const;
    // The zoom keys of this frame (keypad 3 and 1 or their twins; not with keypad 0, which moves
    // the ship), while the zoom works in place of the camera's own zoom keys.
    void ReadKeys(Camera &camera, const CameraShip &ship);
    // The camera's view for this frame: through the zoom's frame, narrowed and turned towards
    // the model while the zoom works, the ship's frame and the camera's own field otherwise.
    void Show(Camera &camera, const CameraShip &ship, bool bIntro);

    unsigned char m_bOn = 1;                       // Options > Graphics
    float m_fTargetPixels = kDefaultTargetPixels;
    Frame m_view; // the main camera looks through it: the ship's place, its attitude turned
};
