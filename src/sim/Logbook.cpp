/*
 * Turns finished flights into lines of a CSV file and reads them back, strictly enough that a
 * damaged line costs only itself. Append formats one line and adds it to the file; Read loads the
 * whole file and hands it to Parse, whose lines Sum and Best work on without touching the disk.
 * Format, Parse and the header text share one seven-field form and have to change together.
 */
#include "sim/Logbook.h"

#include "platform/AppendFile.h"
#include "platform/DataFiles.h"
#include "platform/InputFile.h"
#include "sim/Rewind.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

namespace {

// A field as the file keeps it: no comma, no line end, no control character.
std::string Field(const std::string &text)
{
    // Bytes are taken as unsigned so that those of UTF-8 text, 0x80 and up, pass unchanged instead
    // of comparing as negative and turning into spaces.
    std::string out;
    for (unsigned char c : text)
        out += c == ',' ? ';' : (c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c));
    return out;
}

bool Count(const std::string &text, int &value)
{
    // Empty text is refused by hand, since strtol reads it as 0 with end on the terminator. An
    // overflowing number comes back as the limit of long and fails the range test.
    char *end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0 || v > 1000000)
        return false;
    value = static_cast<int>(v);
    return true;
}

} // namespace

std::string Logbook::Path(std::string &why)
{
    const std::string folder = plat::StateFolder(why);
    return folder.empty() ? "" : folder + "/logbook.csv";
}

std::string Logbook::Format(const Line &l)
{
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", l.seconds);
    return Field(l.date) + "," + Field(l.flight) + "," + Field(l.result) + "," + seconds + "," +
           std::to_string(l.landings) + "," + std::to_string(l.crashes) + "," + Field(l.values) + "\n";
}

std::vector<Logbook::Line> Logbook::Parse(const std::string &text, int &skipped)
{
    std::vector<Line> lines;
    skipped = 0;
    bool first = true;
    std::istringstream in(text);
    for (std::string raw; std::getline(in, raw);) {
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        // A header further down is no header: it fails as a flight, since "seconds" is no number,
        // and counts as skipped. Blank lines are passed over uncounted.
        const bool header = first && raw == kHeader;
        first = false;
        if (header || raw.empty())
            continue;
        std::vector<std::string> f;
        size_t from = 0;
        // At most six commas are split. Too few leave fewer than seven fields, and one too many
        // stays in f[6]; the test below refuses both.
        for (int i = 0; i < 6; ++i) {
            const size_t comma = raw.find(',', from);
            if (comma == std::string::npos)
                break;
            f.push_back(raw.substr(from, comma - from));
            from = comma + 1;
        }
        f.push_back(raw.substr(from));
        Line l;
        char *stop = nullptr;
        bool ok = raw.size() <= kMaxLine && f.size() == 7 && f[6].find(',') == std::string::npos && !f[0].empty() &&
                  !f[1].empty() && !f[2].empty();
        for (unsigned char c : raw)
            ok = ok && c >= 0x20 && c != 0x7F; // the program writes no control character
        if (ok) {
            l.date = f[0];
            l.flight = f[1];
            l.result = f[2];
            // strtod also accepts "inf" and "nan", hence the isfinite test.
            l.seconds = std::strtod(f[3].c_str(), &stop);
            ok = !f[3].empty() && *stop == '\0' && std::isfinite(l.seconds) && l.seconds >= 0.0 && l.seconds < 1e7 &&
                 Count(f[4], l.landings) && Count(f[5], l.crashes);
            l.values = f[6];
        }
        if (ok)
            lines.push_back(l);
        else
            ++skipped;
    }
    return lines;
}

bool Logbook::Read(std::vector<Line> &lines, int &skipped, std::string &why)
{
    lines.clear();
    skipped = 0;
    const std::string path = Path(why);
    if (path.empty())
        return false;
    std::string bytes;
    // A false result with an empty why means that there is no file yet: a success with no lines.
    if (!plat::ReadOptionalInputFile(path, kMaxFileBytes, bytes, why))
        return why.empty();
    lines = Parse(bytes, skipped);
    return true;
}

Logbook::Totals Logbook::Sum(const std::vector<Line> &lines)
{
    Totals t;
    std::set<std::string> passed;
    for (const Line &l : lines) {
        ++t.flights;
        t.hours += l.seconds / 3600.0;
        t.landings += l.landings;
        t.crashes += l.crashes;
        // The set keeps a lesson passed three times as one.
        if (l.result == "passed" && l.flight.rfind("lesson ", 0) == 0)
            passed.insert(l.flight);
    }
    t.lessonsPassed = static_cast<int>(passed.size());
    return t;
}

std::string Logbook::Best(const std::vector<Line> &lines, const std::string &flight)
{
    std::string best;
    for (const Line &l : lines)
        if (l.flight == flight) {
            // One pass settles it; any other result of this flight reads as "failed".
            if (l.result == "passed")
                return "passed";
            best = "failed";
        }
    return best;
}

void Logbook::Append(const Line &line)
{
    if (Rewind::Replaying()) // a rewind plays the run again: its flights were written the first time
        return;
    std::string why;
    const std::string path = Path(why);
    bool ok = !path.empty();
    if (ok) {
        std::error_code ec;
        // A size that cannot be read also counts as a new file.
        const bool fresh = !std::filesystem::exists(path, ec) || std::filesystem::file_size(path, ec) == 0 || ec;
        ok = plat::AppendToFile(path, (fresh ? std::string(kHeader) + "\n" : "") + Format(line), why);
    }
    if (!ok && !m_bWarned) {
        m_bWarned = true;
        std::fprintf(stderr, "volantor: warning: the logbook cannot be kept (%s)\n", why.c_str());
    }
}
