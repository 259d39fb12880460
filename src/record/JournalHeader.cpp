#include "platform/Backend.h"
#include "platform/DataFiles.h"
#include "record/JournalHeader.h"

#include "deffile/File.h"
#include "devices/JoystickConfig.h"
#include "input/Joystick.h"
#include "platform/InputFile.h"
#include "platform/Options.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

namespace plat {

namespace {

uint32_t Crc32(const std::string &bytes)
{
    static uint32_t table[256];
    static bool made = false;
    if (!made) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        made = true;
    }
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string Hex(const std::string &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

} // namespace

std::vector<std::pair<std::string, uint32_t>> JournalHeader::DataChecksums(const std::string &dir)
{
    std::vector<std::pair<std::string, uint32_t>> files;
    std::error_code ec;
    namespace fs = std::filesystem;
    // The files a flight reads sit in Def/, Fig/, Aerofoil/ and Lessons/ (any case). A data directory that is
    // the current one may hold anything else beside them, and Demo/ holds the demo's own journal,
    // so neither is counted.
    constexpr int kMaxDepth = 2;
    constexpr uintmax_t kMaxBytes = File::kMaxFileBytes; // the largest file the program reads there
    auto FlightFolder = [](std::string name) {
        for (char &c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name == "def" || name == "fig" || name == "aerofoil" || name == "lessons";
    };
    for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (it.depth() == 0 && (!it->is_directory(ec) || !FlightFolder(it->path().filename().string()))) {
            it.disable_recursion_pending();
            continue;
        }
        if (it.depth() >= kMaxDepth)
            it.disable_recursion_pending();
        if (!it->is_regular_file(ec) || it->file_size(ec) > kMaxBytes)
            continue;
        std::string bytes, why;
        const bool ok = ReadInputFile(it->path().string(), kMaxBytes, bytes, why) == InputFileResult::READ;
        std::string rel = fs::relative(it->path(), dir, ec).generic_string();
        if (ok && !rel.empty() && rel.find_first_of(" \t\r\n") == std::string::npos)
            files.emplace_back(rel, Crc32(bytes));
    }
    std::sort(files.begin(), files.end());
    return files;
}

JournalHeader JournalHeader::OfThisRun()
{
    JournalHeader h;
    h.version = VOLANTOR_VERSION;
    const Options &o = Opt();
    if (o.headless) {
        std::ostringstream dt;
        dt.precision(17);
        dt << o.dt;
        h.options.emplace_back("dt", dt.str());
    }
    if (!o.controller.empty())
        h.options.emplace_back("controller", o.controller);
    if (!o.buddy.empty())
        h.options.emplace_back("buddy", o.buddy);
    if (o.simTransmitter)
        h.options.emplace_back("transmitter", "sim");
    h.options.emplace_back("mouse-dpi", std::to_string(o.mouseDpi));
    if (!o.joystick.empty() && o.joystick.find_first_of(" \t") == std::string::npos)
        h.options.emplace_back("joystick", o.joystick);
    if (!o.diagnose.empty() && o.diagnose.find_first_of(" \t") == std::string::npos)
        h.options.emplace_back("diagnose", o.diagnose);
    if (o.mapJoystick)
        h.options.emplace_back("map-joystick", "yes");
    if (!o.turbulence.empty())
        h.options.emplace_back("turbulence", o.turbulence);
    if (!o.thermals.empty())
        h.options.emplace_back("thermals", o.thermals);
    h.options.emplace_back("air-seed", std::to_string(o.airSeed));
    if (o.timeScale != 1.0f)
        h.options.emplace_back("time-scale", kTimeScales[TimeScaleIndex(o.timeScale)].strOption);
    if (!o.model.empty())
        h.options.emplace_back("model", o.model);
    if (!o.lesson.empty())
        h.options.emplace_back("lesson", o.lesson);
    h.options.emplace_back("touchdown-report", o.touchdownReport > 0 ? "on" : "off");
    h.options.emplace_back("debrief", o.debrief > 0 ? "on" : "off");
    h.ownLessons = OwnLessons();
    h.dataFiles = DataChecksums(DataDir());
    h.startOfDay = HasBackend() ? Current().StartTimeOfDayHundredths() : 0;
    h.controller = o.controller.empty() ? "default" : o.controller;
    std::string cal, why;
    if (ReadCalibration(Joystick::kMaxCalibrationFileBytes, cal, why, JoystickSource::DEVICE))
        h.calibration = Hex(cal.substr(0, Joystick::kCalibrationFileSize)); // all the program reads of it
    std::string ppmCal;
    if (ReadCalibration(Joystick::kMaxCalibrationFileBytes, ppmCal, why, JoystickSource::PPM) && !ppmCal.empty())
        h.ppmCalibration = Hex(ppmCal.substr(0, Joystick::kCalibrationFileSize));
    for (const auto &[guid, bytes] : DeviceCalibrations(Joystick::kMaxCalibrationFileBytes))
        if (!bytes.empty())
            h.deviceCalibrations.emplace_back(guid, Hex(bytes.substr(0, Joystick::kCalibrationFileSize)));
    // The mappings in force: every entry, since the device flown may be plugged in at any time.
    // Read afresh and quietly (the program reports a bad line when it reads the file itself).
    JoystickConfig config;
    std::string conf;
    if (ReadJoystickConfigText(conf, why))
        config.Parse(conf, "joysticks.conf");
    for (const JoystickConfig::Entry &e : config.Entries())
        h.joystickMappings.push_back(JoystickConfig::EntryText(e));
    h.mappingsRecorded = true;
    h.settings = o.settings;
    return h;
}

std::string JournalHeader::Text() const
{
    std::ostringstream out;
    out << "volantor-journal 1\n";
    out << "version " << version << "\n";
    for (const auto &o : options)
        out << "option " << o.first << " " << o.second << "\n";
    for (const auto &f : dataFiles) {
        char crc[16];
        std::snprintf(crc, sizeof crc, "%08x", f.second);
        out << "data " << crc << " " << f.first << "\n";
    }
    out << "start-of-day " << startOfDay << "\n";
    out << "controller " << controller << "\n";
    out << "calibration " << (calibration.empty() ? "none" : calibration) << "\n";
    if (!ppmCalibration.empty())
        out << "ppm-calibration " << ppmCalibration << "\n";
    for (const auto &[guid, hex] : deviceCalibrations)
        out << "device-calibration " << guid << " " << hex << "\n";
    if (mappingsRecorded && joystickMappings.empty())
        out << "joystick-mapping default\n";
    for (const std::string &m : joystickMappings)
        out << "joystick-mapping " << m << "\n";
    for (const auto &[name, value] : settings)
        out << "setting " << name << " " << value << "\n";
    // A lesson's text in pieces, each line within a journal line's length.
    for (const OwnLesson &l : ownLessons) {
        if (l.text.empty())
            out << "own-lesson " << l.name << " -\n";
        for (size_t at = 0; at < l.text.size(); at += kOwnLessonPiece)
            out << "own-lesson " << l.name << " " << Hex(l.text.substr(at, kOwnLessonPiece)) << "\n";
    }
    return out.str();
}

bool JournalHeader::HasLessonsMenu() const
{
    // The first version with "Lessons" in the top menu; a version that is no number is taken as
    // a later one.
    const int first[3] = {0, 2, 0};
    int v[3] = {0, 0, 0};
    if (std::sscanf(version.c_str(), "%d.%d.%d", &v[0], &v[1], &v[2]) < 2)
        return true;
    for (int i = 0; i < 3; ++i)
        if (v[i] != first[i])
            return v[i] > first[i];
    return true;
}

void JournalHeader::ApplyOptions() const
{
    Options &o = Opt();
    o.controller.clear();
    o.simTransmitter = false;
    o.joystick.clear();
    o.diagnose.clear();
    o.mapJoystick = false;
    o.script.clear(); // the script's events are in the journal
    o.demo = false;
    // What a journal without these lines had: no lesson, no report, no debrief.
    o.lesson.clear();
    o.touchdownReport = 0;
    o.debrief = 0;
    o.lessonsMenu = HasLessonsMenu();
    o.settings = settings; // neither read from settings.conf nor written to it
    o.settingsFile.clear();
    // The journal's reader has checked each option (Replay::Parse); one that fails here is left out.
    o.turbulence.clear();
    o.thermals.clear();
    o.airSeed = 0;
    o.timeScale = 1.0f;
    o.model.clear();
    o.buddy.clear();
    std::string why;
    for (const auto &[name, value] : options)
        SetFlightOption(o, name, value, why);
}

} // namespace plat
