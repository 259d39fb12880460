/*
 * Drives the air frame by frame and answers queries about it. Init comes first, since AddVisual,
 * RemoveVisual and Tick assert the anemoscope it makes. The three wind settings are the source and
 * m_vWind is derived from them, so the code that changes them calls CalcWindVector afterwards.
 * Tick reads the wind keys, then steps the turbulence and thermals with the resulting m_vWind,
 * which AirAt adds to their contributions.
 */
#include "scene/Weather.h"

#include "core/Assert.h"
#include "sim/Main.h"
#include "graphics/Graph2D.h"
#include "graphics/VisualList.h"
#include "input/Input.h"
#include "input/KeyCodes.h"
#include "input/KeyboardBase.h"
#include "core/RealTimeSync.h"
#include "physics/Aircraft.h"
#include "physics/Wing.h"
#include "math/PortableMath.h"
#include "scene/Anemoscope.h"

#include <cmath>
#include <new>

static const char strAssertFile[] = __FILE__;

namespace {

const float PI = 3.14159265f;
const float KMH = 0.2777778f; // 1 km/h in m/s
const float MAX_HORIZONTAL_SPEED = 13.888889f; // 50 km/h
const float MAX_VERTICAL_SPEED = 2.7777777f;   // 10 km/h

} // namespace

Weather::Weather()
    : m_pAnemoscope(nullptr), m_fWindHorizontalDirectionDeg(0.0f), m_fWindHorizontalSpeed(0.0f),
      m_fWindVerticalSpeed(0.0f), m_vWind(), m_bShowWindSpeed(0), m_turbulence(), m_thermals(),
      m_pVisualList(nullptr), m_forceThermal(), m_frameGround(), m_nThermalMarkID(-1)
{
}

Weather::~Weather()
{
    // The destructor has to be in a file that includes Anemoscope.h: Weather.h only
    // forward-declares the class, and delete needs the complete type.
    delete m_pAnemoscope;
    m_pAnemoscope = nullptr;
}

unsigned char Weather::Init()
{
    // The nothrow form yields null on failure instead of throwing, which is what lets the check
    // below report it.
    m_pAnemoscope = new (std::nothrow) Anemoscope;
    if (m_pAnemoscope == nullptr)
        AbortMessage(strAssertFile, __LINE__, "MEMORY ALLOCATION ERROR");
    m_pAnemoscope->SetPosition(Vector(-6.0f, 1.0f, -4.0f));
    // Passes the address of m_vWind, a member, so the pointer stays valid as long as this Weather
    // does.
    m_pAnemoscope->SetWindVector(&m_vWind);
    m_fWindHorizontalDirectionDeg = 90.0f;
    m_fWindHorizontalSpeed = 1.3888888f;
    m_fWindVerticalSpeed = 0.0f;
    CalcWindVector();
    return 1;
}

void Weather::AddVisual(VisualList *pVisualList)
{
    AssertFile(m_pAnemoscope, strAssertFile, __LINE__);
    m_pAnemoscope->AddVisual(pVisualList);
    m_pVisualList = pVisualList;
}

void Weather::RemoveVisual()
{
    AssertFile(m_pAnemoscope, strAssertFile, __LINE__);
    m_pAnemoscope->RemoveVisual();
    // The mark has to go while m_pVisualList is still set. Resetting the ID to -1 lets
    // MarkNearestThermal add a new arrow after a later AddVisual.
    if (m_nThermalMarkID >= 0)
        m_pVisualList->RemoveVisual(m_nThermalMarkID);
    m_nThermalMarkID = -1;
    m_pVisualList = nullptr;
}

void Weather::SetAir(int nTurbulence, int nThermals)
{
    m_turbulence.SetLevel(nTurbulence);
    m_thermals.SetLevel(nThermals);
}

void Weather::SeedAir(uint64_t nSeed)
{
    // Each its own stream, from the one seed.
    m_turbulence.Seed(nSeed);
    // XOR with a nonzero constant guarantees that the two seeds differ, whatever nSeed is.
    m_thermals.Seed(nSeed ^ 0x5DEECE66Dull);
}

Vector Weather::AirAt(const Vector &vPoint) const
{
    if (m_turbulence.Level() == Turbulence::OFF && m_thermals.Level() == Thermals::OFF)
        return m_vWind;
    // Thermals add to the vertical component only. With just one of the two switched on, both are
    // still asked.
    return m_vWind + m_turbulence.At(vPoint) + Vector(0.0f, m_thermals.VerticalAt(vPoint), 0.0f);
}

void Weather::StepAir()
{
    const float dt = RealTimeSync::dt;
    // Comes before the early return, so thermals move on even when turbulence is off.
    m_thermals.Step(dt, m_vWind);
    if (m_turbulence.Level() == Turbulence::OFF)
        return;
    Vector vPos, vVel;
    // Stays 1 when there is no aircraft or either of the first two wing entries is null.
    float fSpan = 1.0f;
    if (g_pMain && g_pMain->m_pAircraft) {
        const Aircraft &a = *g_pMain->m_pAircraft;
        vPos = a.m_vPos;
        vVel = a.m_vVel;
        // The halves' forces act half-way out: the span is twice the distance between them.
        if (a.m_WingList.p[0] && a.m_WingList.p[1])
            fSpan = 2.0f * (a.m_WingList.p[1]->m_vPos - a.m_WingList.p[0]->m_vPos).Magnitude();
    }
    // The third argument is the model's velocity relative to the mean wind: a model drifting
    // exactly with the wind gives zero.
    m_turbulence.Step(dt, vPos, vVel - m_vWind, m_vWind, fSpan);
}

Vector Weather::ModelPosition() const
{
    return g_pMain && g_pMain->m_pAircraft ? g_pMain->m_pAircraft->m_vPos : Vector(0.0f, 0.0f, 0.0f);
}

void Weather::MarkNearestThermal()
{
    // Hiding the wind text counts as having no thermal, so the branch below also takes the arrow
    // away.
    const Thermals::Thermal *pThermal = m_bShowWindSpeed ? m_thermals.Nearest(ModelPosition()) : nullptr;
    if (!pThermal || !m_pVisualList) {
        if (m_nThermalMarkID >= 0)
            m_pVisualList->RemoveVisual(m_nThermalMarkID);
        m_nThermalMarkID = -1;
        return;
    }
    // Added once, then only moved: later frames find an ID of 0 or more and just update the arrow.
    if (m_nThermalMarkID < 0)
        m_nThermalMarkID = m_forceThermal.AddVisual(m_pVisualList, &m_frameGround, 1.0f, 14);
    m_forceThermal.m_vPos = pThermal->vCentre;
    // A core of 2 m/s with Grown at 1 gives 5 * 2 * 1 + 0.5 = 10.5. The 0.5 keeps the arrow from
    // having zero length when Grown is 0.
    m_forceThermal.m_vDir = Vector(0.0f, 5.0f * pThermal->fCore * Thermals::Grown(*pThermal) + 0.5f, 0.0f);
    m_forceThermal.UpdateVisual();
}

// No limits are applied here; Tick clamps only on a key press. A speed set to 20 m/s stays until X
// brings it down to 13.888889, while Z just takes one step off it.
void Weather::SetWind(float fWindHorizontalSpeed, float fWindHorizontalDirectionDeg, float fWindVerticalSpeed)
{
    m_fWindHorizontalSpeed = fWindHorizontalSpeed;
    m_fWindHorizontalDirectionDeg = fWindHorizontalDirectionDeg;
    m_fWindVerticalSpeed = fWindVerticalSpeed;
    CalcWindVector();
}

// All three pointers are written unconditionally, so none may be null.
void Weather::GetWind(float *pfWindHorizontalSpeed, float *pfWindHorizontalDirectionDeg, float *pfWindVerticalSpeed)
{
    *pfWindHorizontalSpeed = m_fWindHorizontalSpeed;
    *pfWindHorizontalDirectionDeg = m_fWindHorizontalDirectionDeg;
    *pfWindVerticalSpeed = m_fWindVerticalSpeed;
}

void Weather::CalcWindVector()
{
    float d = m_fWindHorizontalDirectionDeg * PI / 180.0f;
    // The initial 1.3888888 m/s at 90 degrees gives about (1.39, 0, 0). The vertical speed is
    // added separately, so turning the wind leaves it unchanged.
    m_vWind = Vector(portable::Sin(d), 0.0f, -portable::Cos(d)) * m_fWindHorizontalSpeed +
              Vector(0.0f, m_fWindVerticalSpeed, 0.0f);
}

void Weather::Draw()
{
    // Unlike ModelPosition, this needs g_pMain to be set.
    Graph2D *pGraph = g_pMain->m_pGraph2D;
    pGraph->SetTextJustify(0, 0);
    // The threshold is in m/s: the colour changes above 18 km/h as displayed.
    pGraph->SetColor(m_fWindHorizontalSpeed > 5.0f ? 12 : 2);
    pGraph->PrintStringAt(10, 290, "Wind");
    pGraph->PrintFAt(10, 300, "Horizontal %0.1fkm/h", m_fWindHorizontalSpeed * 3.6f);
    pGraph->PrintFAt(10, 310, "Vertical   %0.1fkm/h", m_fWindVerticalSpeed * 3.6f);
    pGraph->PrintFAt(10, 320, "Direction  %3.0f\370", m_fWindHorizontalDirectionDeg);
    // The air's additions, when chosen: the turbulence, and the nearest thermal with its distance.
    int y = 330;
    if (m_turbulence.Level() != Turbulence::OFF) {
        pGraph->PrintFAt(10, y, "Turbulence %s", Turbulence::ms_strLevelName[m_turbulence.Level()]);
        // Moves the thermal line down; without turbulence it takes this line's place at 330.
        y += 10;
    }
    if (const Thermals::Thermal *pThermal = m_thermals.Nearest(ModelPosition())) {
        // The distance shown is horizontal, ignoring height: offsets of 30 in x and 40 in z print
        // as 50m.
        const Vector d = pThermal->vCentre - ModelPosition();
        pGraph->PrintFAt(10, y, "Thermal    %0.0fm %0.1fm/s", std::sqrt(d.x * d.x + d.z * d.z),
                         pThermal->fCore * Thermals::Grown(*pThermal));
    }
}

void Weather::Tick()
{
    AssertFile(m_pAnemoscope, strAssertFile, __LINE__);
    if (m_bShowWindSpeed)
        Draw();

    KeyboardBase *pKeyboard = g_pMain->m_pInput->m_pKeyboard;
    // The else-if chain lets one key act per frame, X first. Steps are per frame, not scaled by
    // dt, so a key that keeps reading as down changes the wind faster at a higher frame rate.
    if (pKeyboard->IsKeyDown(kKeyX)) {
        m_fWindHorizontalSpeed += KMH;
        if (m_fWindHorizontalSpeed > MAX_HORIZONTAL_SPEED)
            m_fWindHorizontalSpeed = MAX_HORIZONTAL_SPEED;
        CalcWindVector();
    } else if (pKeyboard->IsKeyDown(kKeyZ)) {
        m_fWindHorizontalSpeed -= KMH;
        // Stops at zero rather than going negative, as the direction alone says which way the air
        // moves.
        if (m_fWindHorizontalSpeed < 0.0f)
            m_fWindHorizontalSpeed = 0.0f;
        CalcWindVector();
    } else if (pKeyboard->IsKeyDown(kKeyM)) {
        m_fWindVerticalSpeed += KMH;
        if (m_fWindVerticalSpeed > MAX_VERTICAL_SPEED)
            m_fWindVerticalSpeed = MAX_VERTICAL_SPEED;
        CalcWindVector();
    } else if (pKeyboard->IsKeyDown(kKeyN)) {
        m_fWindVerticalSpeed -= KMH;
        if (m_fWindVerticalSpeed < -MAX_VERTICAL_SPEED)
            m_fWindVerticalSpeed = -MAX_VERTICAL_SPEED;
        CalcWindVector();
    } else if (pKeyboard->IsKeyDown(kKeyD)) {
        m_fWindHorizontalDirectionDeg += 5.0f;
        // 355 + 5 = 360 is past 359 and becomes 0.
        if (m_fWindHorizontalDirectionDeg > 359.0f)
            m_fWindHorizontalDirectionDeg = 0.0f;
        CalcWindVector();
    } else if (pKeyboard->IsKeyDown(kKeyS)) {
        m_fWindHorizontalDirectionDeg -= 5.0f;
        // 0 - 5 becomes 359, and the next press gives 354.
        if (m_fWindHorizontalDirectionDeg < 0.0f)
            m_fWindHorizontalDirectionDeg = 359.0f;
        CalcWindVector();
    } else if (pKeyboard->IsKeyDownWait(kKeyW)) {
        // One press toggles once: IsKeyDownWait holds the frame until W is released.
        m_bShowWindSpeed = !m_bShowWindSpeed;
    }
    m_pAnemoscope->UpdateVisual();
    // Follows the keys, so the step uses this frame's wind, and precedes the marking, so the arrow
    // stands at the thermal's new position. The text drawn above still shows the values from
    // before both.
    StepAir();
    MarkNearestThermal();
}
