#include "platform/Options.h"
#include "record/RunJournals.h"

#include "record/EventQueue.h"
#include "platform/RunOutputs.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace plat {

namespace {

// The message and the files of the fatal path, made when the flight recorder opens (a signal
// handler may not build strings).
char g_fatalNote[2048] = "";
char g_recorderPath[1024] = "";
char g_crashPath[1024] = "";
volatile std::sig_atomic_t g_bNoted = 0;

// The flight recorder's journal of a run that ends in a fatal error or a crash is kept as
// last-crash.journal, which later runs do not rotate away: a hard link beside last-run.journal
// (or, where the folder has none, the file itself moved there). Safe in a signal handler.
void KeepCrashJournal()
{
    if (g_bNoted || g_fatalNote[0] == '\0')
        return;
    g_bNoted = 1;
    ::unlink(g_crashPath);
    if (::link(g_recorderPath, g_crashPath) != 0)
        ::rename(g_recorderPath, g_crashPath);
    const ssize_t n = ::write(STDERR_FILENO, g_fatalNote, std::strlen(g_fatalNote));
    (void)n;
}

extern "C" void OnCrashSignal(int sig)
{
    Journal::FlushAllNow();
    KeepCrashJournal();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// The runs before this one move one place down: last-run.journal becomes last-run.1.journal, and
// so on up to the oldest kept, which goes.
void RotateRunJournals(const std::string &path)
{
    std::error_code ec;
    for (int n = Journal::kKeptRuns - 1; n >= 1; --n)
        std::filesystem::rename(n == 1 ? path : Journal::PreviousFlightRecorderPath(n - 1),
                                Journal::PreviousFlightRecorderPath(n), ec);
    // The new run's journal is a file of its own, even where the move failed: the last one may
    // share its data with last-crash.journal.
    std::filesystem::remove(path, ec);
}

} // namespace

RunJournals::~RunJournals() { Finish(); }

void RunJournals::Start(const Options &options)
{
    const bool bFlightRecorder = (!options.headless || options.flightRecorder) && options.replay.empty();
    const JournalHeader header = JournalHeader::OfThisRun();
    EventQueue &events = Events();
    // Every run keeps its history, so that it can go back (a replay's history is the replayed one's).
    events.StartHistory(header);
    if (options.record.empty() && !bFlightRecorder)
        return;
    if (!options.record.empty()) {
        m_pRecord = std::make_unique<Journal>();
        std::string why;
        if (m_pRecord->Open(options.record, why)) {
            m_pRecord->WriteHeader(header);
            events.AddJournal(m_pRecord.get());
        } else {
            std::fprintf(stderr, "volantor: cannot write the journal %s (%s)\n", options.record.c_str(), why.c_str());
            NoteOutputFailure();
            m_pRecord.reset();
        }
        if (m_pRecord)
            m_pRecord->SetFailureReport(true, "journal");
    }
    // A replay is no new flight: the flight recorder keeps the run that was replayed.
    if (bFlightRecorder) {
        std::string why;
        const std::string path = Journal::FlightRecorderPath(why);
        const std::string crash = Journal::CrashJournalPath();
        if (!path.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
            RotateRunJournals(path);
            m_pFlightRecorder = std::make_unique<Journal>();
        }
        if (m_pFlightRecorder && m_pFlightRecorder->Open(path, why) && path.size() < sizeof g_recorderPath &&
            crash.size() < sizeof g_crashPath) {
            m_pFlightRecorder->SetFailureReport(false, "flight recorder");
            m_pFlightRecorder->WriteHeader(header);
            events.AddJournal(m_pFlightRecorder.get());
            std::snprintf(g_recorderPath, sizeof g_recorderPath, "%s", path.c_str());
            std::snprintf(g_crashPath, sizeof g_crashPath, "%s", crash.c_str());
            std::snprintf(g_fatalNote, sizeof g_fatalNote,
                          "volantor: the flight recorder kept this run in %s (volantor --replay %s plays it)\n",
                          crash.c_str(), crash.c_str());
            g_bNoted = 0;
            for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
                std::signal(sig, OnCrashSignal);
        } else {
            // Said once; the run goes on without it.
            std::fprintf(stderr, "volantor: warning: the flight recorder cannot keep this run in %s (%s)\n",
                         path.empty() ? "the state folder" : path.c_str(), why.c_str());
            m_pFlightRecorder.reset();
        }
    }
}

void RunJournals::Finish()
{
    if (m_pRecord)
        m_pRecord->Close();
    if (m_pFlightRecorder) {
        m_pFlightRecorder->Close();
        for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
            std::signal(sig, SIG_DFL);
        g_fatalNote[0] = '\0';
    }
}

void RunJournals::OnFatal()
{
    Journal::FlushAllNow();
    KeepCrashJournal();
}

} // namespace plat
