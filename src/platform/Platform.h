#pragma once
// The machine under the program. The program's classes reach the window, the clock, the devices,
// the files and the process exit only through this interface; src/platform/sdl and
// src/platform/headless fill it in. Nothing here includes SDL or a Linux header.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace plat {

// ---------------------------------------------------------------------------------------------
// Leaving the program. Thrown from any depth and caught by the program entry, so that tests can
// catch it in the same process.
struct ProgramExit {
    int status;
    bool quit; // the window was closed or a run limit reached: shut down as "Exit Simulator" does
};
// A data-file error (the caller has printed its message) and the like: end with this status.
[[noreturn]] void Exit(int status);
// The window was closed, --frames/--seconds was reached, or a script said quit.
[[noreturn]] void Quit();
// True once Quit() has been raised (later pumps then do not raise it again).
bool Quitting();

// ---------------------------------------------------------------------------------------------
// Options of the command line that the platform acts on.
struct Options {
    std::string dataDir;          // --data
    bool fullscreen = false;      // --fullscreen
    bool headless = false;        // --headless
    double dt = 1.0 / 60.0;       // --dt
    std::string script;           // --script
    long frames = 0;              // --frames (0: no limit)
    double seconds = 0.0;         // --seconds (0: no limit)
    struct Shot { long page; std::string file; };
    std::vector<Shot> screenshots; // --screenshot N:FILE
    std::string trace;            // --trace
    bool simTransmitter = false;  // --transmitter sim
    std::string controller;       // --controller
    std::string diagnose;         // --diagnose
    bool demo = false;            // --demo
    std::string joystick;         // --joystick N|NAME (empty: the first)
    bool mapJoystick = false;     // --map-joystick
    int mouseDpi = 800;           // --mouse-dpi
    bool virtualJoystick = false; // --virtual-joystick (tests): the script's joystick as an SDL virtual one
    std::string record;           // --record FILE: the run's journal
    std::string replay;           // --replay FILE: the journal played
    bool flightRecorder = false;  // --flight-recorder: headless runs keep last-run.journal too
    bool errorBox = false;        // --error-box: a fatal error is also shown in a message box
};
Options &Opt();

// A fatal error's or assertion's message, shown before the program ends by the handler the
// program entry installs for --error-box (none: nothing is shown and nothing waits).
using FatalMessageFn = void (*)(const char *strMessage);
void SetFatalMessageHandler(FatalMessageFn fn);
void ShowFatalMessage(const char *strMessage);

// ---------------------------------------------------------------------------------------------
// Data files. Names such as "Def\\Trainer.def" are resolved below the data directory; a backslash
// separates components and each component is matched without regard to case.
void SetDataDir(const std::string &dir);
const std::string &DataDir();
// Chooses the data directory: --data, else the current directory when it holds Def/General.def,
// else share/volantor beside the program's bin/ folder (found through /proc/self/exe), else the
// installed data directory, else the source tree's data/.
std::string FindDataDir(const std::string &fromOption);
// The path a DOS-style name stands for (the name itself joined to the data directory when no
// file matches, so that opening it fails in the usual way).
std::string ResolveDataPath(const char *strName);
FILE *OpenDataFile(const char *strName, const char *strMode);

// joystick.cal: read from the current directory when one is there, else from
// $XDG_CONFIG_HOME/volantor/ (default ~/.config/volantor/); written back where it was read, or
// into that folder.
std::string CalibrationReadPath();
std::string CalibrationWritePath();
// A replay reads and writes the recorded calibration in a file of its own ("" for the usual places).
void SetCalibrationFile(const std::string &path);

// ---------------------------------------------------------------------------------------------
// Input that the backends deliver.
struct MouseReading {
    int dx = 0, dy = 0;   // mickeys (1/200 inch) since the last reading
    int buttons = 0;      // bit 0 left, bit 1 right, bit 2 middle
    int x = 0, y = 0;     // cursor position, clamped to the screen
};
struct JoystickReading {
    int axis[4] = {0, 0, 0, 0};      // counts 0..384 of Ax, Ay, Bx, By
    bool button[4] = {false, false, false, false}; // A1, A2, B1, B2
};

// The keyboard handler routine receives the set-1 bytes one at a time (make code, break =
// make | 0x80, 0xE0 before extended keys). With no handler installed the typed keys go to the
// fallback queue that ConsoleKbhit/ConsoleGetch read, as the BIOS buffer did.
using KeyHandlerFn = void (*)(unsigned char);
KeyHandlerFn GetKeyHandler();
void SetKeyHandler(KeyHandlerFn fn);
// Backends call this for every byte a key press or release produces.
void DeliverKeyByte(unsigned char byte);
// Backends call this for a typed key while no handler is installed (ASCII code, or 0 followed by
// the scan code for a key without one, as the console library's getch gives them).
void DeliverFallbackKey(int code);
// The one conversion both backends use: a key press (auto-repeat included) or release, given by
// its key-state index (set-1 make code; 0x80 + make code for a key sent with the 0xE0 prefix).
// With a handler installed it receives the set-1 bytes (0xE0 first for an extended key, then the
// make code, or make | 0x80 on release); without one a press becomes a typed key of the fallback
// queue, read with a US layout and the Shift, Control and Alt keys as the BIOS did.
void DeliverKey(int nIndex, bool bDown);

// The state of the simulated transmitter interface's inputs (the headless script's transmitter
// events write it): whether the transmitter is plugged in and its nine raw channel values.
struct TransmitterInput {
    bool plugged = true;
    // A transmitter at rest: sticks centred, throttle closed, in the interface's raw units.
    int channel[9] = {236, 240, 325, 236, 150, 148, 0, 0, 0};
};
TransmitterInput &SimTransmitterInput();

// A joystick device as the platform sees it, before its axes and buttons are mapped onto the game
// port (JoystickMapping): positions -32768..32767, buttons 1 while pressed.
constexpr int kMaxRawAxes = 16;
constexpr int kMaxRawButtons = 32;
struct RawJoystickReading {
    int axes = 0, buttons = 0; // how many the device has (at most the maxima above are read)
    int axis[kMaxRawAxes] = {};
    bool button[kMaxRawButtons] = {};
};
struct JoystickDevice {
    int index = 0;     // the number --joystick takes
    std::string name;
    std::string guid;  // 32 hexadecimal digits, the key of joysticks.conf
    int axes = 0, buttons = 0;
};
// True when the device is the one --joystick chose: its index, or a name containing the text
// (without regard to case); the first device when nothing was chosen.
bool IsChosenJoystick(const JoystickDevice &device, const std::string &choice);

class Backend {
public:
    virtual ~Backend() = default;

    // Graphics mode: a window (or the headless memory display).
    virtual bool OpenGraphics(std::string &why) = 0;
    virtual void CloseGraphics() = 0;
    // Shows a page of the Screen now.
    virtual void Present(int page) = 0;
    // Waits for the start of the next vertical retrace (vsync, or 60 Hz pacing; headless: the
    // simulated clock advances by --dt).
    virtual void WaitRetrace() = 0;
    // The frame boundary: shows the page, paces and pumps the events once, so that what this pump
    // takes is drawn into the next page and shown by the next call. bRetrace: a Flip that waits
    // for the retrace (headless, the clock advances by --dt only then).
    virtual void ShowPage(int page, bool bRetrace)
    {
        Present(page);
        if (bRetrace)
            WaitRetrace();
        Pump();
    }

    // Events: Pump never blocks; PumpIdle pumps and then idles about 1 ms (headless: the
    // simulated clock advances by 1 ms).
    virtual void Pump() = 0;
    virtual void PumpIdle() = 0;

    // Microseconds since start-up (headless: the simulated clock).
    virtual uint64_t MonotonicMicros() = 0;
    // Local time of day at start-up, in hundredths of a second since midnight.
    virtual long StartTimeOfDayHundredths() = 0;

    virtual void ReadMouse(MouseReading &reading) = 0;
    virtual void SetMouseCapture(bool bCapture) = 0;
    // False when no joystick answers (the game-port reading times out).
    virtual bool ReadJoystick(JoystickReading &reading) = 0;
    // The attached joystick devices; the chosen one (--joystick) and its reading before the mapping
    // (false when it is not attached).
    virtual std::vector<JoystickDevice> JoystickDevices() { return {}; }
    virtual bool ReadRawJoystick(JoystickDevice &device, RawJoystickReading &raw)
    {
        (void)device;
        (void)raw;
        return false;
    }
    // How many times a joystick has been plugged in since start-up (each arrival counts once).
    virtual unsigned JoystickArrivals() { return 0; }

    // The speaker: a square wave of hz until NoSound.
    virtual void Sound(int hz) = 0;
    virtual void NoSound() = 0;
};
Backend &Current();
// The program entry installs one before anything runs. Installing starts a new run: the shown-page
// count and the quit state start afresh (tests install several backends in one process).
void Install(Backend *pBackend);
bool HasBackend();
// Output asked for on the command line that cannot be made (a screenshot, the trace file): the
// caller has said why on standard error; the run goes on and ends with status 1.
void NoteOutputFailure();
// At the end of a run: reports each screenshot whose page was never shown; false when any
// requested output failed.
bool CheckOutputsMade();

// ---------------------------------------------------------------------------------------------
// Common operations built on the backend.

// Shows a page (Graph2D::Flip and MakeBackBufferVissible) through the backend's ShowPage, the one
// frame boundary; counts shown pages from 1, writes the screenshots asked for and ends the run
// after the --frames page.
void ShowPage(int page, bool bRetrace);
long ShownPages();
void WaitRetrace();
void Pump();
void PumpIdle();
// A fixed delay that keeps pumping while it waits.
void Delay(int ms);
// The time of day in whole hundredths of a second since midnight (wraps at midnight).
long TimeOfDayHundredths();
uint64_t MonotonicMicros();
// A beep of hz for ms milliseconds.
void Beep(int hz, int ms);

// The event log, for end-to-end tests of the window: when the environment variable
// VOLANTOR_EVENT_LOG names a file, the window backend and the keyboard write a line there for every
// shown page, key-state change and key read ("present <micros>", "key <index> down|up",
// "getch <code>", hexadecimal), and for every pump that takes key events ("take <micros>"). Off, it costs one test of a flag.
bool EventLogging();
void LogEvent(const char *strFormat, ...) __attribute__((format(printf, 1, 2)));

// The console: text mode positioning and the fallback key functions.
void ConsoleGotoXY(int column, int row); // 1-based, as the console library's gotoxy
void ConsoleClear();                     // clears the text screen (a terminal only), as clrscr
int ConsoleKbhit();
int ConsoleGetch();
// True when standard input is a terminal (someone can answer a key prompt).
bool StdinIsTerminal();

} // namespace plat
