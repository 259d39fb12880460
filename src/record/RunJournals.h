#pragma once
// The journals a run writes: the one --record asks for, and the always-on flight recorder
// (last-run.journal in the state folder, the four runs before kept as last-run.1.journal ...
// last-run.4.journal), which window runs keep and headless runs keep only with --flight-recorder.
// A run ended by a fatal error or a crash still leaves its journals, written up to that moment;
// the flight recorder's is kept as last-crash.journal too, which later runs leave alone until the
// next crash, and the fatal message names it. A flight recorder that cannot be kept (no state
// folder, one that cannot be written, a full disk) is said once and the run goes on.

#include "record/Journal.h"
#include "platform/Options.h"

#include <memory>
#include <string>

namespace plat {

class RunJournals {
public:
    RunJournals() = default;
    ~RunJournals();
    RunJournals(const RunJournals &) = delete;
    RunJournals &operator=(const RunJournals &) = delete;

    // Starts the event queue's history of the run, opens the journals the options ask for, writes
    // their headers and hands them to the event queue (Install the backend first). A --record file that cannot be made or written is
    // reported and the run goes on (ending with status 1); a flight recorder that cannot be made
    // or written is a warning.
    void Start(const Options &options);
    // Writes out and closes the journals.
    void Finish();

    // The fatal path: writes out every journal, keeps the flight recorder's as last-crash.journal
    // and says so.
    static void OnFatal();

private:
    std::unique_ptr<Journal> m_pRecord, m_pFlightRecorder;
};

} // namespace plat
