/*
 * Turns input events, clock readings and status reads into lines of text, gathered in a fixed
 * buffer and then written to a file or appended to a string. A line is put together with Time,
 * Text and Number and finished by EndLine, which flushes when the buffer is nearly full. A pending
 * run of equal status reads is written before another line begins, so the lines keep the order of
 * the calls. Flush empties the buffer and then reports a failure; a table of open file journals
 * lets FlushAllNow reach them from outside.
 */
#include "record/Journal.h"

#include "input/KeyCodes.h"
#include "platform/DataFiles.h"
#include "platform/RunOutputs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace plat {

namespace {

// The open journals, for the fatal path and the crash handler.
constexpr int kMaxOpen = 4;
Journal *g_open[kMaxOpen] = {};

void Register(Journal *p)
{
    for (Journal *&slot : g_open)
        if (!slot) {
            slot = p;
            return;
        }
}

void Unregister(Journal *p)
{
    for (Journal *&slot : g_open)
        if (slot == p)
            slot = nullptr;
}

} // namespace

Journal::~Journal() { Close(); }

// A journal still open is closed first, so one object can serve several files in turn. An existing
// file is emptied. On failure m_nFd is negative, so IsOpen stays false and the recording calls
// return without effect.
bool Journal::Open(const std::string &path, std::string &why)
{
    Close();
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    m_nFd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (m_nFd < 0) {
        why = std::strerror(errno);
        return false;
    }
    m_strPath = path;
    m_nUsed = 0;
    m_nLastPumpNamed = -1;
    m_bFailed = m_bReported = false;
    Register(this);
    return true;
}

void Journal::SetFailureReport(bool bOutputFailure, const std::string &strWhat)
{
    m_bOutputFailure = bOutputFailure;
    m_strWhat = strWhat;
}

bool Journal::WriteOut(const char *data, size_t size)
{
    if (m_bFailed)
        return false;
    size_t done = 0;
    // write may take only part of the data: if 600 of 1000 bytes are taken, the next round offers
    // the remaining 400 from data + 600. An interrupted call has written nothing and is tried
    // again.
    while (done < size) {
        const ssize_t n = ::write(m_nFd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A full disk or a failed device: the journal stops growing, the run goes on, and the
            // failure is said once (not from a signal handler: at the next ordinary flush).
            m_nFailErrno = n < 0 ? errno : EIO;
            m_bFailed = true;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

void Journal::ReportFailure()
{
    if (!m_bFailed || m_bReported)
        return;
    m_bReported = true;
    if (m_bOutputFailure) {
        std::fprintf(stderr, "volantor: cannot write the %s %s (%s); it is cut short\n", m_strWhat.c_str(),
                     m_strPath.c_str(), std::strerror(m_nFailErrno));
        NoteOutputFailure();
    } else {
        std::fprintf(stderr, "volantor: warning: the %s cannot write %s (%s); the run goes on without it\n",
                     m_strWhat.c_str(), m_strPath.c_str(), std::strerror(m_nFailErrno));
    }
}

// Not entered in the table of open journals, so FlushAllNow passes it by. Lines reach m_strMemory
// only when the buffer is written out, so call Flush or Close before reading the text.
void Journal::OpenInMemory()
{
    Close();
    m_bMemory = true;
    m_nUsed = 0;
    m_nLastPumpNamed = -1;
}

void Journal::Close()
{
    if (!IsOpen())
        return;
    // Flush needs the descriptor still open, and the journal must leave the table before the
    // descriptor is closed, or FlushAllNow could write to a closed or reused number.
    Flush();
    Unregister(this);
    if (m_nFd >= 0 && ::close(m_nFd) != 0 && !m_bFailed) {
        m_nFailErrno = errno;
        m_bFailed = true;
    }
    if (m_nFd >= 0)
        ReportFailure();
    m_nFd = -1;
    m_bMemory = false;
}

void Journal::Flush()
{
    WriteBuffer();
    ReportFailure();
}

void Journal::WriteBuffer()
{
    // The pending status run has to enter the buffer before it is written. This may fill the
    // buffer to its limit and call Flush from within; the run is cleared by then, so the nested
    // call ends and leaves an empty buffer here.
    EndStatusRun();
    if (m_bMemory)
        m_strMemory.append(m_buffer, m_nUsed);
    else if (m_nFd >= 0)
        WriteOut(m_buffer, m_nUsed);
    // Emptied even after a failed write: those lines are lost, but the buffer has room again and
    // the run can go on.
    m_nUsed = 0;
}

void Journal::FlushAllNow()
{
    for (Journal *p : g_open)
        if (p)
            p->WriteBuffer();
}

std::string Journal::FlightRecorderPath(std::string &why)
{
    const std::string dir = StateFolder(why);
    return dir.empty() ? "" : dir + "/last-run.journal";
}

std::string Journal::PreviousFlightRecorderPath(int n)
{
    std::string why;
    const std::string dir = StateFolder(why);
    return dir.empty() ? "" : dir + "/last-run." + std::to_string(n) + ".journal";
}

std::string Journal::CrashJournalPath()
{
    std::string why;
    const std::string dir = StateFolder(why);
    return dir.empty() ? "" : dir + "/last-crash.journal";
}

void Journal::WriteHeader(const JournalHeader &header)
{
    const std::string text = header.Text();
    // Lines already gathered must come out before the header, which goes past the buffer, as its
    // length is not bound by kBufferSize.
    Flush();
    if (m_bMemory) {
        m_strMemory += text;
        return;
    }
    if (m_nFd >= 0)
        WriteOut(text.data(), text.size());
    ReportFailure();
}

// Copies without checking the space left. EndLine keeps m_nUsed below kFlushAt (65536 - 256 =
// 65280) between lines, so a line starts with more than 256 bytes free and must fit in them.
void Journal::Text(const char *s)
{
    const size_t n = std::strlen(s);
    std::memcpy(m_buffer + m_nUsed, s, n);
    m_nUsed += n;
}

void Journal::Number(long long n)
{
    char digits[24];
    int k = 0;
    // Negating in unsigned arithmetic also holds for the smallest long long, whose positive value
    // does not fit the signed type.
    unsigned long long u = n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    // Digits come out lowest first and are copied backwards below: 305 is gathered as 5, 0, 3. The
    // do loop makes 0 yield one digit.
    do {
        digits[k++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u);
    if (n < 0)
        m_buffer[m_nUsed++] = '-';
    while (k)
        m_buffer[m_nUsed++] = digits[--k];
}

// Seconds with six decimals: the microseconds exactly.
void Journal::Time(uint64_t micros)
{
    m_uLastMicros = micros;
    Number(static_cast<long long>(micros / 1000000u));
    char frac[7];
    // The fraction is filled from the right, so leading zeros stay: 12000345 microseconds become
    // 12.000345.
    uint64_t f = micros % 1000000u;
    for (int i = 5; i >= 0; --i) {
        frac[i] = static_cast<char>('0' + f % 10);
        f /= 10;
    }
    m_buffer[m_nUsed++] = '.';
    std::memcpy(m_buffer + m_nUsed, frac, 6);
    m_nUsed += 6;
}

void Journal::EndLine()
{
    m_buffer[m_nUsed++] = '\n';
    if (m_nUsed >= kFlushAt)
        Flush();
}

void Journal::PumpLine(uint64_t micros, const char *strWhat, long nPump)
{
    EndStatusRun();
    Time(micros);
    Text(strWhat);
    Number(nPump);
    EndLine();
}

void Journal::BeginPump(long nPump, uint64_t micros)
{
    // A pump the heartbeat has named already (a quit raised after it, at a run limit) is not named
    // twice: the replay refuses pump numbers that do not grow.
    if (!IsOpen() || nPump == m_nLastPumpNamed)
        return;
    PumpLine(micros, " pump ", nPump);
    m_nLastPumpNamed = nPump;
}

// Does nothing until a second has passed since it last acted: after 3200000 it waits for 4200000.
// Only a pump passed as empty is named here, and BeginPump keeps its number, so a later call for
// the same pump adds no second line.
void Journal::Heartbeat(long nPump, uint64_t micros, bool bPumpEmpty)
{
    if (!IsOpen() || micros < m_nLastFlushMicros + kFlushPeriodMicros)
        return;
    m_nLastFlushMicros = micros;
    if (bPumpEmpty && nPump != m_nLastPumpNamed)
        BeginPump(nPump, micros);
    Flush();
}

void Journal::Event(uint64_t micros, const ScriptEvent &e)
{
    if (!IsOpen())
        return;
    // The pending run must be written before Time moves m_uLastMicros on, or it would be stamped
    // with this event's time.
    EndStatusRun();
    Time(micros);
    auto downUp = [this](bool down) { Text(down ? " down" : " up"); };
    // The joystick events name the joystick: the first, or the second ("joystick2").
    const char *const joystick = e.unit == 1 ? " joystick2" : " joystick";
    auto pair = [this](const char *what, int a, int b) {
        Text(what);
        Number(a);
        Text(" ");
        Number(b);
    };
    switch (e.kind) {
    case ScriptEvent::KEY_DOWN:
    case ScriptEvent::KEY_UP: {
        Text(e.kind == ScriptEvent::KEY_DOWN ? " key down " : " key up ");
        if (const char *name = KeyNameOfIndex(e.a)) {
            Text(name);
        } else {
            static const char hex[] = "0123456789abcdef";
            Text("0x");
            m_buffer[m_nUsed++] = hex[(e.a >> 4) & 15];
            m_buffer[m_nUsed++] = hex[e.a & 15];
        }
        break;
    }
    case ScriptEvent::MOUSE_MOVE:
        pair(" mouse move ", e.a, e.b);
        break;
    case ScriptEvent::MOUSE_COUNTS:
        pair(" mouse counts ", e.a, e.b);
        break;
    case ScriptEvent::MOUSE_BUTTON: {
        static const char *const kNames[3] = {" mouse button left", " mouse button middle", " mouse button right"};
        Text(kNames[e.a >= 0 && e.a < 3 ? e.a : 0]);
        downUp(e.down);
        break;
    }
    case ScriptEvent::JOY_CONNECT:
        Text(joystick);
        Text(" connect");
        break;
    case ScriptEvent::JOY_DISCONNECT:
        Text(joystick);
        Text(" disconnect");
        break;
    case ScriptEvent::JOY_AXIS:
        Text(joystick);
        pair(" axis ", e.a, e.b);
        break;
    case ScriptEvent::JOY_RAW_AXIS:
        Text(joystick);
        pair(" raw-axis ", e.a, e.b);
        break;
    case ScriptEvent::JOY_BUTTON:
        Text(joystick);
        Text(" button ");
        Number(e.a);
        downUp(e.down);
        break;
    case ScriptEvent::TX_CHANNEL:
        pair(" transmitter channel ", e.a, e.b);
        break;
    case ScriptEvent::TX_UNPLUG:
        Text(" transmitter unplug");
        break;
    case ScriptEvent::TX_PLUG:
        Text(" transmitter plug");
        break;
    case ScriptEvent::FOCUS:
        Text(e.down ? " focus in" : " focus out");
        break;
    case ScriptEvent::DEV_ATTACH: {
        Text(joystick);
        pair(" device attach ", e.a, e.b);
        Text(" ");
        // A guid of another length is replaced by 32 zeros, so that the field keeps its place and
        // width before the name.
        Text(e.guid.size() == 32 ? e.guid.c_str() : "00000000000000000000000000000000");
        Text(" ");
        // The name to the end of the line: no line break or comment sign in it, not too long, and
        // never blank (the reader needs a word there).
        std::string name = e.name.substr(0, 128);
        for (char &c : name)
            if (c == '\n' || c == '\r' || c == '#' || c == '\t')
                c = ' ';
        Text(name.find_first_not_of(' ') == std::string::npos ? "joystick" : name.c_str());
        break;
    }
    case ScriptEvent::DEV_DETACH:
        Text(joystick);
        Text(" device detach");
        break;
    case ScriptEvent::DEV_AXIS:
        Text(joystick);
        pair(" device axis ", e.a, e.b);
        break;
    case ScriptEvent::DEV_BUTTON:
        Text(joystick);
        Text(" device button ");
        Number(e.a);
        downUp(e.down);
        break;
    case ScriptEvent::PPM_FRAME:
        Text(" ppm frame");
        for (int i = 0; i < e.a && i < ScriptEvent::kPpmChannels; ++i) {
            Text(" ");
            Number(e.widths[i]);
        }
        break;
    case ScriptEvent::PPM_LOST:
        Text(" ppm lost");
        break;
    case ScriptEvent::QUIT:
        Text(" quit");
        break;
    }
    EndLine();
}

void Journal::Reading(ClockKind kind, uint64_t lineMicros, uint64_t value)
{
    if (!IsOpen())
        return;
    EndStatusRun();
    switch (kind) {
    case ClockKind::MONOTONIC:
        Time(value);
        Text(" clock");
        break;
    case ClockKind::TIMER:
        Time(value);
        Text(" timer");
        break;
    case ClockKind::DAY:
        Time(lineMicros);
        Text(" day ");
        Number(static_cast<long long>(value));
        break;
    case ClockKind::TAKE:
    case ClockKind::PRESENT:
        // A time that lies before lines already written: stamped with the time of the line before.
        Time(m_uLastMicros);
        // After a line at 2.500000, a take of 2000000 is written as "2.500000 take 2000000", so
        // the reading is kept without the line times going back.
        Text(kind == ClockKind::TAKE ? " take " : " present ");
        Number(static_cast<long long>(value));
        break;
    }
    EndLine();
}

void Journal::Capture(bool bOpened)
{
    if (!IsOpen())
        return;
    EndStatusRun();
    Time(m_uLastMicros);
    Text(bOpened ? " capture 1" : " capture 0");
    EndLine();
}

void Journal::Rewind(long nPump)
{
    if (!IsOpen())
        return;
    PumpLine(m_uLastMicros, " rewind ", nPump);
    // Pump nPump comes again on the new branch. Setting the number back by one lets BeginPump name
    // it, even if it was the last pump named before the rewind.
    m_nLastPumpNamed = nPump - 1;
}

// Port 0 must not be passed: m_nRunPort 0 stands for no pending run, so such a read would not be
// written.
void Journal::Status(int n, unsigned char value)
{
    if (!IsOpen())
        return;
    if (m_nRunPort == n && m_nRunValue == value) {
        ++m_uRunCount;
        return;
    }
    EndStatusRun();
    m_nRunPort = n;
    m_nRunValue = value;
    m_uRunCount = 1;
}

void Journal::EndStatusRun()
{
    if (m_nRunPort == 0)
        return;
    const int n = m_nRunPort;
    const uint64_t count = m_uRunCount;
    // Cleared before the line is written, because EndLine may flush and come back here; a run
    // still set would be written again.
    m_nRunPort = 0;
    m_uRunCount = 0;
    static const char hex[] = "0123456789abcdef";
    Time(m_uLastMicros);
    Text(" status ");
    Number(n);
    Text(" ");
    m_buffer[m_nUsed++] = hex[m_nRunValue >> 4];
    m_buffer[m_nUsed++] = hex[m_nRunValue & 15];
    // A single read has no count: one read of 127 on port 1 gives "status 1 7f", three give
    // "status 1 7f x3".
    if (count > 1) {
        Text(" x");
        Number(static_cast<long long>(count));
    }
    EndLine();
}

} // namespace plat
