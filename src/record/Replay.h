#pragma once
// Reads a journal (written by Journal, by --record or the flight recorder) and plays it back: each
// pump takes the events the recorded pump took, and each reading of a platform clock gets the value
// the recorded run read, so the replay steps exactly as the recording did.
//
// A journal is sent from pilot to pilot, so it is read as input from a stranger: it can name no
// file to read or write, start no run without end and change nothing on the viewer's machine. A
// replay reads the journal alone (the data directory's files only for their checksums, and the
// data files a flight reads anyway), keeps the recorded calibration and joystick mappings in
// memory, writes no file of its own, and leaves joystick.cal, joysticks.conf and the flight
// recorder alone.
//
// Format: text lines, '#' starts a comment, blank lines are skipped. First the header, one item a
// line, then the body in the order things happened, each line "<seconds> <what>" with the seconds
// never going backwards:
//   volantor-journal 1                 the first line
//   version <text>                     the program that recorded it
//   option <name> <value>              a flight-changing option, only these, each with a value the
//                                      command line takes for it (platform/Options.h):
//                                        dt <seconds 0.001-1>          controller <name>
//                                        transmitter sim               mouse-dpi <100-25600>
//                                        joystick <number or name>     map-joystick yes
//                                        diagnose <name> or aerofoil:<file of the data's Aerofoil
//                                                  folder, no path>
//                                        turbulence light|moderate|strong
//                                        thermals few|many
//                                        air-seed <0-4294967295>: the seed of the air's random
//                                                  streams (turbulence, gusts, thermals)
//                                        time-scale 0.5|0.25: the flight started in slow motion
//                                        lesson <number or lesson name, no path>
//                                        touchdown-report on|off       debrief on|off
//                                      any other name or value refuses the journal; a journal
//                                      without the last two had neither (a journal of a version
//                                      before 0.2.0 also has the top menu without "Lessons")
//   data <crc32 hex> <path>            the checksum of a file under Def/, Fig/, Aerofoil/ or
//                                      Lessons/, its path below the data directory (compared,
//                                      never opened)
//   start-of-day <hundredths>          the time of day at start
//   controller <name>                  the --controller choice, or default
//   calibration <hex>|none             joystick.cal's bytes
//   ppm-calibration <hex>              ppm.cal's bytes (the sound-card transmitter's calibration),
//                                      only when there was one
//   device-calibration <guid> <hex>  a second joystick's calibration (joystick-<guid>.cal), one
//                                    line each, at most 16; a journal without them has none
//   joystick-mapping <entry>|default   a joysticks.conf entry (JoystickConfig.h) of the recording
//                                      machine, one line each, or default when it had none; the
//                                      replay maps the joysticks by these alone (a journal without
//                                      the line is mapped by the local joysticks.conf, read, never
//                                      written)
//   setting <name> <value>             a setting the run started with (sim/Settings.h), one line
//                                      each; the replay starts with these, not settings.conf's
//   own-lesson <name> <hex>|-          a piece of the text of one of the recording pilot's own
//                                      lessons (at most 1024 bytes a line, pieces of one lesson on
//                                      lines in a row; - for an empty one): the replay lists these in
//                                      place of the viewer's own lessons (at most 32, each at most
//                                      16 KiB)
//   <seconds> pump <n>                 the n-th pump since start (n growing) took the events below;
//                                      pump 0 is the devices' state at start
//   <seconds> <event>                  an event of the script format (Script.h), of that pump
//   <seconds> clock                    a reading of the monotonic clock: the seconds themselves
//   <seconds> timer                    a reading of the Timer stopwatch's clock: the seconds
//   <seconds> day <hundredths>         a reading of the time of day
//   <seconds> take <micros>            the input check's reading of the monotonic clock of the last
//                                      pump that took the pilot's input (the seconds are those of
//                                      the line before)
//   <seconds> present <micros>         its reading of the clock of the last page presented
//   <seconds> capture 1|0              whether the sound-card transmitter's capture opened (the
//                                      seconds are those of the line before); a replay opens none
//   <seconds> status <port> <hex>[ x<count>]
//                                      reads of a parallel port's status register (port 1-3, the
//                                      value in two hexadecimal digits), count reads in a row of that
//                                      value (1 without the count); the seconds are those of the
//                                      line before. Only ports that are not the simulated
//                                      transmitter interface are journaled; the acknowledge edges
//                                      (the port's interrupt) are not
//   <seconds> rewind <n>               the pilot went back in the flight (R): the run was played
//                                      again from its start to the moment before pump n of the
//                                      branch above (n at least 1, at most one past its last pump),
//                                      and the lines below are the new branch from there, its pumps
//                                      numbered from n on; the seconds are those of the line before
// Example:
//   volantor-journal 1
//   version 0.1.0
//   option mouse-dpi 800
//   option turbulence strong
//   option air-seed 3600000
//   data 8a9f0c31 Def/General.def
//   start-of-day 3600000
//   controller default
//   calibration none
//   joystick-mapping 0300aa3b8c2d00000060000011010000 Ax=3r Ay=1 Bx=0 By=2 A1=0 A2=1 B1=2 B2=3
//   setting controller mouse
//   0.000000 day 3600000
//   0.016667 pump 3
//   0.016667 key down ESC
//   0.016667 ppm frame 1500 1497 1102 1500 1500 1500 1500 1500
//   0.020000 clock
//   0.020000 status 2 78 x3121
//   0.020000 status 2 38
//   9.500000 rewind 271
//   9.516667 pump 271
//   9.516667 mouse move 3 0
// Limits: the file at most 256 MiB (kMaxFileBytes) and a regular file; a line of at most 4096
// characters; counts fit 63 bits. A journal grows only as a real run can: a run names its pump at
// least once a second and pumps at most about a thousand times a second, so each pump line is at
// most 10000 pumps (kMaxPumpStep) past the one before (the first past 0), and each line's time at
// most 60 s (kMaxGapMicros) past the line before (the first past 0). A journal cut
// short in the middle of its last line (as a crash leaves it) plays up to its last complete line,
// with a warning; any other damage (a line that is none of the above, an unknown event, times or
// pump numbers going backwards or leaping, a rewind to a pump the branch has not reached, an event
// before the first pump) refuses the journal, naming the line, with status 1. A replay follows
// the branches as the recorded run did: at a rewind the replayed program goes back itself (the
// same R at the same moment), and only then takes the lines after it.
// Once every event and reading is played, past the last pump the journal names, the replay ends
// as closing the window does. A replay that reads a port's status more often than the recording
// did (its status lines run out, as in a journal cut short) warns once and ends at the next pump;
// the reads past the end read as a port that is not there.

#include "record/EventQueue.h"
#include "record/JournalBody.h"
#include "record/JournalHeader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class Replay {
public:
    static constexpr size_t kMaxFileBytes = 256u << 20;
    static constexpr long kMaxPumpStep = 10000;
    static constexpr uint64_t kMaxGapMicros = 60u * 1000000u;

    Replay() = default;
    // The play of a run's own history up to the pump before nEndPump (a rewind): it never ends
    // the run by itself.
    Replay(const JournalHeader &header, const JournalBody &body, long nEndPump);
    Replay(const Replay &) = delete;
    Replay &operator=(const Replay &) = delete;

    // Parses a journal's text. False with the 1-based number of the bad line and the reason;
    // warning says when the text was cut short.
    static bool Parse(const std::string &text, Replay &replay, int &badLine, std::string &why, std::string &warning);
    // Reads the file; a damaged journal is reported on standard error with its line and ends the
    // program with status 1. Warns (one line each) of a journal cut short and of one recorded by
    // another version or with other data files.
    static std::unique_ptr<Replay> Load(const std::string &path);

    const JournalHeader &Header() const { return m_header; }
    // The events of pump n (and of any earlier pump not yet taken); at the end of the journal, a
    // quit.
    void TakePump(long nPump, std::vector<ScriptEvent> &events);
    // The events of pump 0 (the devices' state at start), if the journal has them.
    void TakeGroup(long nPump, std::vector<ScriptEvent> &events);
    // The recorded reading of this kind; past the recorded ones, the last one moved on by the live
    // clock.
    uint64_t Reading(ClockKind kind, uint64_t live);
    // The recorded read of parallel port n's status register.
    unsigned char Status(int n);
    // The recorded answer of the sound-card transmitter's capture (false past the recorded ones).
    bool Capture();

    // The replayed program went back to the moment before pump nPump (it has played its own
    // history up to there): the journal's next branch follows. A rewind the journal does not have
    // there is said once: the replay then went another way than the recording.
    void PassRewind(long nPump);

    // Puts the recorded options into this run's, and the recorded calibration and joystick
    // mappings in place of the pilot's joystick.cal and joysticks.conf (in memory: neither file is
    // read or written, and no other file is made).
    void Prepare();
    // The recorded calibrations (joystick.cal, ppm.cal) in place of the files, in memory; with
    // bAlsoSave a calibration made is written to its file as well (a live run played again).
    static void UseRecordedCalibrations(const JournalHeader &header, bool bAlsoSave);

private:
    static constexpr int kKinds = JournalBody::kKinds;
    static constexpr int kPorts = JournalBody::kPorts;
    // Pumps after the journal's last named pump: a run names its pump at least once a second, and
    // pumps at most about a thousand times a second.
    static constexpr long kPumpsPastTheEnd = 100000;

    // How far the replay may go before the program has gone back at the journal's next rewind.
    const JournalBody::Mark *NextRewind() const
    {
        return m_nNextRewind < m_body.rewinds.size() ? &m_body.rewinds[m_nNextRewind] : nullptr;
    }
    size_t GroupLimit() const;

    JournalHeader m_header;
    JournalBody m_body;
    size_t m_nNextGroup = 0;
    long m_nLastPump = -1;
    bool m_bEndless = false; // a rewind's play of the run's history
    size_t m_nNextReading[kKinds] = {};
    uint64_t m_nLastValue[kKinds] = {};
    uint64_t m_nLastLive[kKinds] = {};
    bool m_bHadValue[kKinds] = {};
    size_t m_nNextStatus[kPorts] = {};
    uint64_t m_nStatusTaken[kPorts] = {}; // of the run m_nNextStatus
    uint64_t m_nStatusRead[kPorts] = {};  // of all runs
    bool m_bStatusRanOut = false;
    size_t m_nNextCapture = 0;
    size_t m_nNextRewind = 0;
    bool m_bDivergenceSaid = false;
};

} // namespace plat
