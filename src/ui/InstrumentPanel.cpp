#include "ui/InstrumentPanel.h"

#include "core/Assert.h"
#include "core/RealTimeSync.h"
#include "sim/Main.h"
#include "graphics/Graph2D.h"
#include "graphics/PixelCoordinate.h"
#include "input/Input.h"
#include "input/KeyboardController.h"
#include "input/Mouse.h"
#include "physics/Aircraft.h"
#include "record/EventLog.h"
#include "scene/Bullet.h"

#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double RAD_TO_DEG = 57.29577951308232;

// Colours of the 16-colour palette.
enum {
    BLUE = 1,
    CYAN = 3,
    LIGHT_GRAY = 7,
    DARK_GRAY = 8,
    LIGHT_BLUE = 9,
    LIGHT_RED = 12,
    YELLOW = 14,
    WHITE = 15,
};

// Text justification: horizontal left, centre, right; vertical bottom, centre, top.
enum { LEFT = 0, CENTRE = 1, RIGHT = 2 };
enum { BOTTOM = 0, MIDDLE = 1, TOP = 2 };

Graph2D &Graph()
{
    AssertFile(g_pMain, __FILE__, __LINE__);
    AssertFile(g_pMain->m_pGraph2D, __FILE__, __LINE__);
    return *g_pMain->m_pGraph2D;
}

KeyboardBase &Keys()
{
    AssertFile(g_pMain, __FILE__, __LINE__);
    AssertFile(g_pMain->m_pInput, __FILE__, __LINE__);
    AssertFile(g_pMain->m_pInput->m_pKeyboard, __FILE__, __LINE__);
    return *g_pMain->m_pInput->m_pKeyboard;
}

// The end point of a wing line of radius 45 from a pivot, the angle measured up from the right
// (nSide +1) or from the left (nSide -1); a line that would rise above nTop is shortened to end
// there.
void WingLine(Graph2D &g, int nX, int nY, int nSide, float fAngle, int &nEndX, int &nEndY, int nTop = 0)
{
    double fRadius = 45.0;
    if (nY - fRadius * std::sin(fAngle) < nTop)
        fRadius = (nY - nTop) / std::sin(fAngle);
    nEndX = ToPixel(nX + nSide * fRadius * std::cos(fAngle));
    nEndY = ToPixel(nY - fRadius * std::sin(fAngle));
    g.Line(nX, nY, nEndX, nEndY);
}

// A number as shown: one that rounds to zero at the digits given is 0, never "-0".
double Shown(double f, int nDigits)
{
    return std::fabs(f) < 0.5 * std::pow(10.0, -nDigits) ? 0.0 : f;
}

} // namespace

InstrumentPanel::InstrumentPanel()
    : m_pAircraft(nullptr), m_gauge_climb_rate(1), m_gauge_altitude(1), m_gauge_wind_velocity(1),
      m_gauge_compass(1), m_nVisibleAngleAttack(0), m_nVisibleAngleSlide(0), m_bVisibleMainInstruments(1),
      m_bVisibleArtificialHorizon(0), m_bVisibleThrust(1), m_bVisibleInputFeedback(1), m_fAirborne(0.0f)
{
    Init();
}

InstrumentPanel::~InstrumentPanel() = default;

unsigned char InstrumentPanel::Init()
{
    struct Place {
        Gauge *pGauge;
        int nX, nY;
    } places[] = {
        {&m_gauge_climb_rate, 279, 309},
        {&m_gauge_altitude, 199, 309},
        {&m_gauge_wind_velocity, 359, 309},
        {&m_gauge_compass, 439, 309},
    };
    // The constructor gives each dial one needle; only the altitude needs three, and Draw picks
    // its needles by this count.
    m_gauge_altitude.SetNArrows(3);
    // The centres are 80 pixels apart, as wide as a frame, so the four dials stand side by side
    // without gaps from x = 159 to 479.
    for (const Place &p : places) {
        p.pGauge->m_nOX = p.nX;
        p.pGauge->m_nOY = p.nY;
        p.pGauge->m_nFrameSize = 80;
    }
    return 1;
}

// The pointer is kept and read at each Tick, so the aircraft must stay alive as long as the panel
// is ticked.
void InstrumentPanel::AssignAircraft(Aircraft *pAircraft) { m_pAircraft = pAircraft; }

void InstrumentPanel::Tick()
{
    AssertFile(m_pAircraft, __FILE__, __LINE__);
    // The keys first, so that what they change shows in the page drawn now.
    KeyboardBase &keys = Keys();
    if (keys.IsKeyDownWait(KEY_MAIN_INSTRUMENTS))
        m_bVisibleMainInstruments = !m_bVisibleMainInstruments;
    if (keys.IsKeyDownWait(KEY_ARTIFICIAL_HORIZON))
        m_bVisibleArtificialHorizon = !m_bVisibleArtificialHorizon;
    if (keys.IsKeyDownWait(KEY_INPUT_FEEDBACK)) {
        m_bVisibleInputFeedback = !m_bVisibleInputFeedback;
        m_bVisibleThrust = m_bVisibleInputFeedback;
    }
    if (keys.IsKeyDownWait(KEY_ANGLE_ATTACK))
        m_nVisibleAngleAttack = (m_nVisibleAngleAttack + 1) % 3;
    if (keys.IsKeyDownWait(KEY_ANGLE_SLIDE))
        m_nVisibleAngleSlide = (m_nVisibleAngleSlide + 1) % 3;

    if (!Graph2D::Drawing()) {
        // A step without drawing: only what the flight feels of the instruments. The horizon's
        // attitude angles renormalise the aircraft's first orientation row.
        if (m_bVisibleArtificialHorizon)
            m_pAircraft->CalcPitchRollAngles();
        return;
    }
    if (plat::EventLogging()) {
        // Which instruments this page shows, when that changes: the window tests time a key to
        // the page that shows its effect.
        const int nShown = m_bVisibleMainInstruments | m_bVisibleArtificialHorizon << 1 | m_bVisibleThrust << 2 |
                           m_bVisibleInputFeedback << 3 | m_nVisibleAngleAttack << 4 | m_nVisibleAngleSlide << 6;
        if (nShown != m_nLoggedShown)
            plat::LogEvent("panel %02X", static_cast<unsigned>(nShown));
        m_nLoggedShown = nShown;
    }
    if (m_bVisibleMainInstruments)
        DrawMainInstruments();
    AngleAttack();
    if (m_nVisibleAngleSlide != 0)
        DrawAngleSlide();
    if (m_bVisibleArtificialHorizon)
        DrawArtificialHorizon();
    if (m_bVisibleThrust)
        DrawThrust();
    if (m_bVisibleInputFeedback)
        DrawInputFeedback();
}

void InstrumentPanel::DrawMainInstruments()
{
    Aircraft &a = *m_pAircraft;
    Graph2D &g = Graph();

    const float h = std::sqrt(a.m_vAirVelCM.x * a.m_vAirVelCM.x + a.m_vAirVelCM.z * a.m_vAirVelCM.z);
    const float fGlide = h > 1e-6f ? a.m_vAirVelCM.y / h : 0.0f;
    a.m_fGlideAngle = std::atan(fGlide);

    g.SetColor(LIGHT_GRAY);
    g.SetTextJustify(CENTRE, TOP);
    const struct {
        const Gauge &gauge;
        const char *strLabel;
    } labels[] = {
        {m_gauge_altitude, "Altitude"},
        {m_gauge_climb_rate, "Climb Rate"},
        {m_gauge_wind_velocity, "Air Speed"},
        {m_gauge_compass, "Compass"},
    };
    for (const auto &l : labels)
        g.PrintStringAt(l.gauge.m_nOX, l.gauge.m_nOY - 32, l.strLabel);

    g.SetColor(YELLOW);
    g.SetTextJustify(LEFT, MIDDLE);
    g.PrintFAt(187, 326, "%4.0fm", Shown(a.m_vPos.y, 0));
    g.PrintFAt(284, 309, "%+04.1f", Shown(a.m_vAirVelCM.y, 1));
    g.PrintFAt(241, 331, "VelAngle% 2.2f\370", Shown(a.m_fGlideAngle * RAD_TO_DEG, 2));
    g.PrintFAt(346, 331, "%0.1fkm/h", Shown(a.m_fAirVelCM * 3.6, 1));

    m_gauge_climb_rate.SetAngle1(a.m_vVel.y / 10.0f);
    const double y = a.m_vPos.y;
    m_gauge_altitude.SetAngle1(static_cast<float>(y * 0.6283185307179586 + PI / 2.0));
    m_gauge_altitude.SetAngle2(static_cast<float>(y * 0.06283185307179587 + PI / 2.0));
    m_gauge_altitude.SetAngle3(static_cast<float>(y * 0.006283185307179587 + PI / 2.0));
    m_gauge_wind_velocity.SetAngle1(a.m_fAirVelCM / 10.0f);

    // The compass follows the fuselage's horizontal direction; with the nose straight up or down
    // there is none, and the needle stays where it was.
    const Vector &v3 = a.m_mSys.v3;
    if (std::fabs(v3.x) > 0.0001f || std::fabs(v3.z) > 0.0001f) {
        const float fHeading = std::atan2(v3.z, v3.x);
        m_gauge_compass.SetAngle1(fHeading);
        double d = fHeading * RAD_TO_DEG - 90.0;
        if (d < 0.0)
            d += 360.0;
        g.PrintFAt(430, 326, "%3.0f\370", Shown(d, 0));
    }

    // The radar: the targets and the origin of the world, a tenth of a pixel a metre around the
    // compass centre.
    for (int i = 0; i < Bullet::ms_nTargetCount; ++i) {
        const Vector v = Bullet::ms_pdbTarget[i]->m_vPos - a.m_vPos;
        g.PutPixel(ToPixel(439 + 0.1 * v.x), ToPixel(309 + 0.1 * v.z), LIGHT_RED);
    }
    const Vector v = -a.m_vPos;
    g.PutPixel(ToPixel(439 + 0.1 * v.x), ToPixel(309 + 0.1 * v.z), WHITE);

    m_gauge_climb_rate.Draw();
    m_gauge_altitude.Draw();
    m_gauge_wind_velocity.Draw();
    m_gauge_compass.Draw();
}

void InstrumentPanel::AngleAttack()
{
    Aircraft &a = *m_pAircraft;
    Graph2D &g = Graph();

    a.m_fMaxAngleAttack = a.m_fLAngleAttack > a.m_fRAngleAttack ? a.m_fLAngleAttack : a.m_fRAngleAttack;
    // Only in flight: standing still no wing stalls whatever the angle of its air, and on the
    // ground (rolling with the tail down) the wings' angle is the attitude's, not a stall.
    m_fAirborne = a.TouchesGround() ? 0.0f : m_fAirborne + RealTimeSync::dt;
    const bool bStall = a.m_fMaxAngleAttack > STALL_ANGLE && !(a.m_vVel.SquareMagnitude() < 1.0f) &&
                        m_fAirborne >= STALL_AIRBORNE;
    g.SetColor(LIGHT_GRAY);

    // The title in its place; the lines and numbers after it take the colour it leaves.
    auto title = [&](int x, int y) {
        if (bStall) {
            g.SetColor(LIGHT_RED);
            g.PrintStringAt(x, y, "STALL Warning");
        } else {
            g.PrintStringAt(x, y, "Angle Attack");
            g.SetColor(YELLOW);
        }
    };

    int nEndX, nEndY, nX, nY;
    if (m_nVisibleAngleAttack == 2) {
        const float L = a.m_fLAngleAttack, R = a.m_fRAngleAttack;
        g.Line(55, 50, 145, 50);
        g.SetTextJustify(CENTRE, TOP);
        title(100, 52);
        WingLine(g, 100, 50, -1, L, nEndX, nEndY, ATTACK_TOP);
        g.SetTextJustify(RIGHT, BOTTOM);
        AttackNumberAt(nEndX, nEndY, nX, nY);
        g.PrintFAt(nX, nY, "% 3.1f\370", Shown(L * RAD_TO_DEG, 1));
        WingLine(g, 100, 50, 1, R, nEndX, nEndY, ATTACK_TOP);
        g.SetTextJustify(LEFT, BOTTOM);
        AttackNumberAt(nEndX, nEndY, nX, nY);
        g.PrintFAt(nX, nY, "% 3.1f\370", Shown(R * RAD_TO_DEG, 1));
        // The difference of the wings: the slope of a line up to y = 5, ending under the frame-rate
        // line.
        g.SetColor(BLUE);
        g.Line(100, 50, ToPixel(100 + 100.0 * (L - R) * (50 - ATTACK_TOP) / 45.0), ATTACK_TOP);
    } else if (m_nVisibleAngleAttack == 1 || bStall) {
        const float M = a.m_fMaxAngleAttack;
        g.Line(5, 50, 50, 50);
        g.SetTextJustify(LEFT, BOTTOM);
        title(5, 60);
        WingLine(g, 5, 50, 1, M, nEndX, nEndY, ATTACK_TOP);
        AttackNumberAt(nEndX, nEndY, nX, nY);
        g.PrintFAt(nX, nY, "% 3.1f\370", Shown(M * RAD_TO_DEG, 1));
    }
}

void InstrumentPanel::AttackNumberAt(int nEndX, int nEndY, int &nX, int &nY)
{
    nX = nEndX;
    nY = nEndY < ATTACK_NUMBER_TOP ? ATTACK_NUMBER_TOP : (nEndY > ATTACK_NUMBER_BOTTOM ? ATTACK_NUMBER_BOTTOM : nEndY);
}

void InstrumentPanel::DrawAngleSlide()
{
    Aircraft &a = *m_pAircraft;
    Graph2D &g = Graph();
    const float L = a.m_fLAngleSlide, R = a.m_fRAngleSlide;
    int nEndX, nEndY;

    g.SetColor(LIGHT_GRAY);
    g.Line(55, 100, 145, 100);
    if (m_nVisibleAngleSlide == 1) {
        const float fMean = (L + R) / 2.0f;
        // In the justification the instruments before it left.
        g.PrintStringAt(100, 110, "Angle Slide");
        g.SetColor(CYAN);
        WingLine(g, 100, 100, 1, fMean, nEndX, nEndY);
        g.SetTextJustify(LEFT, BOTTOM);
        g.PrintFAt(nEndX, nEndY, "% 3.1f", Shown(fMean * RAD_TO_DEG, 1));
    } else if (m_nVisibleAngleSlide == 2) {
        g.SetColor(CYAN);
        WingLine(g, 100, 100, -1, L, nEndX, nEndY);
        g.SetTextJustify(RIGHT, BOTTOM);
        g.PrintFAt(nEndX, nEndY, "% 3.1f", Shown(L * RAD_TO_DEG, 1));
        WingLine(g, 100, 100, 1, R, nEndX, nEndY);
        g.SetTextJustify(LEFT, BOTTOM);
        g.PrintFAt(nEndX, nEndY, "% 3.1f", Shown(R * RAD_TO_DEG, 1));
        g.Line(100, 100, ToPixel(100 + 500.0 * (std::fabs(L) - std::fabs(R))), 55);
    }
}

void InstrumentPanel::DrawArtificialHorizon()
{
    Aircraft &a = *m_pAircraft;
    Graph2D &g = Graph();
    const double A = Graph2D::ms_fAspectRatio;

    a.CalcPitchRollAngles();
    g.SetTextJustify(LEFT, BOTTOM);
    g.SetColor(YELLOW);
    // The roll as a bank to the left (negative) or the right, -180 to 180 degrees.
    double fRollDeg = a.m_fRollAngle * RAD_TO_DEG;
    fRollDeg = std::remainder(fRollDeg, 360.0);
    if (fRollDeg <= -180.0)
        fRollDeg += 360.0;
    g.PrintFAt(249, 275, "Pitch % 3.1f\370", Shown(a.m_fPitchAngle * RAD_TO_DEG, 1));
    g.PrintFAt(324, 275, "Roll % 3.1f\370", Shown(fRollDeg, 1));

    g.SetColor(LIGHT_GRAY);
    g.Circle(319, 230, 50);

    // The horizon y = m x + q about the centre, where it crosses the circle of radius 50. Within
    // 0.01 degrees of a vertical horizon the slope is held at 5000.
    g.SetColor(CYAN);
    const double fRoll = a.m_fRollAngle;
    const bool bVertical = (fRoll > 1.5706217938696971 && fRoll < 1.570970859720096) ||
                           (fRoll > 4.71221444745949 && fRoll < 4.712563513309889);
    const double m = bVertical ? 5000.0 : std::tan(fRoll);
    const double q = a.m_fPitchAngle * 63.66197723675813;
    const double fA = m * m + 1.0, fB = 2.0 * m * q, fC = q * q - 2500.0;
    const double fDisc = fB * fB - 4.0 * fA * fC;
    if (fDisc >= 0.0) {
        const double s = std::sqrt(fDisc);
        const double x1 = (-fB + s) / (2.0 * fA), x2 = (-fB - s) / (2.0 * fA);
        const double y1 = (m * x1 + q) * A, y2 = (m * x2 + q) * A;
        g.Line(ToPixel(319 + x1), ToPixel(230 + y1), ToPixel(319 + x2), ToPixel(230 + y2));
    }

    g.SetColor(WHITE);
    g.Circle(319, 230, 3);
    g.Line(309, 230, 315, 230);
    g.Line(329, 230, 323, 230);
}

void InstrumentPanel::DrawThrust()
{
    Aircraft &a = *m_pAircraft;
    Graph2D &g = Graph();

    g.SetTextJustify(LEFT, MIDDLE);
    g.SetColor(WHITE);
    g.Line(492, 279, 497, 279);
    g.Line(492, 239, 497, 239);
    g.Line(492, 279, 492, 239);

    // An aircraft without thrust shows the bar at zero.
    const double fPart = a.m_fThrustMax > 0.0f ? a.m_fThrust * 40.0 / a.m_fThrustMax : 0.0;
    const int y = ToPixel(279 - fPart);
    g.SetColor(LIGHT_RED);
    g.Line(492, y, 498, y);
    g.PrintFAt(502, y - 1, "%03.1f", Shown(a.m_fThrust, 1));
    g.PrintStringAt(482, 231, "Thrust");
    g.SetColor(LIGHT_GRAY);
}

void InstrumentPanel::DrawInputFeedback()
{
    Aircraft &a = *m_pAircraft;
    Graph2D &g = Graph();
    const double A = Graph2D::ms_fAspectRatio;

    const int nController = a.m_nCurrentController;
    if (nController == CONTROLLER_MOUSE_AILERON || nController == CONTROLLER_MOUSE_RUDDER) {
        AssertFile(g_pMain->m_pInput, __FILE__, __LINE__);
        AssertFile(g_pMain->m_pInput->m_pMouse, __FILE__, __LINE__);
        const double fTrim = g_pMain->m_pInput->m_pMouse->m_fElevatorTrim;
        g.SetColor(CYAN);
        const int y = ToPixel(287 - (fTrim * 80.0 * A + 0.5));
        g.Line(549, y, 569, y);
    }

    g.SetColor(LIGHT_BLUE);
    g.Line(548, 286, 570, 286);
    g.Line(559, 277, 559, 294);
    const int t = ToPixel(A * 80.0);
    g.Line(559, 287 - t, 559, 297 - t);

    // The stick: a control value of +-1 reaches the edge of the box.
    const double fAileron = a.InputValue(Aircraft::INPUT_AILERON);
    const double fElevator = a.InputValue(Aircraft::INPUT_ELEVATOR);
    const double fRudder = a.InputValue(Aircraft::INPUT_RUDDER);
    const int ax = ToPixel(80.0 * fAileron + 0.5);
    const int ey = ToPixel(-80.0 * A * fElevator - (fElevator >= 0.0 ? 1.0 : 0.5));
    g.SetColor(WHITE);
    g.Line(549 + ax, 287 + ey, 569 + ax, 287 + ey);
    g.Line(559 + ax, ToPixel(287 + ey - 10.0 * A), 559 + ax, ToPixel(287 + ey + 10.0 * A));

    const int rx = ToPixel(79.0 * fRudder);
    g.Line(559 + rx, 287 - t, 559 + rx, 297 - t);

    // The ghost stick: where an aid (the rescue, the assist) puts the stick the model flies with,
    // beside the pilot's own.
    const double fFlownAileron = a.FlownValue(Aircraft::INPUT_AILERON);
    const double fFlownElevator = a.FlownValue(Aircraft::INPUT_ELEVATOR);
    const double fFlownRudder = a.FlownValue(Aircraft::INPUT_RUDDER);
    const bool bGhost = fFlownAileron != fAileron || fFlownElevator != fElevator;
    const bool bGhostRudder = fFlownRudder != fRudder;
    if (bGhost || bGhostRudder) {
        g.SetColor(YELLOW);
        if (bGhost) {
            const int gx = ToPixel(80.0 * fFlownAileron + 0.5);
            const int gy = ToPixel(-80.0 * A * fFlownElevator - (fFlownElevator >= 0.0 ? 1.0 : 0.5));
            const int d = ToPixel(7.0 * A);
            g.Line(559 + gx - 7, 287 + gy - d, 559 + gx + 7, 287 + gy + d);
            g.Line(559 + gx - 7, 287 + gy + d, 559 + gx + 7, 287 + gy - d);
        }
        if (bGhostRudder) {
            const int gr = ToPixel(79.0 * fFlownRudder);
            g.Line(559 + gr, 287 - t, 559 + gr, 297 - t);
        }
        g.SetTextJustify(LEFT, MIDDLE);
        g.PrintStringAt(LEGEND_X, LEGEND_Y - 10, g_pMain->m_bRescuing ? "x rescue" : "x assist");
        g.SetColor(WHITE);
    }

    g.PrintStringAt(488, 341, Aircraft::m_pstrControllerName[a.m_nCurrentController]);
    // The model flown, beside the controller: on the line above, at the box's right.
    g.SetTextJustify(RIGHT, MIDDLE);
    g.PrintStringAt(634, 331, a.m_strModelName.c_str());
    g.SetTextJustify(LEFT, MIDDLE);

    g.SetColor(DARK_GRAY);
    g.MoveTo(479, ToPixel(287 - A * 80.0));
    g.LineRel(160, 0);
    g.LineRel(0, ToPixel(A * 160.0));
    g.LineRel(-160, 0);
    g.LineRel(0, ToPixel(A * -160.0));

    // Above the box, what its marks are, each in its own colour.
    g.SetTextJustify(LEFT, MIDDLE);
    const struct {
        int nX, nColour;
        const char *strLabel;
        bool bShown;
    } legend[] = {
        {LEGEND_X, WHITE, "+ stick", true},
        {LEGEND_X + 48, LIGHT_BLUE, "+ centre", true},
        {LEGEND_X + 106, CYAN, "- trim", nController == CONTROLLER_MOUSE_AILERON || nController == CONTROLLER_MOUSE_RUDDER},
    };
    for (const auto &l : legend) {
        if (!l.bShown)
            continue;
        g.SetColor(l.nColour);
        g.PrintStringAt(l.nX, LEGEND_Y, l.strLabel);
    }
}
