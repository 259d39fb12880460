/*
 * Owns the input devices and lets the rest of the program read them through tables of pointers.
 * Init creates the devices and AssociateAll binds the slots to their members; after that each
 * Update refreshes the members in place and the slots show the new values. The joystick and the
 * transmitter are read only while two flags are set: enabled, which callers switch, and present,
 * which a failed read clears. An optional second joystick has its own flag and takes over the
 * joystick slots only through AssociateJoystick.
 */
#include "input/InputBase.h"

#include "core/Assert.h"
#include "sim/Main.h"
#include "core/RealTimeSync.h"
#include "graphics/Graph2D.h"
#include "input/Hitec.h"
#include "input/Joystick.h"
#include "input/KeyCodes.h"
#include "input/KeyboardController.h"
#include "input/Mouse.h"
#include "platform/Backend.h"
#include "platform/Console.h"
#include "platform/DeviceReadings.h"
#include "platform/Clock.h"
#include "platform/JoystickSource.h"
#include "platform/Pump.h"
#include "screen/Screen.h"
#include "graphics/Graph2D.h"

#include <cstdio>
#include <new>

InputBase::InputBase()
    : m_pKeyboard(nullptr), m_pMouse(nullptr), m_pJoystick(nullptr), m_pHitec(nullptr), m_bDeviceIsPresent{},
      m_bDeviceIsEnabled{}, m_fZero(0.0f), m_bZero(0), m_nJoystickArrivals(0)
{
    // Slots that nothing binds, ID_NULL_AXIS among them, go on reading this zero, so readers need
    // no null test.
    for (float *&p : m_ppfAxis)
        p = &m_fZero;
    for (unsigned char *&p : m_ppbButton)
        p = &m_bZero;
}

unsigned char InputBase::Init()
{
    // The keyboard pointer stands for all the devices: if it is not null, Init has already run and
    // a repeat would leak them.
    AssertFile(m_pKeyboard == nullptr, __FILE__, __LINE__);
    m_pKeyboard = new (std::nothrow) KeyboardController;
    if (!m_pKeyboard)
        AbortMessage(__FILE__, __LINE__, "MEMORY ALLOCATION ERROR");
    m_pMouse = new (std::nothrow) Mouse;
    if (!m_pMouse)
        AbortMessage(__FILE__, __LINE__, "MEMORY ALLOCATION ERROR");
    m_pJoystick = new (std::nothrow) Joystick;
    if (!m_pJoystick)
        AbortMessage(__FILE__, __LINE__, "MEMORY ALLOCATION ERROR");
    m_pHitec = new (std::nothrow) Hitec;
    if (!m_pHitec)
        AbortMessage(__FILE__, __LINE__, "MEMORY ALLOCATION ERROR");

    m_bDeviceIsPresent[DEV_MOUSE] = m_pMouse->Init();
    m_pMouse->Calibrate(500, 500);
    m_pMouse->SetAutoCentre(1, 0);

    m_bDeviceIsPresent[DEV_KEYBOARD] = m_pKeyboard->Init();
    m_pKeyboard->DefineAxis(kKeyQ, kKeyA, 0.0f, 1.0f, 1.0f); // the throttle: Q raises, A lowers

    m_bDeviceIsPresent[DEV_JOYSTICK] = m_pJoystick->Init();
    // Hitec::Init returns 1 even with nothing connected, so the transmitter starts as present and
    // a failure shows only when Update reads it while enabled.
    m_bDeviceIsPresent[DEV_HITEC] = m_pHitec->Init(2);

    AssociateAll();
    return 1;
}

// The keyboard and mouse are read whatever their flags say. Neither the constructor nor Init
// enables a device, so the joystick and transmitter stay unread until EnableDevice is called.
unsigned char InputBase::Update()
{
    AssertFile(m_pKeyboard, __FILE__, __LINE__);
    m_pKeyboard->Update();

    AssertFile(m_pMouse, __FILE__, __LINE__);
    m_pMouse->Update();

    AssertFile(m_pJoystick, __FILE__, __LINE__);
    // A joystick plugged in since the last look is tried again, as ReAcquireDevices does, with no
    // menu visit: a device unplugged in flight comes back when it is plugged back in.
    // A device that arrives but is not the chosen one (or does not answer) is not reported again.
    const unsigned nArrivals = plat::HasBackend() ? plat::Current().JoystickArrivals() : 0;
    if (nArrivals != m_nJoystickArrivals) {
        // Stored before the probe, so one arrival gets one try even when the probe fails.
        m_nJoystickArrivals = nArrivals;
        plat::JoystickReading probe;
        if (!m_bDeviceIsPresent[DEV_JOYSTICK] && plat::Current().ReadJoystick(probe))
            m_bDeviceIsPresent[DEV_JOYSTICK] = 1;
    }
    if (m_bDeviceIsPresent[DEV_JOYSTICK] && m_bDeviceIsEnabled[DEV_JOYSTICK]) {
        // The sound-card transmitter is never lost as a device: before its first frame there is
        // nothing to read and its values stay, and while its signal is lost they hold; the screen
        // says NO SIGNAL.
        const bool bPpm = m_pJoystick->Source() == plat::JoystickSource::PPM;
        // UpdateFiltered stands first so that it also runs for the sound-card source. On failure
        // the present flag is cleared before the message, so later passes skip the read and the
        // message is not repeated every frame.
        if (!m_pJoystick->UpdateFiltered() && !bPpm) {
            m_bDeviceIsPresent[DEV_JOYSTICK] = 0;
            AssertFile(g_pMain, __FILE__, __LINE__);
            g_pMain->MessageWaitKeyReturn("Joystick Not Detected");
        }
        if (bPpm && plat::PpmSignalLost())
            ShowNoSignal();
    }

    // A second joystick that does not answer (unplugged) stands centred, its buttons up, until it
    // answers again.
    if (m_bSecondJoystick && !m_pSecondJoystick->UpdateFiltered()) {
        Joystick &j = *m_pSecondJoystick;
        j.m_fAx = j.m_fAy = j.m_fBx = 0.0f;
        j.m_bA1 = j.m_bA2 = j.m_bB1 = j.m_bB2 = 0;
    }

    AssertFile(m_pHitec, __FILE__, __LINE__);
    if (m_bDeviceIsPresent[DEV_HITEC] && m_bDeviceIsEnabled[DEV_HITEC]) {
        int nResult = m_pHitec->Update();
        // Finding no data is normal between frames and keeps the device. Any other failure, even
        // one damaged frame, clears the present flag, and after Init only ReAcquireDevices sets it
        // again.
        if (nResult != Hitec::SUCCESS && nResult != Hitec::NO_DATA_AVAILABLE) {
            m_bDeviceIsPresent[DEV_HITEC] = 0;
            AssertFile(g_pMain, __FILE__, __LINE__);
            g_pMain->MessageWaitKeyReturn("RC Transmitter Not Detected");
        }
    }
    return 1;
}

void InputBase::ShowNoSignal()
{
    if (!Graph2D::ms_bInGraphicMode || !g_pMain || !g_pMain->m_pGraph2D)
        return;
    Graph2D &g = *g_pMain->m_pGraph2D;
    g.SetTextStyle(2, 0, 7);
    g.SetTextJustify(1, 1);
    g.SetColor(12);
    g.PrintStringAt(320, 40, "NO SIGNAL");
    g.SetDefaultFont();
}

void InputBase::EnableDevice(enDevice enDev)
{
    AssertFile(enDev >= 0 && enDev < MAX_DEVICE, __FILE__, __LINE__);
    m_bDeviceIsEnabled[enDev] = 1;
}

void InputBase::DisableDevice(enDevice enDev)
{
    AssertFile(enDev >= 0 && enDev < MAX_DEVICE, __FILE__, __LINE__);
    m_bDeviceIsEnabled[enDev] = 0;
}

void InputBase::ReAcquireDevices()
{
    m_bDeviceIsPresent[DEV_JOYSTICK] = 1;
    m_bDeviceIsPresent[DEV_HITEC] = 1;
    Update();
}

void InputBase::Close()
{
    AssertFile(m_pKeyboard, __FILE__, __LINE__);
    AssertFile(m_pMouse, __FILE__, __LINE__);
    AssertFile(m_pJoystick, __FILE__, __LINE__);
    AssertFile(m_pHitec, __FILE__, __LINE__);
    m_pKeyboard->Close();
    m_pMouse->Close();
    m_pJoystick->Close();
    m_pHitec->Close();
    delete m_pKeyboard;
    m_pKeyboard = nullptr;
    delete m_pMouse;
    m_pMouse = nullptr;
    delete m_pJoystick;
    m_pJoystick = nullptr;
    // Null when no second joystick was ever asked for, which delete accepts. The pointer and its
    // flag are reset together because Update follows the pointer whenever the flag is set.
    delete m_pSecondJoystick;
    m_pSecondJoystick = nullptr;
    m_bSecondJoystick = false;
    delete m_pHitec;
    m_pHitec = nullptr;
}

void InputBase::AssociateAxis(enIDAxis i, float *pfAxis)
{
    AssertFile(i >= 0 && i < MAX_AXIS, __FILE__, __LINE__);
    // Binding a slot twice fails here, which catches two values claiming one ID. To move a slot,
    // point it back at m_fZero first, as AssociateJoystick does.
    AssertFile(m_ppfAxis[i] == &m_fZero, __FILE__, __LINE__);
    m_ppfAxis[i] = pfAxis;
}

void InputBase::AssociateButton(enIDButton i, unsigned char *pbButton)
{
    AssertFile(i >= 0 && i < ID_BUTTON_FIRST_KEYBOARD, __FILE__, __LINE__);
    AssertFile(m_ppbButton[i] == &m_bZero, __FILE__, __LINE__);
    m_ppbButton[i] = pbButton;
}

float InputBase::GetAxisValue(enIDAxis i)
{
    AssertFile(i >= 0 && i < MAX_AXIS, __FILE__, __LINE__);
    return *m_ppfAxis[i];
}

unsigned char InputBase::GetButtonStatus(enIDButton i)
{
    AssertFile(i >= 0 && i < ID_BUTTON_FIRST_KEYBOARD, __FILE__, __LINE__);
    return *m_ppbButton[i];
}

void InputBase::AssociateAll()
{
    AssertFile(m_pKeyboard, __FILE__, __LINE__);
    AssertFile(m_pMouse, __FILE__, __LINE__);
    AssertFile(m_pJoystick, __FILE__, __LINE__);
    AssertFile(m_pHitec, __FILE__, __LINE__);

    AssociateAxis(ID_MOUSE_AXIS_X, &m_pMouse->m_fX);
    AssociateAxis(ID_MOUSE_AXIS_Y, &m_pMouse->m_fY);
    AssociateButton(ID_BUTTON_MOUSE_LEFT, &m_pMouse->m_bButton[0]);
    AssociateButton(ID_BUTTON_MOUSE_RIGHT, &m_pMouse->m_bButton[1]);
    AssociateButton(ID_BUTTON_MOUSE_CENTER, &m_pMouse->m_bButton[2]);

    AssociateJoystick(*m_pJoystick);

    // Relies on nine consecutive IDs, 7 to 15, ending just below the keyboard's 16. Hitec::Update
    // fills six channels, so the last three slots read 0.
    for (int i = 0; i < 9; ++i)
        AssociateAxis(static_cast<enIDAxis>(ID_HITEC_AXIS_CH1 + i), &m_pHitec->m_fChannel[i]);

    AssociateAxis(ID_KEYBOARD_AXIS_0, &m_pKeyboard->m_pAxis[0].m_fValue);
}

// The loops count on consecutive joystick IDs, 3 to 6 in both tables. Only the table entries
// change: code that copied a slot's pointer earlier goes on reading the former joystick until it
// fetches the pointer again.
void InputBase::AssociateJoystick(Joystick &joystick)
{
    // The slots are free first (a slot is bound once).
    for (int i = ID_JOYSTICK_AXIS_AX; i <= ID_JOYSTICK_AXIS_BY; ++i)
        m_ppfAxis[i] = &m_fZero;
    for (int i = ID_BUTTON_JOYSTICK_A1; i <= ID_BUTTON_JOYSTICK_B2; ++i)
        m_ppbButton[i] = &m_bZero;
    AssociateAxis(ID_JOYSTICK_AXIS_AX, &joystick.m_fAx);
    AssociateAxis(ID_JOYSTICK_AXIS_AY, &joystick.m_fAy);
    AssociateAxis(ID_JOYSTICK_AXIS_BX, &joystick.m_fBx);
    AssociateAxis(ID_JOYSTICK_AXIS_BY, &joystick.m_fBy);
    AssociateButton(ID_BUTTON_JOYSTICK_A1, &joystick.m_bA1);
    AssociateButton(ID_BUTTON_JOYSTICK_A2, &joystick.m_bA2);
    AssociateButton(ID_BUTTON_JOYSTICK_B1, &joystick.m_bB1);
    AssociateButton(ID_BUTTON_JOYSTICK_B2, &joystick.m_bB2);
}

bool InputBase::UseSecondJoystick(const std::string &strChoice)
{
    // The object is made once and reused by later calls, so pointers to its members stay valid
    // until Close.
    if (!m_pSecondJoystick)
        m_pSecondJoystick = new (std::nothrow) Joystick;
    if (!m_pSecondJoystick)
        AbortMessage(__FILE__, __LINE__, "MEMORY ALLOCATION ERROR");
    // Success only makes Update read the device; the joystick slots stay where they are until
    // AssociateJoystick is called with it.
    m_bSecondJoystick = m_pSecondJoystick->UseSecond(strChoice);
    if (!m_bSecondJoystick)
        plat::ChooseSecondJoystick("");
    return m_bSecondJoystick;
}

void InputBase::DropSecondJoystick()
{
    // With no second joystick in use the slots are left alone, so calling this without a matching
    // UseSecondJoystick does nothing.
    if (!m_bSecondJoystick)
        return;
    m_bSecondJoystick = false;
    plat::ChooseSecondJoystick("");
    AssociateJoystick(*m_pJoystick);
}

namespace {
// The values of the diagnostic's screen, in two columns; a pass about every 20 ms; on standard
// output, when that is no terminal, at most one block a second.
constexpr int kTestPassMs = 20;
constexpr uint64_t kPipeBlockMicros = 1000000;
constexpr int kTestLineStep = 14, kTestTop = 30, kTestButtonsX = 330;
} // namespace

void InputBase::TestAll()
{
    AssertFile(m_pKeyboard, __FILE__, __LINE__);
    plat::ConsoleClear();
    const bool bTerminal = plat::StdoutIsTerminal();
    bool bPrinted = false;
    uint64_t nLastPrinted = 0;
    plat::Screen &s = plat::GetScreen();
    char text[64];
    while (!m_pKeyboard->IsKeyDown(kKeyEscape)) {
        plat::PumpIdle(); // events keep arriving; Escape ends the screen
        Update();
        const uint64_t now = plat::MonotonicMicros();
        // bPrinted lets the first block out at once; later ones wait a second when the output is
        // no terminal. On a terminal each pass overwrites the same place.
        if (bTerminal || !bPrinted || now - nLastPrinted >= kPipeBlockMicros) {
            bPrinted = true;
            nLastPrinted = now;
            plat::ConsoleGotoXY(1, 1);
            for (int i = 0; i < MAX_AXIS; ++i)
                std::printf("Axis[%i]=%3.3f \n", i, *m_ppfAxis[i]);
            for (int i = 0; i < ID_BUTTON_FIRST_KEYBOARD; ++i)
                std::printf("Button[%i]=%i \n", i, *m_ppbButton[i]);
            std::fflush(stdout);
        }
        // The same values in the window.
        s.ClearDevice();
        s.SetTextStyle(2, 0, 5);
        s.SetTextJustify(0, 2);
        s.SetColor(11);
        s.OutTextXY(0, 0, "Input devices: every axis and button (Escape ends)");
        s.SetColor(15);
        for (int i = 0; i < MAX_AXIS; ++i) {
            std::snprintf(text, sizeof text, "Axis[%i]=%3.3f", i, *m_ppfAxis[i]);
            // Row i sits at 30 + 14 * i, so the last of the 17 axes is drawn at 254.
            s.OutTextXY(0, kTestTop + kTestLineStep * i, text);
        }
        for (int i = 0; i < ID_BUTTON_FIRST_KEYBOARD; ++i) {
            std::snprintf(text, sizeof text, "Button[%i]=%i", i, *m_ppbButton[i]);
            s.OutTextXY(kTestButtonsX, kTestTop + kTestLineStep * i, text);
        }
        // The page is flipped only when the application object and its graphics exist; the console
        // output does not depend on them.
        if (g_pMain && g_pMain->m_pGraph2D)
            g_pMain->m_pGraph2D->MakeBackBufferVissible();
        plat::Delay(kTestPassMs);
        RealTimeSync::Update();
    }
}
