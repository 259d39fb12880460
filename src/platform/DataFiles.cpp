/*
 * Turns names into paths and decides where each calibration lives. Data names go through
 * ResolveDataPath, which starts at the folder given to SetDataDir; the program's own folders come
 * from environment variables through ProgramFolder. Calibrations have two stores: the reading and
 * saving functions look first at the in-memory copies a replay installs and otherwise use files,
 * whose folder depends on whether joystick.cal is in the current directory. The UseRecorded
 * functions switch the memory copies on, and UseCalibrationFiles drops them all.
 */
#include "platform/DataFiles.h"

#include "devices/JoystickConfig.h"
#include "platform/AtomicWrite.h"
#include "platform/InputFile.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace plat {

namespace {
// Empty until SetDataDir is called; ResolveDataPath then starts from the current directory.
std::string g_strDataDir;
// A replay's calibrations (joystick.cal, ppm.cal), in memory in place of the files.
struct RecordedCalibration {
    // In use without bHas means that the recording has no calibration: a read then fails with an
    // empty why and the file is not consulted.
    bool bInUse = false;
    bool bHas = false;
    bool bAlsoSave = false;
    std::string strBytes;
};
// Indexed by SourceIndex: 0 for the joystick, 1 for PPM.
RecordedCalibration g_recordedCalibration[2];
// A replay's device calibrations, by GUID (in use while bDevicesRecorded).
bool g_bDevicesRecorded = false, g_bDevicesAlsoSave = false;
std::vector<std::pair<std::string, std::string>> g_recordedDevices;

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
    // The spelling asked for wins when it exists, which also saves reading the folder. Otherwise
    // the first entry that differs only in case is taken, in whatever order the folder lists them.
    std::string exact = dir + "/" + component;
    struct stat st;
    if (::stat(exact.c_str(), &st) == 0)
        return component;
    DIR *d = ::opendir(dir.c_str());
    if (!d)
        return "";
    std::string found;
    while (dirent *e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, component.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

// $variable, else $HOME/belowHome, as an absolute folder, with "/volantor" added; "" with why when
// neither names one.
std::string ProgramFolder(const char *variable, const char *belowHome, std::string &why)
{
    // A variable that is unset, empty or relative is passed over and HOME is tried under the same
    // rule, so the result never depends on the current directory.
    const char *xdg = std::getenv(variable);
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/volantor";
    const char *home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/" + belowHome + "/volantor";
    why = std::string("neither ") + variable + " nor HOME names a folder";
    return "";
}

std::string ConfigDir()
{
    std::string why;
    return ProgramFolder("XDG_CONFIG_HOME", ".config", why);
}

// share/volantor beside the bin/ folder the running program was started from, wherever the tree
// was installed or unpacked ("" when /proc/self/exe cannot be read).
std::string ExecutableDataDir()
{
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty())
        return "";
    // The first parent_path drops the program's name and the second its folder: /opt/v/bin/prog
    // gives /opt/v/share/volantor.
    return (exe.parent_path().parent_path() / "share" / "volantor").string();
}
} // namespace

void SetDataDir(const std::string &dir) { g_strDataDir = dir; }
const std::string &DataDir() { return g_strDataDir; }

std::string FindDataDir(const std::string &fromOption)
{
    // The option's folder is returned as given, with no look for Def/General.def in it.
    if (!fromOption.empty())
        return fromOption;
    // The exact name is tried first, but the folder's entries decide: def/GENERAL.DEF also makes
    // the current directory the data directory.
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
    return VOLANTOR_SOURCE_DATA_DIR;
#else
    return ".";
#endif
}

// Walks the name one component at a time, replacing each with its spelling on disk. With the data
// directory "data" holding DEF/trainer.def, "Def\Trainer.def" becomes data/DEF/trainer.def. A null
// name counts as empty and gives the data directory itself.
std::string ResolveDataPath(const char *strName)
{
    std::string name(strName ? strName : "");
    for (char &c : name)
        if (c == '\\')
            c = '/';
    // An absolute name begins with an empty result, which stands for the root: its first component
    // is looked up in "/" and joined with a single slash.
    std::string dir = (!name.empty() && name[0] == '/') ? "" : (g_strDataDir.empty() ? "." : g_strDataDir);
    std::string result = dir;
    bool matched = true;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string component = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // After the last component start is moved past the end, which is what stops the loop,
        // since a start equal to the size still gets a turn. For "Def/a" it goes 0, 4, 6.
        start = slash == std::string::npos ? name.size() + 1 : slash + 1;
        if (component.empty())
            continue;
        // After one component fails to match, the rest are kept as asked without further lookups,
        // because they would lie below a folder that was not found.
        std::string real = matched ? MatchComponent(result.empty() ? "/" : result, component) : "";
        if (real.empty()) {
            matched = false;
            real = component;
        }
        result = result.empty() ? "/" + real : result + "/" + real;
    }
    return result;
}

std::vector<std::string> DataFolderFiles(const char *strFolder, const char *strSuffix, size_t maxFiles)
{
    std::vector<std::string> names;
    const std::string dir = ResolveDataPath(strFolder);
    const size_t nSuffix = std::strlen(strSuffix);
    // A folder of very many entries is read only so far.
    constexpr size_t kMaxEntriesRead = 10000;
    DIR *d = ::opendir(dir.c_str());
    if (!d)
        return names;
    size_t nRead = 0;
    while (dirent *e = ::readdir(d)) {
        if (++nRead > kMaxEntriesRead)
            break;
        const std::string name = e->d_name;
        // The name must be longer than the suffix, so a file called just ".def" is not listed.
        if (name.size() > nSuffix && ::strcasecmp(name.c_str() + name.size() - nSuffix, strSuffix) == 0 &&
            !IsDir(dir + "/" + name))
            names.push_back(name);
    }
    ::closedir(d);
    // Sorting has to come before the cut: readdir gives no useful order, and the names kept must
    // be the first ones alphabetically.
    std::sort(names.begin(), names.end(),
              [](const std::string &a, const std::string &b) { return ::strcasecmp(a.c_str(), b.c_str()) < 0; });
    if (names.size() > maxFiles)
        names.resize(maxFiles);
    return names;
}

FILE *OpenDataFile(const char *strName, size_t maxBytes, std::string &why)
{
    InputFileResult result = InputFileResult::MISSING;
    FILE *fp = OpenInputFile(ResolveDataPath(strName), maxBytes, result, why);
    // The opener fills why even for a missing file; it is cleared here so that a caller can tell
    // absence from refusal.
    if (result == InputFileResult::MISSING)
        why.clear();
    return fp;
}

std::string ConfigFolder(std::string &why) { return ProgramFolder("XDG_CONFIG_HOME", ".config", why); }
std::string StateFolder(std::string &why) { return ProgramFolder("XDG_STATE_HOME", ".local/state", why); }
std::string DataHomeFolder(std::string &why) { return ProgramFolder("XDG_DATA_HOME", ".local/share", why); }

namespace {
int SourceIndex(JoystickSource source) { return source == JoystickSource::PPM ? 1 : 0; }
const char *CalibrationName(JoystickSource source)
{
    return source == JoystickSource::PPM ? "ppm.cal" : "joystick.cal";
}
} // namespace

std::string CalibrationReadPath(JoystickSource source)
{
    // ppm.cal is kept beside joystick.cal, wherever that is read from.
    if (IsFile("joystick.cal"))
        return CalibrationName(source);
    const std::string dir = ConfigDir();
    return dir.empty() ? "" : dir + "/" + CalibrationName(source);
}

std::string CalibrationWritePath(JoystickSource source)
{
    // Makes the same test as CalibrationReadPath, so a save goes back to the place a read came
    // from. The test is for joystick.cal even when the source is PPM: a ppm.cal alone in the
    // current directory does not count.
    if (IsFile("joystick.cal"))
        return CalibrationName(source);
    const std::string dir = ConfigDir();
    return dir.empty() ? "" : dir + "/" + CalibrationName(source);
}

void UseRecordedCalibration(const std::string *bytes, JoystickSource source, bool bAlsoSave)
{
    RecordedCalibration &r = g_recordedCalibration[SourceIndex(source)];
    r.bInUse = true;
    // A null pointer means no calibration was recorded, while a pointer to an empty string is a
    // recorded calibration of no bytes.
    r.bHas = bytes != nullptr;
    r.bAlsoSave = bAlsoSave;
    r.strBytes = bytes ? *bytes : std::string();
}

void UseCalibrationFiles()
{
    for (RecordedCalibration &r : g_recordedCalibration)
        r = RecordedCalibration();
    g_bDevicesRecorded = g_bDevicesAlsoSave = false;
    g_recordedDevices.clear();
}

namespace {
constexpr size_t kGuidDigits = 32;
const char *const kDevicePrefix = "joystick-";
const char *const kDeviceSuffix = ".cal";

// The GUID becomes part of a file name, so exactly 32 hexadecimal digits are required; that also
// rules out slashes and dots.
bool IsGuid(const std::string &guid)
{
    return guid.size() == kGuidDigits &&
           std::all_of(guid.begin(), guid.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// Where the device calibrations are kept: beside joystick.cal ("" when there is no folder).
std::string DeviceCalibrationDir()
{
    return IsFile("joystick.cal") ? std::string(".") : ConfigDir();
}

std::string DeviceCalibrationPath(const std::string &guid)
{
    const std::string dir = DeviceCalibrationDir();
    return dir.empty() || !IsGuid(guid) ? "" : dir + "/" + kDevicePrefix + guid + kDeviceSuffix;
}

// The pointer leads into g_recordedDevices and holds only until that vector grows or is replaced;
// use it before adding an entry.
std::pair<std::string, std::string> *RecordedDevice(const std::string &guid)
{
    for (auto &r : g_recordedDevices)
        if (r.first == guid)
            return &r;
    return nullptr;
}
} // namespace

bool ReadDeviceCalibration(const std::string &guid, size_t maxBytes, std::string &bytes, std::string &why)
{
    why.clear();
    if (g_bDevicesRecorded) {
        const auto *r = RecordedDevice(guid);
        if (r)
            bytes = r->second;
        // A device absent from the recording reports none with why empty and leaves bytes
        // untouched, even if a file for it exists.
        return r != nullptr;
    }
    const std::string path = DeviceCalibrationPath(guid);
    return !path.empty() && ReadOptionalInputFile(path, maxBytes, bytes, why);
}

bool SaveDeviceCalibration(const std::string &guid, const std::string &bytes, std::string &why)
{
    // The memory copy is updated first, so later reads in this run see the new calibration even
    // when the file write below fails.
    if (g_bDevicesRecorded) {
        if (auto *r = RecordedDevice(guid))
            r->second = bytes;
        else
            g_recordedDevices.emplace_back(guid, bytes);
        if (!g_bDevicesAlsoSave)
            return true;
    }
    const std::string path = DeviceCalibrationPath(guid);
    if (path.empty()) {
        std::string folderWhy;
        // Called for its reason alone: the path came back empty without saying why.
        ConfigFolder(folderWhy);
        why = IsGuid(guid) ? "the joystick's calibration has no configuration folder: " + folderWhy
                           : "the joystick has no GUID to keep its calibration by";
        return false;
    }
    return WriteFileAtomically(path, bytes, why);
}

std::vector<std::pair<std::string, std::string>> DeviceCalibrations(size_t maxBytes)
{
    std::vector<std::pair<std::string, std::string>> found;
    const std::string dir = DeviceCalibrationDir();
    if (dir.empty())
        return found;
    std::vector<std::string> guids;
    std::error_code ec;
    const std::string prefix = kDevicePrefix, suffix = kDeviceSuffix;
    // The error_code forms keep a missing or unreadable folder from throwing; the loop just ends
    // with what was gathered so far.
    for (std::filesystem::directory_iterator it(dir, std::filesystem::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The length must be 9 + 32 + 4 = 45 characters, which leaves exactly the GUID between
        // prefix and suffix. Here case matters, unlike in data file names.
        if (name.size() != prefix.size() + kGuidDigits + suffix.size() || name.rfind(prefix, 0) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string guid = name.substr(prefix.size(), kGuidDigits);
        if (IsGuid(guid))
            guids.push_back(guid);
    }
    // Directory order varies, so sorting makes the choice repeatable when there are more files
    // than the limit.
    std::sort(guids.begin(), guids.end());
    for (const std::string &guid : guids) {
        std::string bytes, why;
        // The limit counts calibrations actually read: a refused file is skipped, its reason
        // dropped, and the next GUID may take its place.
        if (found.size() < kMaxDeviceCalibrations &&
            ReadOptionalInputFile(DeviceCalibrationPath(guid), maxBytes, bytes, why))
            found.emplace_back(guid, bytes.substr(0, maxBytes));
    }
    return found;
}

void UseRecordedDeviceCalibrations(const std::vector<std::pair<std::string, std::string>> &recorded, bool bAlsoSave)
{
    g_bDevicesRecorded = true;
    g_bDevicesAlsoSave = bAlsoSave;
    g_recordedDevices = recorded;
}

bool ReadCalibration(size_t maxBytes, std::string &bytes, std::string &why, JoystickSource source)
{
    why.clear();
    const RecordedCalibration &r = g_recordedCalibration[SourceIndex(source)];
    // Once a recording is in use it answers alone, with no fall back to the file when it holds
    // nothing.
    if (r.bInUse) {
        bytes = r.strBytes;
        return r.bHas;
    }
    const std::string path = CalibrationReadPath(source);
    return !path.empty() && ReadOptionalInputFile(path, maxBytes, bytes, why);
}

bool SaveCalibration(const std::string &bytes, std::string &why, JoystickSource source)
{
    RecordedCalibration &r = g_recordedCalibration[SourceIndex(source)];
    if (r.bInUse) {
        // Saving during a replay creates the calibration if the recording had none, so a following
        // ReadCalibration succeeds. The file is written as well only with bAlsoSave.
        r.bHas = true;
        r.strBytes = bytes;
        if (!r.bAlsoSave)
            return true;
    }
    const std::string path = CalibrationWritePath(source);
    if (path.empty()) {
        std::string folderWhy;
        ConfigFolder(folderWhy);
        why = std::string(CalibrationName(source)) + " has no configuration folder: " + folderWhy;
        return false;
    }
    return WriteFileAtomically(path, bytes, why);
}

std::string SettingsPath()
{
    const std::string dir = ConfigDir();
    return dir.empty() ? "" : dir + "/settings.conf";
}

std::string JoystickConfigPath()
{
    // Unlike joystick.cal, this file is not looked for in the current directory.
    const std::string dir = ConfigDir();
    return dir.empty() ? "" : dir + "/joysticks.conf";
}

} // namespace plat
