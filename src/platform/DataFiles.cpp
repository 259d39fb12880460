#include "platform/DataFiles.h"

#include "devices/JoystickConfig.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace plat {

namespace {
std::string g_strDataDir;
std::string g_strCalibrationFile;    // a replay's own joystick.cal
std::string g_strJoystickConfigFile; // a replay's own joysticks.conf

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

std::string ConfigDir()
{
    const char *xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (xdg && *xdg)
        base = xdg;
    else {
        const char *home = std::getenv("HOME");
        base = std::string(home ? home : ".") + "/.config";
    }
    return base + "/volantor";
}

// share/volantor beside the bin/ folder the running program was started from, wherever the tree
// was installed or unpacked ("" when /proc/self/exe cannot be read).
std::string ExecutableDataDir()
{
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty())
        return "";
    return (exe.parent_path().parent_path() / "share" / "volantor").string();
}
} // namespace

void SetDataDir(const std::string &dir) { g_strDataDir = dir; }
const std::string &DataDir() { return g_strDataDir; }

std::string FindDataDir(const std::string &fromOption)
{
    if (!fromOption.empty())
        return fromOption;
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

std::string ResolveDataPath(const char *strName)
{
    std::string name(strName ? strName : "");
    for (char &c : name)
        if (c == '\\')
            c = '/';
    std::string dir = (!name.empty() && name[0] == '/') ? "" : (g_strDataDir.empty() ? "." : g_strDataDir);
    std::string result = dir;
    bool matched = true;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string component = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        start = slash == std::string::npos ? name.size() + 1 : slash + 1;
        if (component.empty())
            continue;
        std::string real = matched ? MatchComponent(result.empty() ? "/" : result, component) : "";
        if (real.empty()) {
            matched = false;
            real = component;
        }
        result = result.empty() ? "/" + real : result + "/" + real;
    }
    return result;
}

FILE *OpenDataFile(const char *strName, const char *strMode)
{
    return std::fopen(ResolveDataPath(strName).c_str(), strMode);
}

void SetCalibrationFile(const std::string &path) { g_strCalibrationFile = path; }

std::string CalibrationReadPath()
{
    if (!g_strCalibrationFile.empty())
        return g_strCalibrationFile;
    if (IsFile("joystick.cal"))
        return "joystick.cal";
    return ConfigDir() + "/joystick.cal";
}

std::string CalibrationWritePath()
{
    if (!g_strCalibrationFile.empty())
        return g_strCalibrationFile;
    if (IsFile("joystick.cal"))
        return "joystick.cal";
    std::string dir = ConfigDir();
    // Create the folder, with any folders above it, when it is missing.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir + "/joystick.cal";
}

std::string SettingsPath() { return ConfigDir() + "/settings.conf"; }

void SetJoystickConfigFile(const std::string &path) { g_strJoystickConfigFile = path; }

std::string JoystickConfigPath()
{
    return g_strJoystickConfigFile.empty() ? ConfigDir() + "/joysticks.conf" : g_strJoystickConfigFile;
}

} // namespace plat
