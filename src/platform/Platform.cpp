
/*
 * Sends page showing, waits, clock readings, key bytes and file lookups through one installed
 * backend and the variables below. Showing a page, pumping and waiting for the retrace call the
 * backend first and then serve the interrupts, so interrupt routines run on the calling thread at
 * these points. The options have to be filled in before Install, which starts the event queue with
 * a value from them. Exit and Quit leave by throwing ProgramExit, so the callers' destructors run.
 * Without a backend the clocks read 0, while Current needs one installed.
 */
#include "input/KeyCodes.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/DataFiles.h"
#include "platform/EventLog.h"
#include "platform/EventQueue.h"
#include "platform/Exit.h"
#include "platform/FatalMessage.h"
#include "platform/JoystickConfig.h"
#include "platform/KeyDelivery.h"
#include "platform/Options.h"
#include "platform/PcPorts.h"
#include "platform/Png.h"
#include "platform/Pump.h"
#include "platform/RunOutputs.h"
#include "platform/Screen.h"
#include "platform/TransmitterInput.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <filesystem>
#include <deque>

namespace plat {

namespace {
Backend *g_pBackend = nullptr;
bool g_bQuitting = false;
Options g_options;
std::string g_strDataDir;
KeyHandlerFn g_pKeyHandler = nullptr;
std::deque<int> g_fallbackKeys;
long g_nShownPages = 0;
bool g_bOutputFailed = false;
std::string g_strCalibrationFile; // a replay's own joystick.cal
std::string g_strJoystickConfigFile; // a replay's own joysticks.conf

bool IsFile(const std::string &path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDir(const std::string &path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The entry of dir whose name equals component without regard to case ("" if none).
std::string MatchComponent(const std::string &dir, const std::string &component)
{
    // The exact spelling wins, so where Def and DEF both exist the one asked for is taken, and the
    // folder is scanned only when that name is missing.
    std::string exact = dir + "/" + component;
    struct stat st;
    if (::stat(exact.c_str(), &st) == 0)
        return component;
    DIR *d = ::opendir(dir.c_str());
    if (!d)
        return "";
    std::string found;
    // Among several names that differ only in case, the first one readdir gives is taken; that
    // order is the file system's.
    while (dirent *e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, component.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

// Only builds the name; the folder may not exist yet. An empty XDG_CONFIG_HOME counts as unset,
// and without HOME the result is ./.config/volantor.
std::string ConfigDir()
{
    const char *xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (xdg && *xdg)
        base = xdg;
    else {
        const char *home = std::getenv("HOME");
        base = std::string(home ? home : ".") + "/.config";
    }
    return base + "/volantor";
}

// share/volantor beside the bin/ folder the running program was started from, wherever the tree
// was installed or unpacked ("" when /proc/self/exe cannot be read).
std::string ExecutableDataDir()
{
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty())
        return "";
    // Two steps up drop the program name and its folder: /opt/v/bin/volantor gives
    // /opt/v/share/volantor.
    return (exe.parent_path().parent_path() / "share" / "volantor").string();
}
} // namespace

// Does not return. The second member is false here and true in Quit, which lets the catcher tell
// the two apart.
void Exit(int status) { throw ProgramExit{status, false}; }

void Quit()
{
    // The queue is told of the first quit only; a later call throws again without another note.
    // The flag is set before the throw, so ShowPage does not start a second quit while the first
    // is under way.
    if (!g_bQuitting)
        Events().NoteQuit();
    g_bQuitting = true;
    throw ProgramExit{0, true};
}

bool Quitting() { return g_bQuitting; }

Options &Opt() { return g_options; }

namespace {
FatalMessageFn g_pFatalMessage = nullptr;
}
void SetFatalMessageHandler(FatalMessageFn fn) { g_pFatalMessage = fn; }
void ShowFatalMessage(const char *strMessage)
{
    if (g_pFatalMessage)
        g_pFatalMessage(strMessage ? strMessage : "");
}

void SetDataDir(const std::string &dir) { g_strDataDir = dir; }
const std::string &DataDir() { return g_strDataDir; }

// The first hit wins: the option (taken unchecked), the current folder, the tree beside the
// program, then the folders built in at compile time.
std::string FindDataDir(const std::string &fromOption)
{
    if (!fromOption.empty())
        return fromOption;
    // The current folder counts only if it holds Def and, inside that, General.def, each in
    // whatever case.
    if (IsFile("Def/General.def") || !MatchComponent(".", "Def").empty()) {
        std::string def = MatchComponent(".", "Def");
        if (!def.empty() && !MatchComponent(def, "General.def").empty())
            return ".";
    }
    std::string besideExe = ExecutableDataDir();
    if (!besideExe.empty() && IsFile(besideExe + "/Def/General.def"))
        return besideExe;
#ifdef VOLANTOR_INSTALL_DATA_DIR
    if (IsDir(VOLANTOR_INSTALL_DATA_DIR) && IsFile(std::string(VOLANTOR_INSTALL_DATA_DIR) + "/Def/General.def"))
        return VOLANTOR_INSTALL_DATA_DIR;
#endif
#ifdef VOLANTOR_SOURCE_DATA_DIR
    // The last resort is returned without looking whether it exists.
    return VOLANTOR_SOURCE_DATA_DIR;
#else
    return ".";
#endif
}

// Turns a DOS style name into a real path, matching each component without regard to case. With
// the data folder /d holding Def/General.def, "DEF\GENERAL.DEF" becomes /d/Def/General.def.
std::string ResolveDataPath(const char *strName)
{
    std::string name(strName ? strName : "");
    for (char &c : name)
        if (c == '\\')
            c = '/';
    // For an absolute name the result starts empty, which the loop reads as the root folder; other
    // names start at the data folder, or at "." while none is set.
    std::string dir = (!name.empty() && name[0] == '/') ? "" : (g_strDataDir.empty() ? "." : g_strDataDir);
    std::string result = dir;
    bool matched = true;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string component = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // After the last component start moves past the end of the name, which ends the loop.
        start = slash == std::string::npos ? name.size() + 1 : slash + 1;
        if (component.empty())
            continue;
        std::string real = matched ? MatchComponent(result.empty() ? "/" : result, component) : "";
        if (real.empty()) {
            // From the first component that is not found, the rest is appended as spelled. A file
            // still to be created thus lands in the existing folder under the name the caller
            // gave.
            matched = false;
            real = component;
        }
        result = result.empty() ? "/" + real : result + "/" + real;
    }
    return result;
}

FILE *OpenDataFile(const char *strName, const char *strMode)
{
    return std::fopen(ResolveDataPath(strName).c_str(), strMode);
}

void SetCalibrationFile(const std::string &path) { g_strCalibrationFile = path; }

// A replay's own file goes first, even if it does not exist, so the local calibration cannot slip
// into the replay. Then comes joystick.cal in the current folder, then the one in the
// configuration folder.
std::string CalibrationReadPath()
{
    if (!g_strCalibrationFile.empty())
        return g_strCalibrationFile;
    if (IsFile("joystick.cal"))
        return "joystick.cal";
    return ConfigDir() + "/joystick.cal";
}

// Uses the same order as CalibrationReadPath, so a calibration is read back from where it was
// written.
std::string CalibrationWritePath()
{
    if (!g_strCalibrationFile.empty())
        return g_strCalibrationFile;
    if (IsFile("joystick.cal"))
        return "joystick.cal";
    std::string dir = ConfigDir();
    // Create the folder, with any folders above it, when it is missing.
    std::error_code ec;
    // With an error code given, a failure does not throw; it shows when the caller opens the file.
    std::filesystem::create_directories(dir, ec);
    return dir + "/joystick.cal";
}

void SetJoystickConfigFile(const std::string &path) { g_strJoystickConfigFile = path; }

std::string JoystickConfigPath()
{
    return g_strJoystickConfigFile.empty() ? ConfigDir() + "/joysticks.conf" : g_strJoystickConfigFile;
}

KeyHandlerFn GetKeyHandler() { return g_pKeyHandler; }
void SetKeyHandler(KeyHandlerFn fn) { g_pKeyHandler = fn; }

void DeliverKeyByte(unsigned char byte)
{
    if (g_pKeyHandler)
        g_pKeyHandler(byte);
}

// Typed keys are queued only while no handler is set. Keys queued earlier stay when one is
// installed, and ConsoleGetch still returns them.
void DeliverFallbackKey(int code)
{
    if (!g_pKeyHandler)
        g_fallbackKeys.push_back(code);
}

namespace {
// Typed characters of the keys 0x00-0x39 without and with Shift (US layout; 0: no character).
const char kPlainChars[] = "\0\x1b" "1234567890-=\b\t" "qwertyuiop[]\r\0" "asdfghjkl;'`\0\\"
                           "zxcvbnm,./\0*\0 ";
const char kShiftChars[] = "\0\x1b" "!@#$%^&*()_+\b\t" "QWERTYUIOP{}\r\0" "ASDFGHJKL:\"~\0|"
                           "ZXCVBNM<>?\0*\0 ";
// There are 0x3A keys and the closing zero, 59 bytes, so a lost or doubled character cannot shift
// a table against the scan codes unnoticed. The literals are split after \x1b because a hex escape
// would swallow hexadecimal digits that follow it.
static_assert(sizeof(kPlainChars) == 0x3A + 1 && sizeof(kShiftChars) == 0x3A + 1);

// Indexed by scan code, plus 0x80 for the keys sent with an 0xE0 prefix.
bool g_bKeyDown[256]; // the keys held, kept for the modifier state of typed fallback keys

// The typed key a press gives without the handler: ASCII, or 0 and then the scan code.
void TypeFallbackKey(int nIndex)
{
    const int code = nIndex & 0x7F;
    const bool extended = nIndex & 0x80;
    const bool shift = g_bKeyDown[kKeyLeftShift] || g_bKeyDown[kKeyRightShift];
    const bool control = g_bKeyDown[kKeyLeftControl] || g_bKeyDown[kKeyRightControl];
    const bool alt = g_bKeyDown[kKeyLeftAlt] || g_bKeyDown[kKeyRightAlt];
    switch (nIndex) {
    case kKeyLeftControl: case kKeyLeftShift: case kKeyRightShift: case kKeyLeftAlt: // modifiers, locks
    case kKeyCapsLock: case kKeyNumLock: case kKeyScrollLock: case kKeyRightControl: case kKeyRightAlt:
    case kKeyPrintScreen: case 0x80 | kKeyLeftShift: case 0x80 | kKeyRightShift:
        return;
    // The tables cover unprefixed codes below 0x3A only, so these keys get their characters here.
    case kKeyKeypadEnter: DeliverFallbackKey(13); return;
    case kKeyKeypadDivide: DeliverFallbackKey('/'); return;
    case kKeyKeypadMinus: DeliverFallbackKey('-'); return;
    case kKeyKeypadPlus: DeliverFallbackKey('+'); return;
    case kKeyKey102: DeliverFallbackKey(shift ? '|' : '\\'); return;
    default: break;
    }
    int ascii = 0;
    // Alt leaves ascii at 0, so an Alt combination is typed as 0 and the scan code.
    if (!extended && code < 0x3A && !alt)
        ascii = static_cast<unsigned char>(shift ? kShiftChars[code] : kPlainChars[code]);
    if (ascii != 0 && control) {
        // Control turns a letter into its control code in either case: 'c' (0x63) and 'C' (0x43)
        // both give 3. Enter, Escape and Backspace keep their codes, and other characters fall
        // back to the two-part form.
        if ((ascii >= 'a' && ascii <= 'z') || (ascii >= 'A' && ascii <= 'Z'))
            ascii &= 0x1F;
        else if (ascii != 13 && ascii != 27 && ascii != 8)
            ascii = 0;
    }
    if (ascii != 0) {
        DeliverFallbackKey(ascii);
    } else {
        // One press fills two queue entries here, so the reader has to call ConsoleGetch twice:
        // scan code 0x3B arrives as 0, then 59.
        DeliverFallbackKey(0);
        DeliverFallbackKey(code);
    }
}

TransmitterInput g_simTransmitter;
} // namespace

void DeliverKey(int nIndex, bool bDown)
{
    nIndex &= 0xFF;
    if (nIndex == 0 || nIndex == 0x80)
        return;
    // Kept even while a handler takes the keys, so the modifiers are right as soon as the handler
    // is removed.
    g_bKeyDown[nIndex] = bDown;
    if (g_pKeyHandler) {
        // The handler gets the bytes a PC keyboard sends: index 0x9D gives 0xE0 0x1D when pressed
        // and 0xE0 0x9D when released.
        if (nIndex & 0x80)
            g_pKeyHandler(0xE0);
        g_pKeyHandler(static_cast<unsigned char>((nIndex & 0x7F) | (bDown ? 0 : 0x80)));
    } else if (bDown) {
        TypeFallbackKey(nIndex);
    }
}

TransmitterInput &SimTransmitterInput() { return g_simTransmitter; }

namespace {
FILE *OpenEventLog()
{
    const char *path = std::getenv("VOLANTOR_EVENT_LOG");
    if (!path || !*path)
        return nullptr;
    FILE *f = std::fopen(path, "w");
    // Line buffering hands each finished line to the system at once, so the log is complete up to
    // the last event if the program dies.
    if (f)
        std::setvbuf(f, nullptr, _IOLBF, 0);
    return f;
}
// Opened during static initialisation, before main, so changing the environment variable later has
// no effect.
FILE *const g_pEventLog = OpenEventLog();
} // namespace

bool EventLogging() { return g_pEventLog != nullptr; }

void LogEvent(const char *strFormat, ...)
{
    if (!g_pEventLog)
        return;
    va_list args;
    va_start(args, strFormat);
    std::vfprintf(g_pEventLog, strFormat, args);
    va_end(args);
    std::fputc('\n', g_pEventLog);
}

Backend &Current() { return *g_pBackend; }
// Starts a fresh run: page count, quit flag and output failure are cleared. The pointer is only
// kept, and nothing here deletes the backend.
void Install(Backend *pBackend)
{
    g_pBackend = pBackend;
    g_bQuitting = false;
    g_nShownPages = 0;
    g_bOutputFailed = false;
    ResetEvents(g_options.mouseDpi);
}
bool HasBackend() { return g_pBackend != nullptr; }

void NoteOutputFailure() { g_bOutputFailed = true; }

// Meant for the end of a run, since a screenshot page not yet reached counts as a failure: with 30
// pages shown, a shot of page 50 is reported. The failure flag then stays set until the next
// Install.
bool CheckOutputsMade()
{
    for (const Options::Shot &shot : g_options.screenshots)
        if (shot.page > g_nShownPages) {
            std::fprintf(stderr, "volantor: page %ld was never shown; no screenshot %s\n", shot.page,
                         shot.file.c_str());
            g_bOutputFailed = true;
        }
    return !g_bOutputFailed;
}

void ShowPage(int page, bool bRetrace)
{
    // Counted before the comparisons below, so the first page is number 1.
    ++g_nShownPages;
    for (const Options::Shot &shot : g_options.screenshots)
        if (shot.page == g_nShownPages && !WritePng(GetScreen(), page, shot.file)) {
            std::fprintf(stderr, "volantor: cannot write the screenshot %s\n", shot.file.c_str());
            NoteOutputFailure();
        }
    if (g_pBackend) {
        g_pBackend->ShowPage(page, bRetrace);
        ServeInterrupts();
    }
    // The page has been shown by now: with frames at 100 the run ends after the 100th. A limit of
    // 0 means none, and during a quit nothing is thrown again.
    if (g_options.frames > 0 && g_nShownPages >= g_options.frames && !g_bQuitting)
        Quit();
}

long ShownPages() { return g_nShownPages; }

void WaitRetrace()
{
    if (g_pBackend)
        g_pBackend->WaitRetrace();
    ServeInterrupts();
}

void Pump()
{
    if (g_pBackend)
        g_pBackend->Pump();
    ServeInterrupts();
}

void PumpIdle()
{
    if (g_pBackend)
        g_pBackend->PumpIdle();
    ServeInterrupts();
}

void Delay(int ms)
{
    // The end is fixed once, so slow pumps do not add up: 20 ms end at the first reading 20000
    // microseconds or more after the start.
    uint64_t end = MonotonicMicros() + static_cast<uint64_t>(ms) * 1000u;
    while (MonotonicMicros() < end)
        PumpIdle();
}

uint64_t MonotonicMicros()
{
    if (!g_pBackend)
        return 0;
    const uint64_t live = g_pBackend->MonotonicMicros();
    EventQueue &events = Events();
    // While recording or replaying, the reading passes through the event queue, so callers must
    // use the returned value and not expect the live time.
    return events.Recording() || events.Replaying() ? events.Reading(ClockKind::MONOTONIC, live, live) : live;
}

long TimeOfDayHundredths()
{
    if (!g_pBackend)
        return 0;
    const long day = 24L * 3600L * 100L;
    long start = g_pBackend->StartTimeOfDayHundredths();
    // Read from the backend directly, because MonotonicMicros would pass a second reading through
    // the event queue for this one call.
    const uint64_t micros = g_pBackend->MonotonicMicros();
    long since = static_cast<long>(micros / 10000u);
    // Wraps at midnight: a start at 8639950 plus 100 hundredths is 8640050, which gives 50.
    const long live = (start + since) % day;
    EventQueue &events = Events();
    if (!events.Recording() && !events.Replaying())
        return live;
    return static_cast<long>(events.Reading(ClockKind::DAY, static_cast<uint64_t>(live), micros));
}

void Beep(int hz, int ms)
{
    if (!g_pBackend)
        return;
    g_pBackend->Sound(hz);
    // Blocks for the whole tone, with the pumps running meanwhile.
    Delay(ms);
    g_pBackend->NoSound();
}

void ConsoleGotoXY(int column, int row)
{
    if (::isatty(STDOUT_FILENO)) {
        std::fflush(stdout);
        // The sequence takes the row first and counts from 1. Redirected output gets no sequences,
        // hence the terminal check.
        std::printf("\x1b[%d;%dH", row, column);
    }
}

void ConsoleClear()
{
    if (::isatty(STDOUT_FILENO)) {
        std::fflush(stdout);
        std::printf("\x1b[2J\x1b[H");
    }
}

int ConsoleKbhit()
{
    // Pumped first, so keys waiting in the backend can reach the queue before it is looked at.
    Pump();
    if (!g_fallbackKeys.empty())
        return 1;
    if (::isatty(STDIN_FILENO)) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0 ? 1 : 0;
    }
    return 0;
}

bool StdinIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

// Waits until a key comes. Queued keys go before those typed in the terminal and are returned
// without pumping.
int ConsoleGetch()
{
    for (;;) {
        if (!g_fallbackKeys.empty()) {
            int c = g_fallbackKeys.front();
            g_fallbackKeys.pop_front();
            return c;
        }
        if (::isatty(STDIN_FILENO)) {
            pollfd p{STDIN_FILENO, POLLIN, 0};
            if (::poll(&p, 1, 0) > 0) {
                unsigned char c = 0;
                // Enter comes from a terminal as a newline and is returned as 13, the code the
                // keypad's Enter gives in TypeFallbackKey.
                if (::read(STDIN_FILENO, &c, 1) == 1)
                    return c == '\n' ? 13 : c;
            }
        }
        PumpIdle();
    }
}

} // namespace plat
