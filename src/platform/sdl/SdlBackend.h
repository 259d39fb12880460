#pragma once
// The machine of a window run, on SDL: the visible page in a resizable window on a 4:3 area,
// scaled by the GPU and presented with vsync (or paced to 60 Hz where the renderer cannot wait for
// it), or, without a GPU, scaled straight into the window's pixels and paced to 60 Hz; key events
// turned into the keyboard's set-1 bytes, the mouse in mickeys, the first joystick as the game port, and a
// square wave for the speaker. The SDL types stay in the .cpp so that users of this header do not
// see SDL.

#include "platform/Backend.h"
#include "platform/DeviceReadings.h"
#include "platform/FramePacer.h"
#include "platform/Options.h"
#include "screen/PageScaler.h"
#include "record/ScriptPlayer.h"
#include "platform/sdl/SdlJoysticks.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <cstdint>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
union SDL_Event;

namespace plat {

class SdlBackend : public Backend {
public:
    explicit SdlBackend(const Options &options = Opt());
    ~SdlBackend() override;

    bool OpenGraphics(std::string &why) override;
    void CloseGraphics() override;
    void Present(int page) override;
    void WaitRetrace() override;
    void ShowPage(int page, bool bRetrace) override;
    void Pump() override;
    void PumpIdle() override;
    uint64_t MonotonicMicros() override;
    uint64_t LastPresentMicros() override { return m_nLastPresentMicros; }
    long StartTimeOfDayHundredths() override;
    void ReadMouse(MouseReading &reading) override;
    void SetMouseCapture(bool bCapture) override;
    bool ReadJoystick(JoystickReading &reading) override;
    std::vector<JoystickDevice> JoystickDevices() override;
    bool ReadRawJoystick(JoystickDevice &device, RawJoystickReading &raw) override;
    void ChooseSecondJoystick(const std::string &choice) override;
    bool ReadSecondJoystick(JoystickDevice &device, JoystickReading &reading) override;
    unsigned JoystickArrivals() override;
    std::unique_ptr<AudioCapture> OpenAudioCapture(const std::string &choice, std::string &why) override;
    void Sound(int hz) override;
    void NoSound() override;

    // The key-state index (set-1 make code, 0x80 + code for an 0xE0 key) of an SDL scancode of a
    // 102-key keyboard; 0 for Pause and every key such a keyboard lacks.
    static int KeyIndex(int sdlScancode);
    // True when a window can be opened (a display that is not SDL's invisible fallback).
    static bool HasDisplay();
    // True when the machine has a GPU to scale the page (a render node under /dev/dri); asked
    // without creating a GL context, which would load a software driver where there is none.
    // VOLANTOR_PRESENT=surface or =renderer in the environment decides instead.
    static bool UseGpu();

private:
    static bool StartVideo(std::string &why);
    void HandleEvent(const SDL_Event &e);
    void ApplyCapture();
    void ToggleFullscreen();
    // Full screen even without a window manager (which would otherwise leave the window at its
    // size while the page is laid out for the display's): the window is first put over the whole
    // display; leaving full screen gives it its windowed place and size back.
    void SetFullscreen(bool bFullscreen);
    bool OpenSurface();
    void PresentSurface(int page);
    void UploadChangedRows(int page);
    void PrepareUpscale();
    void Pace();
    void OpenAudio();

    bool m_bFullscreen;
    int m_nWindowedX = 0, m_nWindowedY = 0, m_nWindowedW = 640, m_nWindowedH = 480; // before full screen
    std::chrono::steady_clock::time_point m_start;
    long m_nStartOfDay;

    SDL_Window *m_pWindow = nullptr;
    SDL_Renderer *m_pRenderer = nullptr;
    SDL_Texture *m_pPage = nullptr;     // the page, 640 x 350, nearest-neighbour sampled
    SDL_Texture *m_pUpscaled = nullptr; // the page at whole multiples, linearly scaled to the window
    int m_nUpscaledW = 0, m_nUpscaledH = 0;
    bool m_bTargets = false;
    std::vector<uint32_t> m_argb;
    std::vector<uint8_t> m_uploaded; // the page the texture holds (empty: none yet)
    // Without a GPU: the page is scaled straight into the window's own pixels.
    bool m_bSurface = false;
    PageScaler m_scaler;
    void *m_pScaledSurface = nullptr; // the window surface the borders were last drawn into
    uint32_t m_nSurfaceFormat = 0;
    std::vector<uint8_t> m_shown; // the page the window surface shows
    std::vector<PageScaler::Rect> m_changed; // where the last present may have changed the window
    std::vector<SDL_Rect> m_rects;

    // Presenting: vsync while it works, else sleeping to 60 Hz.
    bool m_bVsync = false;
    FramePacer m_pacer;
    int m_nCheckCount = 0;
    uint64_t m_nCheckStart = 0;

    uint64_t m_nLastPresentMicros = 0;
    bool m_bFocus = false;
    bool m_bWantCapture = false;
    // A script played in the window (the demo flight): its events join the real ones in the event
    // queue, and a joystick it connects stands in for the real one (or, with --virtual-joystick,
    // drives an SDL virtual joystick).
    ScriptPlayer m_script;
    bool m_bVirtualJoystick;
    const SimulatedJoystick &Flown();
    // Primes the event queue with the state of the window's joystick (see EventQueue::Prime).
    void PrimeEvents();

    std::unique_ptr<SdlJoysticks> m_joysticks; // closed before SDL is
    std::unique_ptr<SdlJoysticks> m_secondJoystick; // a buddy box's second pilot's, the same way

    uint32_t m_nAudioDevice = 0;
    bool m_bAudioTried = false;

public:
    // Shared with the audio thread.
    struct Tone {
        std::atomic<int> hz{0};
        double phase = 0.0;
        int rate = 44100;
    };

private:
    Tone m_tone;
};

} // namespace plat
