#pragma once
// The flight instruments drawn over the picture every frame, in whole-screen pixels on the drawing
// page: four dials (altitude, climb rate, air speed, compass with a radar of the targets), the
// angle-of-attack display with its stall warning, the angle-of-slide display, the artificial
// horizon, the thrust bar and the display of the pilot's stick. The aircraft owns one panel; the
// keys I, H, B, 6 and 7 switch the instruments, one change per press.

#include "ui/Gauge.h"

#include "input/KeyCodes.h"

class Aircraft;

class InstrumentPanel {
public:
    // Keys by their key-state index.
    enum {
        KEY_MAIN_INSTRUMENTS = kKeyI,
        KEY_ARTIFICIAL_HORIZON = kKeyH,
        KEY_INPUT_FEEDBACK = kKeyB, // with the thrust bar
        KEY_ANGLE_ATTACK = kKey6,
        KEY_ANGLE_SLIDE = kKey7,
    };
    // Above this angle of attack (14 degrees) a wing stalls, when the aircraft moves at 1 m/s or
    // more in flight: off the ground (no wheel nor crash point touching it) for STALL_AIRBORNE
    // seconds, so that neither the roll with the tail down nor the drop onto the wheels after a
    // reset, nor a bounce, shows a stall.
    static constexpr float STALL_ANGLE = 0.24434609527920614f;
    static constexpr float STALL_AIRBORNE = 0.5f;
    // The angle-of-attack display stays under the frame-rate line (its lines end at ATTACK_TOP),
    // and its numbers (bottom justified) between that line and its base line and title.
    static constexpr int ATTACK_TOP = 18, ATTACK_NUMBER_TOP = 28, ATTACK_NUMBER_BOTTOM = 47;
    // The legend of the stick display's marks, a line above its box.
    static constexpr int LEGEND_X = 482, LEGEND_Y = 219;

    InstrumentPanel();
    ~InstrumentPanel();

    // The centres, sizes and needle counts of the four dials; returns true.
    unsigned char Init();
    void AssignAircraft(Aircraft *pAircraft);
    // Reads the keys, then draws the instruments that are on (and the stall warning in any case);
    // in a step without drawing (Graph2D::SetDrawing) it only reads the keys and works out what
    // the flight depends on.
    void Tick();

    void DrawMainInstruments();
    void AngleAttack();
    void DrawAngleSlide();
    void DrawArtificialHorizon();
    void DrawThrust();
    void DrawInputFeedback();
    // Where an angle-of-attack number stands for a wing line ending at (nEndX, nEndY): at its end,
    // moved up or down into the band between the frame-rate line and the display's base line.
    static void AttackNumberAt(int nEndX, int nEndY, int &nX, int &nY);

    Aircraft *m_pAircraft;
    Gauge m_gauge_climb_rate;
    Gauge m_gauge_altitude;
    Gauge m_gauge_wind_velocity; // the air speed
    Gauge m_gauge_compass;
    int m_nVisibleAngleAttack; // 0 off, 1 small, 2 large
    int m_nVisibleAngleSlide;  // 0 off, 1 the mean of the wings, 2 both wings
    unsigned char m_bVisibleMainInstruments;
    unsigned char m_bVisibleArtificialHorizon;
    unsigned char m_bVisibleThrust;
    unsigned char m_bVisibleInputFeedback;
    float m_fAirborne; // seconds since a wheel or crash point last touched the ground

private:
    int m_nLoggedShown = -1; // the instruments the event log last said a page shows
};
