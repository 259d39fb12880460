#include "platform/web/WebBackend.h"

#include "platform/LocalTime.h"
#include "platform/web/WebKeyTable.h"
#include "record/EventLog.h"
#include "record/EventQueue.h"
#include "screen/Screen.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

// The page's side, in page/volantor-page.js (Module.page).
EM_JS(void, web_open_canvas, (), { Module.page.openCanvas(); });
EM_JS(void, web_close_canvas, (), { Module.page.closeCanvas(); });
// The canvas's size in device pixels, at most the maxima; 0 x 0 while it is not shown.
EM_JS(void, web_canvas_size, (int *size, int maxW, int maxH), {
    const s = Module.page.canvasSize(maxW, maxH);
    HEAP32[size >> 2] = s[0];
    HEAP32[(size >> 2) + 1] = s[1];
});
EM_JS(void, web_put_pixels, (const uint32_t *pixels, int w, int h), {
    Module.page.putPixels(HEAPU8.subarray(pixels, pixels + w * h * 4), w, h);
});
// The browser's turn: until the animation frame nearest to the deadline (performance.now()
// milliseconds), or, unpaced, until the browser has run its pending tasks.
EM_JS(void, web_wait_frame, (double deadlineMs), {
    Asyncify.handleSleep(function(wakeUp) { Module.page.waitFrame(deadlineMs, wakeUp); });
});
// The oldest page event not yet taken: its kind (0: none left) and fields; a key's code in text.
EM_JS(int, web_take_event, (int *fields, char *text, int textSize), {
    const e = Module.page.takeEvent();
    if (!e)
        return 0;
    HEAP32[fields >> 2] = e.a | 0;
    HEAP32[(fields >> 2) + 1] = e.b | 0;
    stringToUTF8(e.code || "", text, textSize);
    return e.kind;
});
EM_JS(void, web_set_capture, (int capture), { Module.page.setCapture(capture != 0); });
EM_JS(void, web_sound, (int hz), { Module.page.sound(hz); });
EM_JS(int, web_unpaced, (), { return Module.page.unpaced ? 1 : 0; });

// The kinds of page events (volantor-page.js sends the same numbers).
enum PageEvent { PAGE_NONE, PAGE_KEY, PAGE_MOUSE_MOTION, PAGE_MOUSE_BUTTON, PAGE_FOCUS, PAGE_QUIT };

} // namespace

WebBackend::WebBackend(const Options &options)
    : m_fStartMs(emscripten_get_now()), m_nStartOfDay(LocalTimeOfDayHundredths()), m_bUnpaced(web_unpaced() != 0),
      m_gamepads(options.joystick)
{
}

bool WebBackend::OpenGraphics(std::string &)
{
    if (m_bOpen)
        return true;
    web_open_canvas();
    m_bOpen = true;
    m_bFresh = true;
    m_pacer.Restart();
    return true;
}

void WebBackend::CloseGraphics()
{
    if (!m_bOpen)
        return;
    web_set_capture(0);
    web_close_canvas();
    m_bOpen = false;
}

// One pass from the page's colour indices into the canvas's pixels (the window path's scaler),
// then onto the canvas; a page the canvas already shows is not put again.
void WebBackend::Present(int page)
{
    if (!m_bOpen)
        return;
    int size[2] = {0, 0};
    web_canvas_size(size, kMaxCanvasWidth, kMaxCanvasHeight);
    if (size[0] <= 0 || size[1] <= 0)
        return;
    if (m_scaler.SetSize(size[0], size[1]) || m_pixels.empty()) {
        m_nCanvasW = size[0];
        m_nCanvasH = size[1];
        m_pixels.assign(static_cast<size_t>(m_nCanvasW) * m_nCanvasH, 0);
        // The canvas takes bytes R, G, B, A: a little-endian word 0xAABBGGRR.
        uint32_t colours[16];
        for (int i = 0; i < 16; ++i)
            colours[i] = 0xFF000000u | ((kPalette[i] & 0xFF) << 16) | (kPalette[i] & 0xFF00) |
                         ((kPalette[i] >> 16) & 0xFF);
        m_scaler.SetPalette(colours, 0xFF000000u);
        m_bFresh = true;
    }
    const uint8_t *shown = GetScreen().Page(page);
    const size_t bytes = static_cast<size_t>(kScreenWidth) * kScreenHeight;
    if (!m_bFresh && std::memcmp(shown, m_shown.data(), bytes) == 0)
        return;
    m_scaler.Scale(shown, m_pixels.data(), m_nCanvasW, m_bFresh, m_bFresh ? nullptr : m_shown.data());
    m_shown.assign(shown, shown + bytes);
    m_bFresh = false;
    web_put_pixels(m_pixels.data(), m_nCanvasW, m_nCanvasH);
    if (EventLogging())
        LogEvent("present %llu", static_cast<unsigned long long>(MonotonicMicros()));
}

// The 60 Hz tick, waited for in the browser's animation frames.
void WebBackend::WaitRetrace()
{
    const uint64_t nWait = m_bUnpaced ? 0 : m_pacer.Wait(MonotonicMicros());
    web_wait_frame(m_fStartMs + (MonotonicMicros() + nWait) / 1000.0);
    Pump();
}

// The frame boundary: the page presented as soon as it is drawn, the browser's turn until the
// next 60 Hz tick, then the events pumped once.
void WebBackend::ShowPage(int page, bool)
{
    Present(page);
    WaitRetrace();
}

void WebBackend::PrimeEvents()
{
    EventQueue &events = Events();
    if (events.Primed())
        return;
    m_gamepads.PushChanges(events);
    events.Prime(MonotonicMicros());
}

void WebBackend::TakePageEvents()
{
    EventQueue &events = Events();
    int fields[2];
    char code[32];
    for (;;) {
        const int kind = web_take_event(fields, code, sizeof code);
        if (kind == PAGE_NONE)
            break;
        ScriptEvent in;
        switch (kind) {
        case PAGE_KEY:
            // Auto-repeat presses come as further make codes, as a keyboard's typematic repeat.
            in.a = KeyIndexOfWebCode(code);
            if (in.a == 0)
                continue;
            in.kind = fields[0] ? ScriptEvent::KEY_DOWN : ScriptEvent::KEY_UP;
            break;
        case PAGE_MOUSE_MOTION:
            in.kind = ScriptEvent::MOUSE_COUNTS; // sensor counts, divided into mickeys by the queue
            in.a = fields[0];
            in.b = fields[1];
            break;
        case PAGE_MOUSE_BUTTON:
            if (fields[0] < 0 || fields[0] > 2)
                continue;
            in.kind = ScriptEvent::MOUSE_BUTTON;
            in.a = fields[0]; // 0 left, 1 middle, 2 right, as the page's buttons are numbered
            in.down = fields[1] != 0;
            break;
        case PAGE_FOCUS:
            in.kind = ScriptEvent::FOCUS;
            in.down = fields[0] != 0;
            break;
        case PAGE_QUIT:
            in.kind = ScriptEvent::QUIT;
            break;
        default:
            continue;
        }
        events.Push(in);
    }
}

void WebBackend::Pump()
{
    PrimeEvents();
    TakePageEvents();
    EventQueue &events = Events();
    m_gamepads.PushChanges(events);
    events.Pump(MonotonicMicros());
}

// The browser's turn at the next animation frame, so that a loop waiting for a key lets the page
// take it.
void WebBackend::PumpIdle()
{
    Pump();
    web_wait_frame(0.0);
}

uint64_t WebBackend::MonotonicMicros()
{
    const double ms = emscripten_get_now() - m_fStartMs;
    return ms > 0.0 ? static_cast<uint64_t>(ms * 1000.0) : 0;
}

long WebBackend::StartTimeOfDayHundredths() { return m_nStartOfDay; }

void WebBackend::ReadMouse(MouseReading &reading) { Events().ReadMouse(reading); }

// The pointer is locked to the canvas while a flight runs (the page asks for a click where the
// browser wants one first) and released in the menus; a replay's flight is the journal's, not the
// viewer's mouse.
void WebBackend::SetMouseCapture(bool bCapture)
{
    Events().SetFlightRuns(bCapture);
    web_set_capture(bCapture && !Events().Replaying() ? 1 : 0);
}

// The joystick flown comes from the event queue: the gamepad as its events left it (a replay's as
// the journal left it).
const SimulatedJoystick &WebBackend::Flown()
{
    PrimeEvents();
    return Events().Devices().Flown();
}

bool WebBackend::ReadJoystick(JoystickReading &reading) { return Flown().ReadPort(reading); }

std::vector<JoystickDevice> WebBackend::JoystickDevices()
{
    PrimeEvents();
    if (Events().Devices().joystick.Connected() || Events().Replaying()) {
        const SimulatedJoystick &joystick = Flown();
        return joystick.Connected() ? std::vector<JoystickDevice>{joystick.Device()} : std::vector<JoystickDevice>{};
    }
    return m_gamepads.Devices();
}

bool WebBackend::ReadRawJoystick(JoystickDevice &device, RawJoystickReading &raw)
{
    const SimulatedJoystick &joystick = Flown();
    device = joystick.Device();
    if (!joystick.Connected())
        return false;
    joystick.Read(raw);
    return true;
}

// The second joystick as the event queue holds it (a journal's; the page reads one gamepad).
bool WebBackend::ReadSecondJoystick(JoystickDevice &device, JoystickReading &reading)
{
    PrimeEvents();
    const SimulatedJoystick &joystick = Events().Devices().SecondFlown();
    device = joystick.Device();
    return joystick.ReadPort(reading);
}

unsigned WebBackend::JoystickArrivals()
{
    PrimeEvents();
    const InputDevices &devices = Events().Devices();
    return devices.device.Arrivals() + devices.joystick.Arrivals();
}

void WebBackend::Sound(int hz) { web_sound(hz > 0 ? hz : 0); }

void WebBackend::NoSound() { web_sound(0); }

} // namespace plat
