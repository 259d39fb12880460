#pragma once
// Writes a run's journal: its header, then every input event with the clock of the pump that took
// it and every reading of the platform's clocks, in the order they happened (the format is given in
// Replay.h, which reads it). The lines gather in a buffer that is written out when it fills, at
// least once a second of the run's clock, at the end and, for a run ended by a fatal error or a
// crash, from the fatal path, so that a run cut short leaves a journal that replays up to there.

#include "record/EventQueue.h"
#include "record/JournalHeader.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

class Journal {
public:
    Journal() = default;
    ~Journal();
    Journal(const Journal &) = delete;
    Journal &operator=(const Journal &) = delete;

    // Creates the file (and the folders above it); false with the reason.
    bool Open(const std::string &path, std::string &why);
    // How a failed write, flush or close is said, once, on standard error: as an output that
    // cannot be made ("cannot write the <what> <path>", status 1 at the end of the run), or as a
    // warning only (the flight recorder). The journal then stops growing; the run goes on.
    void SetFailureReport(bool bOutputFailure, const std::string &strWhat);
    bool Failed() const { return m_bFailed; }
    // A journal into memory only (benchmarks, tests): Text() gives what was written.
    void OpenInMemory();
    bool IsOpen() const { return m_nFd >= 0 || m_bMemory; }
    const std::string &Text() const { return m_strMemory; }

    void WriteHeader(const JournalHeader &header);
    // The first event of a pump: a line naming the pump.
    void BeginPump(long nPump, uint64_t micros);
    void Event(uint64_t micros, const ScriptEvent &e);
    void Reading(ClockKind kind, uint64_t lineMicros, uint64_t value);
    // A read of parallel port n's status register. Equal reads in a row make one line, stamped
    // with the time of the line before, written when another line comes or the buffer is written.
    void Status(int n, unsigned char value);
    // Whether the sound-card transmitter's capture opened, stamped with the time of the line before.
    void Capture(bool bOpened);
    // The run went back to the moment before pump nPump (a rewind), stamped with the time of the
    // line before; the new branch's lines follow.
    void Rewind(long nPump);
    // Called at every pump: once a second of the clock the pump is named (so that a replay knows how
    // far the run went) and the buffer written out.
    void Heartbeat(long nPump, uint64_t micros, bool bPumpEmpty);
    void Flush();
    void Close();

    // Writes out every open journal's buffer; safe in a signal handler (a failure is said at the
    // next ordinary flush, if there is one).
    static void FlushAllNow();
    // The always-on flight recorder: $XDG_STATE_HOME/volantor/last-run.journal (default
    // ~/.local/state/volantor/; "" with why when there is no state folder), the journals of the
    // runs before it (last-run.1.journal the one before, up to kKeptRuns - 1), and the journal of
    // the last run that ended in a fatal error or a crash, last-crash.journal.
    static constexpr int kKeptRuns = 5;
    static std::string FlightRecorderPath(std::string &why);
    static std::string PreviousFlightRecorderPath(int n);
    static std::string CrashJournalPath();

private:
    bool WriteOut(const char *data, size_t size);
    void WriteBuffer();
    void ReportFailure();
    void Time(uint64_t micros);
    void Text(const char *s);
    void Number(long long n);
    void EndLine();
    void EndStatusRun();
    // "<seconds><what><pump>", a line of its own.
    void PumpLine(uint64_t micros, const char *strWhat, long nPump);

    static constexpr size_t kBufferSize = 1 << 16;
    static constexpr size_t kFlushAt = kBufferSize - 256; // room for the longest line
    static constexpr uint64_t kFlushPeriodMicros = 1000000;

    int m_nFd = -1;
    bool m_bMemory = false;
    std::string m_strPath; // named in the messages of a failed write
    std::string m_strMemory;
    char m_buffer[kBufferSize];
    size_t m_nUsed = 0;
    uint64_t m_nLastFlushMicros = 0;
    long m_nLastPumpNamed = -1; // none yet: pump 0, the devices' state at start, is named too
    uint64_t m_uLastMicros = 0; // the time of the last line
    int m_nRunPort = 0;         // the run of equal status reads not yet written (0: none)
    unsigned char m_nRunValue = 0;
    uint64_t m_uRunCount = 0;
    bool m_bFailed = false, m_bReported = false;
    int m_nFailErrno = 0;
    bool m_bOutputFailure = true;
    std::string m_strWhat = "journal";
};

} // namespace plat
