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

// The message of the fatal path, made when the flight recorder opens (a signal handler may not
// build strings).
char g_fatalNote[1024] = "";
volatile std::sig_atomic_t g_bNoted = 0;

void WriteFatalNote()
{
    if (g_bNoted || g_fatalNote[0] == '\0')
        return;
    g_bNoted = 1;
    const ssize_t n = ::write(STDERR_FILENO, g_fatalNote, std::strlen(g_fatalNote));
    (void)n;
}

extern "C" void OnCrashSignal(int sig)
{
    Journal::FlushAllNow();
    WriteFatalNote();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

} // namespace

RunJournals::~RunJournals() { Finish(); }

void RunJournals::Start(const Options &options)
{
    const bool bFlightRecorder = (!options.headless || options.flightRecorder) && options.replay.empty();
    if (options.record.empty() && !bFlightRecorder)
        return;
    const JournalHeader header = JournalHeader::OfThisRun();
    EventQueue &events = Events();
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
    }
    // A replay is no new flight: the flight recorder keeps the run that was replayed.
    if (bFlightRecorder) {
        const std::string path = Journal::FlightRecorderPath();
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        std::filesystem::rename(path, Journal::PreviousFlightRecorderPath(), ec);
        m_pFlightRecorder = std::make_unique<Journal>();
        std::string why;
        if (m_pFlightRecorder->Open(path, why)) {
            m_pFlightRecorder->WriteHeader(header);
            events.AddJournal(m_pFlightRecorder.get());
            std::snprintf(g_fatalNote, sizeof g_fatalNote,
                          "volantor: the flight recorder kept this run in %s (volantor --replay %s plays it)\n",
                          path.c_str(), path.c_str());
            g_bNoted = 0;
            for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
                std::signal(sig, OnCrashSignal);
        } else {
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
    WriteFatalNote();
}

} // namespace plat
