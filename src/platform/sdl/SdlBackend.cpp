#include "platform/DeviceReadings.h"
#include "record/EventLog.h"
#include "platform/LocalTime.h"
#include "platform/Options.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlAudioCapture.h"
#include "platform/sdl/X11WindowWatch.h"

#include "record/EventQueue.h"
#include "screen/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace plat {

namespace {

constexpr uint64_t kPacePeriodMicros = FramePacer::PERIOD_MICROS; // presenting without vsync: 60 Hz
constexpr int kCheckFrames = 30;                         // presents over which vsync is verified

// SDL scancodes (the USB usage numbers of the keys) 0-231 to key-state indices.
struct KeyTable {
    unsigned char index[256] = {};
    KeyTable()
    {
        // Letters: SDL 4 (A) to 29 (Z).
        const unsigned char letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                           0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                           0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
        for (int i = 0; i < 26; ++i)
            index[SDL_SCANCODE_A + i] = letters[i];
        // Digits 1-9, 0: SDL 30-39, set 1 0x02-0x0B.
        for (int i = 0; i < 10; ++i)
            index[SDL_SCANCODE_1 + i] = static_cast<unsigned char>(0x02 + i);
        // F1-F10 follow each other in both.
        for (int i = 0; i < 10; ++i)
            index[SDL_SCANCODE_F1 + i] = static_cast<unsigned char>(0x3B + i);
        const struct {
            SDL_Scancode sdl;
            unsigned char code;
        } others[] = {
            {SDL_SCANCODE_RETURN, 0x1C},       {SDL_SCANCODE_ESCAPE, 0x01},
            {SDL_SCANCODE_BACKSPACE, 0x0E},    {SDL_SCANCODE_TAB, 0x0F},
            {SDL_SCANCODE_SPACE, 0x39},        {SDL_SCANCODE_MINUS, 0x0C},
            {SDL_SCANCODE_EQUALS, 0x0D},       {SDL_SCANCODE_LEFTBRACKET, 0x1A},
            {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_BACKSLASH, 0x2B},
            {SDL_SCANCODE_NONUSHASH, 0x2B},    {SDL_SCANCODE_SEMICOLON, 0x27},
            {SDL_SCANCODE_APOSTROPHE, 0x28},   {SDL_SCANCODE_GRAVE, 0x29},
            {SDL_SCANCODE_COMMA, 0x33},        {SDL_SCANCODE_PERIOD, 0x34},
            {SDL_SCANCODE_SLASH, 0x35},        {SDL_SCANCODE_CAPSLOCK, 0x3A},
            {SDL_SCANCODE_F11, 0x57},          {SDL_SCANCODE_F12, 0x58},
            {SDL_SCANCODE_PRINTSCREEN, 0xB7},  {SDL_SCANCODE_SYSREQ, 0x54},
            {SDL_SCANCODE_SCROLLLOCK, 0x46},   {SDL_SCANCODE_INSERT, 0xD2},
            {SDL_SCANCODE_HOME, 0xC7},         {SDL_SCANCODE_PAGEUP, 0xC9},
            {SDL_SCANCODE_DELETE, 0xD3},       {SDL_SCANCODE_END, 0xCF},
            {SDL_SCANCODE_PAGEDOWN, 0xD1},     {SDL_SCANCODE_RIGHT, 0xCD},
            {SDL_SCANCODE_LEFT, 0xCB},         {SDL_SCANCODE_DOWN, 0xD0},
            {SDL_SCANCODE_UP, 0xC8},           {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
            {SDL_SCANCODE_KP_DIVIDE, 0xB5},    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
            {SDL_SCANCODE_KP_MINUS, 0x4A},     {SDL_SCANCODE_KP_PLUS, 0x4E},
            {SDL_SCANCODE_KP_ENTER, 0x9C},     {SDL_SCANCODE_KP_1, 0x4F},
            {SDL_SCANCODE_KP_2, 0x50},         {SDL_SCANCODE_KP_3, 0x51},
            {SDL_SCANCODE_KP_4, 0x4B},         {SDL_SCANCODE_KP_5, 0x4C},
            {SDL_SCANCODE_KP_6, 0x4D},         {SDL_SCANCODE_KP_7, 0x47},
            {SDL_SCANCODE_KP_8, 0x48},         {SDL_SCANCODE_KP_9, 0x49},
            {SDL_SCANCODE_KP_0, 0x52},         {SDL_SCANCODE_KP_PERIOD, 0x53},
            {SDL_SCANCODE_NONUSBACKSLASH, 0x56}, {SDL_SCANCODE_LCTRL, 0x1D},
            {SDL_SCANCODE_LSHIFT, 0x2A},       {SDL_SCANCODE_LALT, 0x38},
            {SDL_SCANCODE_RCTRL, 0x9D},        {SDL_SCANCODE_RSHIFT, 0x36},
            {SDL_SCANCODE_RALT, 0xB8},
        };
        for (const auto &o : others)
            index[o.sdl] = o.code;
        // SDL_SCANCODE_PAUSE, the Windows/menu keys and every other key stay 0: nothing is sent.
    }
};
const KeyTable g_keyTable;

void AudioCallback(void *userdata, Uint8 *stream, int len)
{
    auto *tone = static_cast<SdlBackend::Tone *>(userdata);
    auto *out = reinterpret_cast<Sint16 *>(stream);
    const int samples = len / static_cast<int>(sizeof(Sint16));
    const int hz = tone->hz.load(std::memory_order_relaxed);
    if (hz <= 0) {
        std::fill(out, out + samples, Sint16(0));
        tone->phase = 0.0;
        return;
    }
    const double step = static_cast<double>(hz) / tone->rate;
    for (int i = 0; i < samples; ++i) {
        out[i] = tone->phase < 0.5 ? Sint16(3000) : Sint16(-3000);
        tone->phase += step;
        tone->phase -= std::floor(tone->phase);
    }
}

} // namespace

int SdlBackend::KeyIndex(int sdlScancode)
{
    if (sdlScancode < 0 || sdlScancode >= 256)
        return 0;
    return g_keyTable.index[sdlScancode];
}

SdlBackend::SdlBackend(const Options &options)
    : m_bFullscreen(options.fullscreen), m_start(std::chrono::steady_clock::now()), m_argb(kScreenWidth * kScreenHeight),
      m_bVirtualJoystick(options.virtualJoystick),
      m_joysticks(std::make_unique<SdlJoysticks>(options.joystick)),
      m_secondJoystick(std::make_unique<SdlJoysticks>(std::string(), 1))
{
    m_nStartOfDay = LocalTimeOfDayHundredths();

    if (!options.script.empty())
        m_script = ScriptPlayer(Script::Load(options.script));

    // Relative motion in the sensor's counts, whatever the window's scale.
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK) != 0)
        SDL_Init(SDL_INIT_EVENTS);
}

SdlBackend::~SdlBackend()
{
    CloseGraphics();
    if (m_nAudioDevice != 0)
        SDL_CloseAudioDevice(m_nAudioDevice);
    m_secondJoystick.reset();
    m_joysticks.reset();
    SDL_Quit();
}

bool SdlBackend::StartVideo(std::string &why)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("no display was found (") + SDL_GetError() + "); --headless runs without one";
        return false;
    }
    // SDL falls back to its invisible drivers when there is no display.
    const char *driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        why = "no display was found; --headless runs without one";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

bool SdlBackend::HasDisplay()
{
    std::string why;
    if (!StartVideo(why))
        return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

bool SdlBackend::OpenGraphics(std::string &why)
{
    if (m_pWindow)
        return true;
    if (!StartVideo(why))
        return false;

    // The largest of 2x, 1.5x and 1x of 640 x 480 that fits the display.
    int w = 640, h = 480;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        for (int scale2 : {4, 3}) {
            if (usable.w >= 320 * scale2 && usable.h >= 240 * scale2 + 40) {
                w = 320 * scale2;
                h = 240 * scale2;
                break;
            }
        }
    }
    // Hidden until its renderer exists: making an OpenGL renderer may recreate the window, and a
    // window shown before that would vanish under whoever found it.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    m_nWindowedX = m_nWindowedY = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    m_nWindowedW = w;
    m_nWindowedH = h;
    SDL_Rect place{m_nWindowedX, m_nWindowedY, w, h}, display;
    if (m_bFullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (SDL_GetDisplayBounds(0, &display) == 0)
            place = display; // covering the display even where no window manager makes it so
    }
    m_pWindow = SDL_CreateWindow("Volantor", place.x, place.y, place.w, place.h, flags);
    if (!m_pWindow) {
        why = std::string("the window cannot be opened (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_SetWindowMinimumSize(m_pWindow, 320, 240);
    m_bSurface = !UseGpu();
    if (m_bSurface)
        return OpenSurface();
    m_pRenderer = SDL_CreateRenderer(m_pWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_pRenderer)
        m_pRenderer = SDL_CreateRenderer(m_pWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!m_pRenderer) {
        why = std::string("no renderer for the window (") + SDL_GetError() + ")";
        CloseGraphics();
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_pRenderer, &info) == 0) {
        m_bVsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        m_bTargets = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    }
    // Pages flip at 60 Hz: on a display of another rate the platform clock paces them instead.
    SDL_DisplayMode mode;
    const int nRefresh = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(m_pWindow), &mode) == 0 ? mode.refresh_rate : 0;
    if (m_bVsync && !FramePacer::VsyncFlipsAt60(m_bVsync, nRefresh)) {
        SDL_RenderSetVSync(m_pRenderer, 0);
        m_bVsync = false;
    }
    // The 640 x 350 page fills a 4:3 area, letter-boxed in the window.
    SDL_RenderSetLogicalSize(m_pRenderer, 640, 480);
    m_pPage = SDL_CreateTexture(m_pRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                kScreenHeight);
    if (!m_pPage) {
        why = std::string("no texture for the window (") + SDL_GetError() + ")";
        CloseGraphics();
        return false;
    }
    SDL_ShowWindow(m_pWindow);
    X11WindowWatch::Watch(m_pWindow);
    SDL_StopTextInput();
    m_bFocus = (SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_INPUT_FOCUS) != 0;
    m_nCheckCount = 0;
    m_pacer.Restart();
    return true;
}

bool SdlBackend::UseGpu()
{
    if (const char *force = std::getenv("VOLANTOR_PRESENT")) {
        if (std::strcmp(force, "surface") == 0)
            return false;
        if (std::strcmp(force, "renderer") == 0)
            return true;
    }
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0)
            return true;
    return false;
}

// Without a GPU the page goes straight into the window's pixels (PresentSurface): no renderer.
bool SdlBackend::OpenSurface()
{
    // The window surface must not be an OpenGL framebuffer, which would load a software GL driver
    // (and its threads) on a machine without a GPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m_bVsync = false;
    m_pScaledSurface = nullptr;
    SDL_ShowWindow(m_pWindow);
    X11WindowWatch::Watch(m_pWindow);
    SDL_StopTextInput();
    m_bFocus = (SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_INPUT_FOCUS) != 0;
    m_pacer.Restart();
    return true;
}

void SdlBackend::CloseGraphics()
{
    if (!m_pWindow)
        return;
    SDL_SetRelativeMouseMode(SDL_FALSE);
    if (m_pUpscaled)
        SDL_DestroyTexture(m_pUpscaled);
    if (m_pPage)
        SDL_DestroyTexture(m_pPage);
    if (m_pRenderer)
        SDL_DestroyRenderer(m_pRenderer);
    SDL_DestroyWindow(m_pWindow);
    X11WindowWatch::Settle();
    m_pUpscaled = m_pPage = nullptr;
    m_pScaledSurface = nullptr;
    m_uploaded.clear();
    m_pRenderer = nullptr;
    m_pWindow = nullptr;
    m_nUpscaledW = m_nUpscaledH = 0;
    m_bFocus = false;
    X11WindowWatch::Stop();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Nearest-neighbour scaling from 350 lines to a window's height repeats some lines once more than
// others, so equal 1-pixel lines come out 2 and 3 pixels thick; plain linear scaling keeps them even
// but blurs every edge over several pixels. The page is therefore first enlarged by whole
// multiples with nearest neighbour (every pixel the same size, edges sharp) to at least the size of
// the 4:3 area on screen, and that image is scaled down to the area linearly: lines stay even and
// only their outermost pixel row is blended.
void SdlBackend::PrepareUpscale()
{
    if (!m_bTargets)
        return;
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(m_pRenderer, &ow, &oh) != 0 || ow <= 0 || oh <= 0)
        return;
    int aw = ow, ah = ow * 3 / 4;
    if (ah > oh) {
        ah = oh;
        aw = oh * 4 / 3;
    }
    int kx = std::clamp((aw + kScreenWidth - 1) / kScreenWidth, 1, 8);
    int ky = std::clamp((ah + kScreenHeight - 1) / kScreenHeight, 1, 8);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_pRenderer, &info) == 0 && info.max_texture_width > 0) {
        kx = std::min(kx, std::max(1, info.max_texture_width / kScreenWidth));
        ky = std::min(ky, std::max(1, info.max_texture_height / kScreenHeight));
    }
    const int tw = kx * kScreenWidth, th = ky * kScreenHeight;
    if (m_pUpscaled && tw == m_nUpscaledW && th == m_nUpscaledH)
        return;
    if (m_pUpscaled)
        SDL_DestroyTexture(m_pUpscaled);
    m_pUpscaled = SDL_CreateTexture(m_pRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
    m_nUpscaledW = tw;
    m_nUpscaledH = th;
    if (m_pUpscaled) {
        SDL_SetTextureScaleMode(m_pUpscaled, SDL_ScaleModeLinear);
        SDL_SetTextureScaleMode(m_pPage, SDL_ScaleModeNearest);
    } else {
        m_bTargets = false;
    }
}

void SdlBackend::Present(int page)
{
    if (m_bSurface && m_pWindow) {
        PresentSurface(page);
        m_nLastPresentMicros = MonotonicMicros();
        if (EventLogging())
            LogEvent("present %llu", static_cast<unsigned long long>(m_nLastPresentMicros));
        return;
    }
    if (!m_pRenderer)
        return;
    UploadChangedRows(page);
    PrepareUpscale();
    const SDL_Rect area{0, 0, 640, 480};
    SDL_SetRenderDrawColor(m_pRenderer, 0, 0, 0, 255);
    SDL_RenderClear(m_pRenderer);
    if (m_pUpscaled && SDL_SetRenderTarget(m_pRenderer, m_pUpscaled) == 0) {
        SDL_RenderCopy(m_pRenderer, m_pPage, nullptr, nullptr);
        SDL_SetRenderTarget(m_pRenderer, nullptr);
        SDL_RenderCopy(m_pRenderer, m_pUpscaled, nullptr, &area);
    } else {
        SDL_SetTextureScaleMode(m_pPage, SDL_ScaleModeLinear);
        SDL_RenderCopy(m_pRenderer, m_pPage, nullptr, &area);
    }
    SDL_RenderPresent(m_pRenderer);
    m_nLastPresentMicros = MonotonicMicros();
    if (EventLogging())
        LogEvent("present %llu", static_cast<unsigned long long>(m_nLastPresentMicros));

    // A renderer may claim vsync and still return at once (some virtual machines): when presents
    // come at more than twice the display rate, pace them instead.
    if (m_bVsync) {
        const uint64_t now = MonotonicMicros();
        if (m_nCheckCount == 0)
            m_nCheckStart = now;
        if (++m_nCheckCount > kCheckFrames) {
            if (now - m_nCheckStart < kCheckFrames * kPacePeriodMicros / 2)
                m_bVsync = false;
            m_nCheckCount = 0;
        }
    }
}

// The renderer presents whole frames; the page's texture gets only the rows that changed since
// the last upload.
void SdlBackend::UploadChangedRows(int page)
{
    const Screen &screen = GetScreen();
    const uint8_t *rows = screen.Page(page);
    const bool whole = m_uploaded.empty();
    for (int y = 0; y < kScreenHeight;) {
        if (!whole && std::memcmp(rows + y * kScreenWidth, m_uploaded.data() + y * kScreenWidth, kScreenWidth) == 0) {
            ++y;
            continue;
        }
        int end = y + 1;
        while (end < kScreenHeight &&
               (whole || std::memcmp(rows + end * kScreenWidth, m_uploaded.data() + end * kScreenWidth, kScreenWidth) != 0))
            ++end;
        uint32_t *argb = m_argb.data() + y * kScreenWidth;
        for (int i = y * kScreenWidth; i < end * kScreenWidth; ++i)
            *argb++ = kPalette[rows[i] & 15];
        const SDL_Rect rect{0, y, kScreenWidth, end - y};
        SDL_UpdateTexture(m_pPage, &rect, m_argb.data() + y * kScreenWidth, kScreenWidth * 4);
        y = end;
    }
    m_uploaded.assign(rows, rows + kScreenWidth * kScreenHeight);
}

// Without a GPU: one pass from the page's colour indices into the window's pixels, no texture,
// no renderer. A surface of another depth than 32 bits gets the pixels through a 32-bit copy.
void SdlBackend::PresentSurface(int page)
{
    SDL_Surface *surface = SDL_GetWindowSurface(m_pWindow);
    if (!surface)
        return;
    const bool direct = surface->format->BytesPerPixel == 4;
    SDL_Surface *target = surface;
    if (!direct) {
        target = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!target)
            return;
    }
    bool fresh = m_scaler.SetSize(target->w, target->h);
    if (target->format->format != m_nSurfaceFormat || fresh) {
        uint32_t colours[16];
        for (int i = 0; i < 16; ++i)
            colours[i] = SDL_MapRGB(target->format, (kPalette[i] >> 16) & 0xFF, (kPalette[i] >> 8) & 0xFF,
                                    kPalette[i] & 0xFF);
        m_scaler.SetPalette(colours, SDL_MapRGB(target->format, 0, 0, 0));
        m_nSurfaceFormat = target->format->format;
        fresh = true;
    }
    // A new window surface (after a resize or a change to full screen) needs its black bars.
    fresh = fresh || !direct || surface != m_pScaledSurface;
    m_pScaledSurface = surface;
    // The window keeps its pixels from one present to the next: only the rows of the page that
    // changed since the last one are written again, and only those window rows are handed to the
    // display; a page that did not change is not sent at all.
    const uint8_t *shown = GetScreen().Page(page);
    if (SDL_MUSTLOCK(target))
        SDL_LockSurface(target);
    m_scaler.Scale(shown, static_cast<uint32_t *>(target->pixels), target->pitch / 4, fresh,
                   fresh ? nullptr : m_shown.data(), &m_changed);
    if (SDL_MUSTLOCK(target))
        SDL_UnlockSurface(target);
    if (fresh)
        m_shown.assign(shown, shown + kScreenWidth * kScreenHeight);
    if (!direct) {
        SDL_BlitSurface(target, nullptr, surface, nullptr);
        SDL_FreeSurface(target);
    }
    if (fresh) {
        SDL_UpdateWindowSurface(m_pWindow);
        return;
    }
    m_rects.clear();
    for (const PageScaler::Rect &r : m_changed)
        m_rects.push_back({r.x, r.y, r.w, r.h});
    if (!m_rects.empty())
        SDL_UpdateWindowSurfaceRects(m_pWindow, m_rects.data(), static_cast<int>(m_rects.size()));
}

// Sleeps until the next 60 Hz tick.
void SdlBackend::Pace()
{
    const uint64_t nWait = m_pacer.Wait(MonotonicMicros());
    if (nWait > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(nWait));
}

void SdlBackend::WaitRetrace()
{
    // With vsync, presenting has waited for the display; otherwise the 60 Hz tick is waited for.
    if (!m_bVsync && m_pWindow)
        Pace();
    Pump();
}

// The frame boundary. The page is presented as soon as it is drawn (with vsync, presenting waits
// for the display), then the 60 Hz tick is slept to, then the events are pumped once: what the
// pump takes is simulated, drawn and presented right after it, within the next frame's work.
void SdlBackend::ShowPage(int page, bool)
{
    Present(page);
    WaitRetrace();
}

void SdlBackend::PrimeEvents()
{
    EventQueue &events = Events();
    if (events.Primed())
        return;
    if (!m_bVirtualJoystick) {
        m_joysticks->PushChanges(events);
        m_secondJoystick->PushChanges(events);
    }
    events.Prime(MonotonicMicros());
}

void SdlBackend::Pump()
{
    PrimeEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleEvent(e);
    EventQueue &events = Events();
    if (X11WindowWatch::TakeGone()) { // destroyed under the program: as if closed
        ScriptEvent quit;
        quit.kind = ScriptEvent::QUIT;
        events.Push(quit);
    }
    const uint64_t now = MonotonicMicros();
    if (!m_script.Finished())
        m_script.PushDue(now, events);
    if (!m_bVirtualJoystick) {
        m_joysticks->PushChanges(events);
        m_secondJoystick->PushChanges(events);
    }
    events.Pump(now);
    if (m_bVirtualJoystick)
        m_joysticks->Mirror(events.Devices().joystick);
}

void SdlBackend::PumpIdle()
{
    Pump();
    SDL_Delay(1);
}

// Every input goes into the event queue, which applies it at the end of the pump.
void SdlBackend::HandleEvent(const SDL_Event &e)
{
    ScriptEvent in;
    EventQueue &events = Events();
    switch (e.type) {
    case SDL_QUIT:
        in.kind = ScriptEvent::QUIT;
        events.Push(in);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            in.kind = ScriptEvent::QUIT;
            events.Push(in);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
            m_pScaledSurface = nullptr; // the next present draws the whole window
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_bFocus = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            ApplyCapture();
            in.kind = ScriptEvent::FOCUS;
            in.down = m_bFocus;
            events.Push(in);
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        if (down && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat)
            ToggleFullscreen();
        // Auto-repeat presses come as further make codes, as a keyboard's typematic repeat.
        if (int index = KeyIndex(e.key.keysym.scancode)) {
            in.kind = down ? ScriptEvent::KEY_DOWN : ScriptEvent::KEY_UP;
            in.a = index;
            events.Push(in);
        }
        break;
    }
    case SDL_MOUSEMOTION:
        in.kind = ScriptEvent::MOUSE_COUNTS; // sensor counts, divided into mickeys by the queue
        in.a = e.motion.xrel;
        in.b = e.motion.yrel;
        events.Push(in);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        in.kind = ScriptEvent::MOUSE_BUTTON;
        in.down = e.type == SDL_MOUSEBUTTONDOWN;
        if (e.button.button == SDL_BUTTON_LEFT)
            in.a = 0;
        else if (e.button.button == SDL_BUTTON_MIDDLE)
            in.a = 1;
        else if (e.button.button == SDL_BUTTON_RIGHT)
            in.a = 2;
        else
            break;
        events.Push(in);
        break;
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
        m_joysticks->HandleEvent(e);
        m_secondJoystick->HandleEvent(e);
        break;
    case SDL_RENDER_DEVICE_RESET:
        m_uploaded.clear(); // the page's texture is lost too: upload it whole
        [[fallthrough]];
    case SDL_RENDER_TARGETS_RESET:
        if (m_pUpscaled)
            SDL_DestroyTexture(m_pUpscaled);
        m_pUpscaled = nullptr;
        m_nUpscaledW = m_nUpscaledH = 0;
        break;
    default:
        break;
    }
}

void SdlBackend::ToggleFullscreen() { SetFullscreen(!m_bFullscreen); }

void SdlBackend::SetFullscreen(bool bFullscreen)
{
    if (!m_pWindow)
        return;
    m_bFullscreen = bFullscreen;
    if (bFullscreen) {
        SDL_GetWindowPosition(m_pWindow, &m_nWindowedX, &m_nWindowedY);
        SDL_GetWindowSize(m_pWindow, &m_nWindowedW, &m_nWindowedH);
        SDL_Rect display;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(m_pWindow), &display) == 0) {
            SDL_SetWindowPosition(m_pWindow, display.x, display.y);
            SDL_SetWindowSize(m_pWindow, display.w, display.h);
        }
        SDL_SetWindowFullscreen(m_pWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(m_pWindow, 0);
        SDL_SetWindowSize(m_pWindow, m_nWindowedW, m_nWindowedH);
        SDL_SetWindowPosition(m_pWindow, m_nWindowedX, m_nWindowedY);
    }
    m_pScaledSurface = nullptr; // the next present draws the whole window
}

void SdlBackend::ApplyCapture()
{
    if (!m_pWindow)
        return;
    SDL_SetRelativeMouseMode(m_bWantCapture && m_bFocus ? SDL_TRUE : SDL_FALSE);
}

void SdlBackend::SetMouseCapture(bool bCapture)
{
    m_bWantCapture = bCapture;
    Events().SetFlightRuns(bCapture);
    ApplyCapture();
}

void SdlBackend::ReadMouse(MouseReading &reading) { Events().ReadMouse(reading); }

// The joystick flown comes from the event queue: the script's, or the window's real one as its
// events left it (a replay's as the journal left it).
// With --virtual-joystick the script's joystick is read back through SDL's virtual device, whose
// state is the script's (journaled as the script's events).
const SimulatedJoystick &SdlBackend::Flown()
{
    PrimeEvents();
    return Events().Devices().Flown();
}

bool SdlBackend::ReadJoystick(JoystickReading &reading)
{
    if (m_bVirtualJoystick && !Events().Replaying())
        return m_joysticks->Read(reading);
    return Flown().ReadPort(reading);
}

std::vector<JoystickDevice> SdlBackend::JoystickDevices()
{
    PrimeEvents();
    const InputDevices &devices = Events().Devices();
    if ((devices.joystick.Connected() && !m_bVirtualJoystick) || Events().Replaying()) {
        const SimulatedJoystick &joystick = Flown();
        return joystick.Connected() ? std::vector<JoystickDevice>{joystick.Device()} : std::vector<JoystickDevice>{};
    }
    return m_joysticks->Devices();
}

bool SdlBackend::ReadRawJoystick(JoystickDevice &device, RawJoystickReading &raw)
{
    if (m_bVirtualJoystick && !Events().Replaying())
        return m_joysticks->ReadRaw(device, raw);
    const SimulatedJoystick &joystick = Flown();
    device = joystick.Device();
    if (!joystick.Connected())
        return false;
    joystick.Read(raw);
    return true;
}

void SdlBackend::ChooseSecondJoystick(const std::string &choice)
{
    m_secondJoystick->SetChoice(choice, m_joysticks.get());
}

// The second joystick as the event queue holds it (the window's device, a script's, a journal's).
bool SdlBackend::ReadSecondJoystick(JoystickDevice &device, JoystickReading &reading)
{
    PrimeEvents();
    const SimulatedJoystick &joystick = Events().Devices().SecondFlown();
    device = joystick.Device();
    return joystick.ReadPort(reading);
}

unsigned SdlBackend::JoystickArrivals()
{
    PrimeEvents();
    const InputDevices &devices = Events().Devices();
    if (m_bVirtualJoystick && !Events().Replaying())
        return m_joysticks->Arrivals();
    return devices.device.Arrivals() + devices.joystick.Arrivals();
}

uint64_t SdlBackend::MonotonicMicros()
{
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - m_start).count());
}

long SdlBackend::StartTimeOfDayHundredths() { return m_nStartOfDay; }

// Opened at the first sound, so that runs that never beep never touch the sound system. Sound
// that cannot be opened is not an error: the program runs silent.
void SdlBackend::OpenAudio()
{
    if (m_bAudioTried)
        return;
    m_bAudioTried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = AudioCallback;
    want.userdata = &m_tone;
    m_nAudioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_nAudioDevice == 0)
        return;
    m_tone.rate = have.freq > 0 ? have.freq : 44100;
    SDL_PauseAudioDevice(m_nAudioDevice, 0);
}

std::unique_ptr<AudioCapture> SdlBackend::OpenAudioCapture(const std::string &choice, std::string &why)
{
    return SdlAudioCapture::Open(choice, why);
}

void SdlBackend::Sound(int hz)
{
    OpenAudio();
    m_tone.hz.store(hz > 0 ? hz : 0, std::memory_order_relaxed);
}

void SdlBackend::NoSound() { m_tone.hz.store(0, std::memory_order_relaxed); }

} // namespace plat
