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
    // Above this angle of attack (14 degrees) a wing stalls, when the aircraft moves at 1 m/s or more.
    static constexpr float STALL_ANGLE = 0.24434609527920614f;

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

private:
    int m_nLoggedShown = -1; // the instruments the event log last said a page shows
};
