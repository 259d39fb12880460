/*
 * Turns a journal's text into a header and a body, and hands the body out in recorded order as a
 * run asks for it. Load parses the file and warns of differences, and Prepare puts the recorded
 * options and device data in place. TakePump, Reading, Status and Capture then move separate
 * cursors through the body, and all of them stop at the mark of the next rewind. PassRewind moves
 * the cursors to that mark and so opens the next branch. Once a branch is played out, TakePump
 * adds a quit event, unless the replay is a run's own history.
 */
#include "platform/DataFiles.h"
#include "platform/Exit.h"
#include "record/Replay.h"

#include "devices/JoystickConfig.h"
#include "devices/ParallelPort.h"

#include "platform/Options.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace plat {

namespace {

constexpr size_t kMaxLine = 4096;

// "<whole>[.<up to 6 digits>]" as microseconds; false for anything else.
bool ParseMicros(const std::string &word, uint64_t &micros)
{
    // "9.5" gives whole 9 and frac 5, which is padded to 500000, so the result is 9500000. "1."
    // and ".5" pass, a lone "." does not.
    uint64_t whole = 0, frac = 0;
    size_t i = 0;
    int wholeDigits = 0, fracDigits = 0;
    for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i, ++wholeDigits) {
        // Tested before the digit is added, so whole stays below about 10^10 and its product with
        // a million fits 64 bits.
        if (whole > 1000000000ull)
            return false;
        whole = whole * 10 + static_cast<uint64_t>(word[i] - '0');
    }
    if (i < word.size() && word[i] == '.') {
        for (++i; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i, ++fracDigits) {
            if (fracDigits >= 6)
                return false;
            frac = frac * 10 + static_cast<uint64_t>(word[i] - '0');
        }
    }
    if (i != word.size() || (wholeDigits == 0 && fracDigits == 0))
        return false;
    for (int k = fracDigits; k < 6; ++k)
        frac *= 10;
    micros = whole * 1000000ull + frac;
    return true;
}

bool ParseLong(const std::string &word, long long lo, long long hi, long long &value)
{
    if (word.empty())
        return false;
    // strtoll reports overflow through errno alone and does not clear it on success, so an old
    // error would refuse a good number. On failure value stays as it was.
    errno = 0;
    char *end = nullptr;
    const long long v = std::strtoll(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi)
        return false;
    value = v;
    return true;
}

bool IsHex(const std::string &s)
{
    // Two digits make a byte, so an odd count is refused. An empty string is refused too, which is
    // why "none" and "-" are handled as words of their own by the callers.
    if (s.empty() || s.size() % 2)
        return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

// A header line into the header; false with the reason.
bool ParseHeaderLine(const std::vector<std::string> &w, const std::string &rest, JournalHeader &h, std::string &why)
{
    // The branches test the number of words together with the key, so a known key with too few or
    // too many words ends in the last branch and is reported as no header line.
    const std::string &key = w[0];
    if (key == "version" && w.size() >= 2) {
        h.version = rest;
    } else if (key == "option" && w.size() == 3) {
        // Only the options a recording writes, each within what the command line takes: a journal
        // from anyone may name no file to read and no run without end.
        Options scratch;
        std::string problem;
        // The value is tried on a throwaway Options, so parsing leaves the options of this run
        // alone; Prepare applies the kept ones later.
        if (!IsFlightOption(w[1]) || !SetFlightOption(scratch, w[1], w[2], problem)) {
            why = "the option \"" + w[1] + " " + w[2] + "\" is refused: " +
                  (IsFlightOption(w[1]) ? problem
                                        : "a journal carries only dt, controller, transmitter, mouse-dpi, joystick, "
                                          "diagnose, map-joystick, turbulence, thermals, air-seed, lesson, touchdown-report and debrief");
            return false;
        }
        h.options.emplace_back(w[1], w[2]);
    } else if (key == "data" && w.size() == 3 && w[1].size() == 8 && IsHex(w[1])) {
        // The eight digits demanded above keep the value within 32 bits.
        h.dataFiles.emplace_back(w[2], static_cast<uint32_t>(std::strtoul(w[1].c_str(), nullptr, 16)));
    } else if (key == "start-of-day" && w.size() == 2) {
        long long v = 0;
        if (!ParseLong(w[1], 0, 24LL * 360000LL, v)) {
            why = "the start of day \"" + w[1] + "\" is not hundredths of a second of a day";
            return false;
        }
        h.startOfDay = static_cast<long>(v);
    } else if (key == "controller" && w.size() == 2) {
        h.controller = w[1];
    } else if (key == "calibration" && w.size() == 2 && (w[1] == "none" || IsHex(w[1]))) {
        h.calibration = w[1] == "none" ? "" : w[1];
    } else if (key == "ppm-calibration" && w.size() == 2 && IsHex(w[1]) && w[1].size() <= 64) {
        h.ppmCalibration = w[1];
    } else if (key == "device-calibration" && w.size() == 3 && w[1].size() == 32 && IsHex(w[1]) && IsHex(w[2]) &&
               w[2].size() <= 64 && h.deviceCalibrations.size() < kMaxDeviceCalibrations) {
        // A line past the limit on their number fails the condition and refuses the journal; it is
        // not dropped quietly.
        h.deviceCalibrations.emplace_back(w[1], w[2]);
    } else if (key == "setting" && w.size() == 3) {
        h.settings.emplace_back(w[1], w[2]);
    } else if (key == "joystick-mapping" && w.size() >= 2) {
        // Set for "default" as well, so that a recording without entries differs from a journal
        // without the line: Prepare uses no entries for the first and the local file for the
        // second.
        h.mappingsRecorded = true;
        if (rest == "default")
            return true;
        JoystickConfig check;
        const std::vector<std::string> problems = check.Parse(rest, "joystick-mapping");
        if (!problems.empty() || check.Entries().size() != 1) {
            why = "the joystick mapping \"" + rest + "\" is not a joysticks.conf entry" +
                  (problems.empty() ? "" : " (" + problems.front() + ")");
            return false;
        }
        h.joystickMappings.push_back(rest);
    } else if (key == "own-lesson" && w.size() == 3) {
        // A piece of one of the recording pilot's own lessons: named as a lesson is, its text within
        // the limits of a lesson file and of their number.
        Options scratch;
        std::string problem;
        // The lesson option also takes a number, but an own lesson is found by its name, so a name
        // of digits alone is refused.
        if (!SetFlightOption(scratch, "lesson", w[1], problem) || w[1].find_first_not_of("0123456789") == std::string::npos) {
            why = "the own lesson \"" + w[1] + "\" is not a lesson's name";
            return false;
        }
        // The same name as on the line before continues that lesson. Any other name starts a new
        // one and must not have occurred earlier: pieces of A, A, B are fine, a further A is
        // refused.
        if (h.ownLessons.empty() || h.ownLessons.back().name != w[1]) {
            for (const OwnLesson &l : h.ownLessons)
                if (l.name == w[1]) {
                    why = "the own lesson \"" + w[1] + "\" is recorded twice";
                    return false;
                }
            if (h.ownLessons.size() >= kMaxOwnLessons) {
                why = "more than " + std::to_string(kMaxOwnLessons) + " own lessons";
                return false;
            }
            // The entry is made before the text is looked at, so "-" leaves a lesson with empty
            // text.
            h.ownLessons.push_back(OwnLesson{w[1], ""});
        }
        if (w[2] == "-")
            return true;
        // Two digits stand for one byte, so a piece may have 2048 digits. The total is tested
        // before the piece is appended, which keeps the text within the limit at all times.
        if (!IsHex(w[2]) || w[2].size() > 2 * JournalHeader::kOwnLessonPiece ||
            h.ownLessons.back().text.size() + w[2].size() / 2 > kMaxLessonFileBytes) {
            why = "the own lesson \"" + w[1] + "\" is not the hexadecimal text of a lesson of at most " +
                  std::to_string(kMaxLessonFileBytes) + " bytes";
            return false;
        }
        for (size_t i = 0; i + 1 < w[2].size(); i += 2)
            h.ownLessons.back().text += static_cast<char>(std::strtoul(w[2].substr(i, 2).c_str(), nullptr, 16));
    } else {
        why = "\"" + key +
              "\" is not a journal header line (version, option, data, start-of-day, controller, calibration, "
              "ppm-calibration, device-calibration, joystick-mapping, setting, own-lesson)";
        return false;
    }
    return true;
}

} // namespace

// Fills r line by line and does not clear it first, so r must be fresh, and after a false return
// it may hold part of the journal and must not be played.
bool Replay::Parse(const std::string &textIn, Replay &r, int &badLine, std::string &why, std::string &warning)
{
    std::string text = textIn;
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    if (!text.empty() && text.back() != '\n') {
        text.erase(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
        warning = "it ends in the middle of line " + std::to_string(lines + 1) + " (a run cut short); playing it up to line " +
                  std::to_string(lines);
    }
    std::istringstream in(text);
    int number = 0;
    bool body = false, magic = false;
    uint64_t lastMicros = 0;
    int lastTimedLine = 0;
    auto fail = [&](const std::string &reason) {
        badLine = number;
        why = reason;
        return false;
    };
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        // Measured before the comment is cut off, so a long comment counts towards the limit too.
        if (raw.size() > kMaxLine)
            return fail("the line is longer than " + std::to_string(kMaxLine) + " characters");
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        const std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        if (!magic) {
            magic = true;
            if (w.size() != 2 || w[0] != "volantor-journal")
                return fail("not a journal: the first line is not \"volantor-journal 1\"");
            if (w[1] != "1")
                return fail("journal format " + w[1] + " is not known (this program reads format 1)");
            continue;
        }
        uint64_t micros = 0;
        // A first word that reads as a time makes a body line, anything else a header line. After
        // the first body line no header line is taken, so the header is complete before the body
        // begins.
        if (!ParseMicros(w[0], micros)) {
            if (body)
                return fail("the time \"" + w[0] + "\" is not a number of seconds");
            // Takes the rest from the line itself, since the split words have lost their spacing:
            // a version text or a mapping keeps its inner blanks and loses those at both ends.
            const size_t at = line.find(w[0]) + w[0].size();
            std::string rest = line.substr(line.find_first_not_of(" \t", at) == std::string::npos ? line.size()
                                                                                                   : line.find_first_not_of(" \t", at));
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
                rest.pop_back();
            if (!ParseHeaderLine(w, rest, r.m_header, why)) {
                badLine = number;
                return false;
            }
            continue;
        }
        body = true;
        // Equal times are allowed, as one pump has many lines. This test must come before the next
        // one, whose unsigned difference would wrap around if the time went backwards.
        if (micros < lastMicros)
            return fail("the time " + w[0] + " is before the time of line " + std::to_string(lastTimedLine));
        if (micros - lastMicros > kMaxGapMicros)
            return fail("the time " + w[0] + " is more than " + std::to_string(kMaxGapMicros / 1000000) +
                        " s after " + (lastTimedLine ? "the time of line " + std::to_string(lastTimedLine) : "the start") +
                        " (a run names its clock at least once a second)");
        lastMicros = micros;
        lastTimedLine = number;
        if (w.size() >= 2 && (w[1] == "pump" || w[1] == "clock" || w[1] == "timer" || w[1] == "day" || w[1] == "status" ||
                              w[1] == "take" || w[1] == "present" || w[1] == "capture" || w[1] == "rewind")) {
            // Inside this block the name body means the journal's contents and hides the flag of
            // the same name outside.
            JournalBody &body = r.m_body;
            if (w[1] == "capture") {
                if (w.size() != 3 || (w[2] != "0" && w[2] != "1"))
                    return fail("expected \"<seconds> capture 1|0\"");
                body.AddCapture(w[2] == "1");
            } else if (w[1] == "rewind") {
                long long n = 0;
                if (w.size() != 3 || !ParseLong(w[2], 1, INT64_MAX / 2, n))
                    return fail("expected \"<seconds> rewind <pump from 1>\"");
                // With 300 as the last pump, a rewind to 301 is taken and one to 302 refused.
                // Before any pump line m_nLastPump is -1, so every rewind is refused.
                if (n > r.m_nLastPump + 1)
                    return fail("the rewind to pump " + w[2] + " goes to a pump the run has not reached (its last is " +
                                std::to_string(r.m_nLastPump) + ")");
                // The mark holds how many groups, readings, port reads and capture answers came
                // before this line. Those counts divide one branch from the next during play.
                body.rewinds.push_back(body.Here(static_cast<long>(n)));
                r.m_nLastPump = static_cast<long>(n) - 1; // the new branch's pumps follow from there
            } else if (w[1] == "status") {
                long long port = 0, count = 1;
                // Without a count the run stands for one read. A fifth word has at least one
                // character, since the split yields no empty words, so looking at its first is
                // allowed.
                if ((w.size() != 4 && w.size() != 5) || !ParseLong(w[2], 1, kPorts - 1, port) || w[3].size() != 2 ||
                    !IsHex(w[3]) || (w.size() == 5 && (w[4][0] != 'x' || !ParseLong(w[4].substr(1), 1, INT64_MAX / 2, count))))
                    return fail("expected \"<seconds> status <port 1-3> <two hexadecimal digits> [x<count>]\"");
                // Equal runs in a row (one cut by a rewind's line, say) stay apart: each is one line.
                body.status[port].push_back(JournalBody::StatusRun{
                    static_cast<unsigned char>(std::strtoul(w[3].c_str(), nullptr, 16)), static_cast<uint64_t>(count)});
                // The total over all runs, which TakePump compares with the reads handed out to
                // see whether any are left.
                body.statusReads[port] += static_cast<uint64_t>(count);
            } else if (w[1] == "pump") {
                long long n = 0;
                if (w.size() != 3 || !ParseLong(w[2], 0, INT64_MAX / 2, n))
                    return fail("expected \"<seconds> pump <number>\"");
                if (n <= r.m_nLastPump)
                    return fail("pump " + w[2] + " does not follow pump " + std::to_string(r.m_nLastPump));
                // Before the first pump m_nLastPump is -1 and counts as 0 here, so the first pump
                // may be at most 10000.
                if (n - std::max(r.m_nLastPump, 0L) > kMaxPumpStep)
                    return fail("pump " + w[2] + " is more than " + std::to_string(kMaxPumpStep) + " pumps after " +
                                (r.m_nLastPump < 0 ? std::string("the start") : "pump " + std::to_string(r.m_nLastPump)) +
                                " (a run names a pump at least once a second)");
                r.m_nLastPump = static_cast<long>(n);
                body.BeginGroup(r.m_nLastPump);
            } else if (w[1] == "take" || w[1] == "present") {
                long long v = 0;
                if (w.size() != 3 || !ParseLong(w[2], 0, INT64_MAX / 2, v))
                    return fail("expected \"<seconds> " + w[1] + " <microseconds>\"");
                // These two kinds carry their value in the third word; the time at the start of
                // the line is not the reading.
                body.AddReading(static_cast<int>(w[1] == "take" ? ClockKind::TAKE : ClockKind::PRESENT),
                                static_cast<uint64_t>(v));
            } else if (w[1] == "day") {
                long long h = 0;
                if (w.size() != 3 || !ParseLong(w[2], 0, 24LL * 360000LL, h))
                    return fail("expected \"<seconds> day <hundredths 0-8640000>\"");
                body.AddReading(static_cast<int>(ClockKind::DAY), static_cast<uint64_t>(h));
            } else {
                if (w.size() != 2)
                    return fail("expected \"<seconds> " + w[1] + "\"");
                // Here the time of the line is itself the reading: "0.020000 clock" gives 20000
                // microseconds.
                body.AddReading(static_cast<int>(w[1] == "clock" ? ClockKind::MONOTONIC : ClockKind::TIMER), micros);
            }
            continue;
        }
        // Whatever is no keyword of the journal must be a line of the script format. One line may
        // give several events, which all go to the current pump's group.
        std::vector<ScriptEvent> events;
        if (!Script::ParseLine(line, events, why)) {
            badLine = number;
            return false;
        }
        // The group count being equal to that of the last rewind's mark means that no pump line
        // has followed the rewind. An event there has no pump in the new branch to belong to.
        if (r.m_body.groups.empty() || (!r.m_body.rewinds.empty() && r.m_body.groups.size() == r.m_body.rewinds.back().groups))
            return fail("an event before the first pump line" +
                        std::string(r.m_body.groups.empty() ? "" : " after the rewind"));
        for (ScriptEvent &e : events)
            r.m_body.AddEvent(e);
    }
    if (!magic || r.m_header.version.empty()) {
        badLine = number == 0 ? 1 : number;
        why = !magic ? "the journal is empty" : "the journal has no version line";
        return false;
    }
    return true;
}

std::unique_ptr<Replay> Replay::Load(const std::string &path)
{
    const std::string text = Script::ReadOrExit(path, "journal", kMaxFileBytes);
    auto replay = std::make_unique<Replay>();
    int badLine = 0;
    std::string why, warning;
    if (!Parse(text, *replay, badLine, why, warning)) {
        std::fprintf(stderr, "volantor: %s:%d: %s; the journal is not played\n", path.c_str(), badLine, why.c_str());
        Exit(1);
    }
    if (!warning.empty())
        std::fprintf(stderr, "volantor: warning: %s %s\n", path.c_str(), warning.c_str());
    const JournalHeader &h = replay->m_header;
    std::string differs;
    if (h.version != VOLANTOR_VERSION)
        differs = "by volantor " + h.version + " (this is " + VOLANTOR_VERSION + ")";
    // The lists are compared as a whole first; the maps are built just to find which names differ
    // when they are not equal.
    const auto now = JournalHeader::DataChecksums(DataDir());
    if (now != h.dataFiles) {
        std::map<std::string, uint32_t> mine(now.begin(), now.end()), theirs(h.dataFiles.begin(), h.dataFiles.end());
        int n = 0;
        std::string first;
        // Files the journal names that are absent here or have another checksum. The first one
        // found is kept for the message and the others are counted.
        for (const auto &[name, crc] : theirs)
            if (mine.find(name) == mine.end() || mine[name] != crc) {
                if (n++ == 0)
                    first = name;
            }
        // Files that exist here alone. The count goes up for these names only, because the part
        // after && is not evaluated for the others.
        for (const auto &[name, crc] : mine)
            if (theirs.find(name) == theirs.end() && n++ == 0)
                first = name;
        differs += std::string(differs.empty() ? "" : " and ") + "with other data files (" + first +
                   (n > 1 ? " and " + std::to_string(n - 1) + " more" : "") + " differ)";
    }
    if (!differs.empty())
        std::fprintf(stderr, "volantor: warning: %s was recorded %s; playing it anyway\n", path.c_str(), differs.c_str());
    return replay;
}

// The last pump is set to nEndPump - 1, as Parse leaves it after a rewind line. m_bEndless makes
// TakePump return before its test for the end, so this play adds no quit of its own.
Replay::Replay(const JournalHeader &header, const JournalBody &body, long nEndPump)
    : m_header(header), m_body(body), m_nLastPump(nEndPump - 1), m_bEndless(true)
{
}

size_t Replay::GroupLimit() const
{
    // Groups from the mark on belong to the next branch and may have lower pump numbers than those
    // just played. Without this limit TakePump would hand them out before the program has gone
    // back.
    const JournalBody::Mark *pRewind = NextRewind();
    return pRewind ? pRewind->groups : m_body.groups.size();
}

void Replay::TakePump(long nPump, std::vector<ScriptEvent> &events)
{
    const size_t nLimit = GroupLimit();
    // Takes skipped pumps as well: if the program asks for pump 5 after pump 2, the groups of 3, 4
    // and 5 come out together, in order.
    while (m_nNextGroup < nLimit && m_body.groups[m_nNextGroup].pump <= nPump) {
        m_body.EventsOf(m_nNextGroup++, events);
    }
    if (m_bEndless)
        return;
    // The end: every event taken and, past the last pump the journal names, every reading handed
    // back (a replay that went another way than the recording stops a while later all the same).
    // A branch that the replayed program does not leave at its rewind ends the same way.
    const JournalBody::Mark *pRewind = NextRewind();
    // Readings and port reads count as left up to the next rewind's mark, or to the end of the
    // body when no rewind follows.
    bool bReadingsLeft = false;
    for (int k = 0; k < kKinds; ++k)
        bReadingsLeft = bReadingsLeft || m_nNextReading[k] < (pRewind ? pRewind->readings[k] : m_body.readings[k].size());
    for (int n = 1; n < kPorts; ++n)
        bReadingsLeft = bReadingsLeft || m_nStatusRead[n] < (pRewind ? pRewind->statusReads[n] : m_body.statusReads[n]);
    // Once a port's reads have run out the replay cannot follow the recording, so it quits here
    // even with groups left to play.
    if (m_bStatusRanOut) {
        ScriptEvent quit;
        quit.kind = ScriptEvent::QUIT;
        events.push_back(quit);
        return;
    }
    // A rewind may go far back from where its branch ended. If a branch has groups up to pump 300
    // and then rewinds to 271, nBranchEnd is 270 but nLastNamed is 300, so the pumps 271 to 300
    // are still played.
    const long nBranchEnd = pRewind ? pRewind->pump - 1 : m_nLastPump;
    const long nLastNamed = pRewind && pRewind->groups > 0 ? std::max(nBranchEnd, m_body.groups[pRewind->groups - 1].pump)
                                                           : nBranchEnd;
    // With readings left the replay goes on for up to kPumpsPastTheEnd further pumps, so that the
    // program can ask for them; with none left it ends at the first pump past nLastNamed.
    if (m_nNextGroup >= nLimit && nPump > nLastNamed && (!bReadingsLeft || nPump > nLastNamed + kPumpsPastTheEnd)) {
        if (pRewind && !m_bDivergenceSaid) {
            m_bDivergenceSaid = true;
            std::fprintf(stderr, "volantor: warning: the replay went another way than the recording: the journal "
                                 "rewinds to pump %ld where the replay did not; it ends\n",
                         pRewind->pump);
        }
        ScriptEvent quit;
        quit.kind = ScriptEvent::QUIT;
        events.push_back(quit);
    }
}

void Replay::TakeGroup(long nPump, std::vector<ScriptEvent> &events)
{
    // Needs the exact pump, unlike TakePump: if the next group is a later one, nothing is taken
    // and it stays for its own pump. No quit is added here.
    if (m_nNextGroup < GroupLimit() && m_body.groups[m_nNextGroup].pump == nPump) {
        m_body.EventsOf(m_nNextGroup++, events);
    }
}

void Replay::PassRewind(long nPump)
{
    const JournalBody::Mark *pRewind = NextRewind();
    // A rewind at another pump than the journal's is reported once and then still follows the
    // journal's next branch. With no rewind left in the journal there is no branch to go to, and
    // the cursors stay where they are.
    if (!pRewind || pRewind->pump != nPump) {
        if (!m_bDivergenceSaid)
            std::fprintf(stderr,
                         "volantor: warning: the replay went another way than the recording: it rewinds to pump %ld "
                         "where the journal %s\n",
                         nPump, pRewind ? ("rewinds to pump " + std::to_string(pRewind->pump)).c_str() : "has no rewind");
        m_bDivergenceSaid = true;
        if (!pRewind)
            return;
    }
    // What the branch left holds and the program did not take belongs to the branch left.
    m_nNextGroup = pRewind->groups;
    for (int k = 0; k < kKinds; ++k)
        m_nNextReading[k] = pRewind->readings[k];
    for (int n = 1; n < kPorts; ++n) {
        // Port reads are stored as runs while the mark counts single reads, so the place is found
        // by walking whole runs from the start. With runs of 3121 and 1 and a mark of 3122, both
        // are passed and the next run is the third.
        m_nStatusRead[n] = 0;
        m_nNextStatus[n] = 0;
        m_nStatusTaken[n] = 0;
        while (m_nNextStatus[n] < m_body.status[n].size() &&
               m_nStatusRead[n] + m_body.status[n][m_nNextStatus[n]].count <= pRewind->statusReads[n])
            m_nStatusRead[n] += m_body.status[n][m_nNextStatus[n]++].count;
    }
    m_nNextCapture = pRewind->captures;
    // From here on NextRewind gives the following mark, which moves the limits of TakePump,
    // Reading, Status and Capture to the end of the new branch.
    ++m_nNextRewind;
}

uint64_t Replay::Reading(ClockKind kind, uint64_t live)
{
    const int k = static_cast<int>(kind);
    const JournalBody::Mark *pRewind = NextRewind();
    // Stops at the next rewind's mark, so that a program that asks too often in this branch does
    // not use up the readings of the next one.
    if (m_nNextReading[k] < (pRewind ? pRewind->readings[k] : m_body.readings[k].size())) {
        m_nLastValue[k] = m_body.readings[k][m_nNextReading[k]++];
        // The live clock is kept beside the recorded value, as the starting point for readings
        // past the recorded ones.
        m_nLastLive[k] = live;
        m_bHadValue[k] = true;
        return m_nLastValue[k];
    }
    // With no recorded reading of this kind handed out yet there is nothing to go on from, so the
    // live clock is used as it is.
    if (!m_bHadValue[k])
        return live;
    // The time of day counts hundredths of a second, so it is not moved on by the live difference
    // and stands still at its last value.
    if (kind == ClockKind::DAY)
        return m_nLastValue[k];
    // With a last value of 20000 taken at live 500000, a call at live 516000 gives 36000. A live
    // clock that went backwards adds nothing, so the result does not fall below the last recorded
    // value.
    return m_nLastValue[k] + (live > m_nLastLive[k] ? live - m_nLastLive[k] : 0);
}

unsigned char Replay::Status(int n)
{
    if (n < 1 || n >= kPorts)
        return kEmptyPortReads;
    const JournalBody::Mark *pRewind = NextRewind();
    // The second test keeps a branch from reading into the runs of the next one. Running out sets
    // a flag that TakePump turns into a quit, and the warning is printed once for all ports.
    if (m_nNextStatus[n] >= m_body.status[n].size() || (pRewind && m_nStatusRead[n] >= pRewind->statusReads[n])) {
        if (!m_bStatusRanOut)
            std::fprintf(stderr,
                         "volantor: warning: the journal's reads of parallel port %d ran out (a run cut short); the replay "
                         "ends\n",
                         n);
        m_bStatusRanOut = true;
        return kEmptyPortReads;
    }
    const JournalBody::StatusRun &run = m_body.status[n][m_nNextStatus[n]];
    ++m_nStatusRead[n];
    // A run of 3121 gives its value 3121 times before the cursor moves on. m_nStatusRead grows
    // with every read, since the marks count reads and not runs.
    if (++m_nStatusTaken[n] >= run.count) {
        m_nStatusTaken[n] = 0;
        ++m_nNextStatus[n];
    }
    return run.value;
}

bool Replay::Capture()
{
    const JournalBody::Mark *pRewind = NextRewind();
    // The cursor moves only when an answer is left, because the part after && is skipped otherwise
    // and the result is then false.
    return m_nNextCapture < (pRewind ? pRewind->captures : m_body.captures.size()) && m_body.captures[m_nNextCapture++];
}

namespace {
// A recorded calibration's bytes from its hexadecimal form.
std::string CalibrationBytes(const std::string &hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16));
    return bytes;
}
} // namespace

void Replay::Prepare()
{
    m_header.ApplyOptions();
    // The recorded calibrations (joystick.cal, ppm.cal) and joystick mappings stand in for the
    // local files, in memory: a replay writes no file of its own anywhere, and reads and writes
    // none of the pilot's.
    UseRecordedCalibrations(m_header, false);
    // A journal without mappings is mapped by the local joysticks.conf, read here once: a mapping
    // its replay makes stays in memory all the same.
    std::string conf, why;
    // Recorded entries are joined into one text, a line each. Otherwise the local file is read,
    // and a failure is printed only when it comes with a reason.
    if (m_header.mappingsRecorded) {
        for (const std::string &m : m_header.joystickMappings)
            conf += m + "\n";
    } else if (!ReadJoystickConfigText(conf, why) && !why.empty()) {
        std::printf("%s; its joystick mappings are not used\n", why.c_str());
    }
    // Called with an empty text too, as after "default", so that the recording's lack of entries
    // takes effect and the local file is not used instead.
    UseRecordedJoystickConfig(conf);
    // The recording pilot's own lessons, in memory in place of the viewer's.
    UseRecordedOwnLessons(&m_header.ownLessons);
}

void Replay::UseRecordedCalibrations(const JournalHeader &header, bool bAlsoSave)
{
    const std::string bytes = CalibrationBytes(header.calibration);
    // A calibration that was not recorded goes on as a null pointer and not as empty bytes.
    UseRecordedCalibration(header.calibration.empty() ? nullptr : &bytes, JoystickSource::DEVICE, bAlsoSave);
    const std::string ppmBytes = CalibrationBytes(header.ppmCalibration);
    UseRecordedCalibration(header.ppmCalibration.empty() ? nullptr : &ppmBytes, JoystickSource::PPM, bAlsoSave);
    std::vector<std::pair<std::string, std::string>> devices;
    for (const auto &[guid, hex] : header.deviceCalibrations)
        devices.emplace_back(guid, CalibrationBytes(hex));
    UseRecordedDeviceCalibrations(devices, bAlsoSave);
}

} // namespace plat
