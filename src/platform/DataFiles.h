#pragma once
// Data files. Names such as "Def\\Trainer.def" are resolved below the data directory; a backslash
// separates components and each component is matched without regard to case. Also the program's
// own folders (configuration and state) and joystick.cal, read and written there.

#include "platform/JoystickSource.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace plat {

void SetDataDir(const std::string &dir);
const std::string &DataDir();
// Chooses the data directory: --data, else the current directory when it holds Def/General.def,
// else share/volantor beside the program's bin/ folder (found through /proc/self/exe), else the
// installed data directory, else the source tree's data/.
std::string FindDataDir(const std::string &fromOption);
// The path a DOS-style name stands for (the name itself joined to the data directory when no
// file matches, so that opening it fails in the usual way).
std::string ResolveDataPath(const char *strName);
// The names of the entries of a folder of the data directory (its name matched without regard to
// case, as "Def") that end in suffix (any case, as ".def") and are no folders, sorted without
// regard to case: at most maxFiles of them, the first in that order. (One that is no regular file
// is listed all the same: reading it fails with why.)
std::vector<std::string> DataFolderFiles(const char *strFolder, const char *strSuffix, size_t maxFiles);
// Opens a data file for reading through the checks of InputFile.h (a regular file of at most
// maxBytes); null when there is none (why empty) or it is refused (why says why).
FILE *OpenDataFile(const char *strName, size_t maxBytes, std::string &why);

// The program's folder below $XDG_CONFIG_HOME (default ~/.config), $XDG_STATE_HOME (default
// ~/.local/state) or $XDG_DATA_HOME (default ~/.local/share): ".../volantor". "" with why when neither the variable nor HOME names an
// absolute folder (the program then keeps nothing there rather than writing below the current
// directory).
std::string ConfigFolder(std::string &why);
std::string StateFolder(std::string &why);
std::string DataHomeFolder(std::string &why);

// joystick.cal: read from the current directory when one is there, else from the configuration
// folder; written back where it was read, or into that folder ("" when there is none). The
// sound-card transmitter's calibration, ppm.cal, is kept beside it. By default, the calibration of
// the joystick source in use.
std::string CalibrationReadPath(JoystickSource source = CurrentJoystickSource());
std::string CalibrationWritePath(JoystickSource source = CurrentJoystickSource());
// The calibration's bytes (at most maxBytes): false when there is none (why empty) or the file is
// refused (why names it and says why). While a journal is replayed, the journal's calibration is
// read and written in memory instead (no file is touched).
bool ReadCalibration(size_t maxBytes, std::string &bytes, std::string &why,
                     JoystickSource source = CurrentJoystickSource());
// Writes the calibration where CalibrationWritePath says (at once and whole: see
// WriteFileAtomically); false with why, which names the file.
bool SaveCalibration(const std::string &bytes, std::string &why, JoystickSource source = CurrentJoystickSource());
// A replay: the recorded calibration of a source (none when bytes is null) stands in for its file;
// with bAlsoSave a calibration saved is written to the file as well (a live run gone back in time
// keeps its calibration as the run has it, and the pilot's file as he made it last).
void UseRecordedCalibration(const std::string *bytes, JoystickSource source, bool bAlsoSave = false);
// The files again, read and written as they are (a run ends).
void UseCalibrationFiles();
// The second joystick's calibration (a buddy box's second pilot), one for each device: the file
// joystick-<GUID>.cal beside joystick.cal (the GUID's 32 hexadecimal digits, as joysticks.conf keys
// its mappings; another GUID has none). Read and written as joystick.cal is; a replay's in memory.
bool ReadDeviceCalibration(const std::string &guid, size_t maxBytes, std::string &bytes, std::string &why);
bool SaveDeviceCalibration(const std::string &guid, const std::string &bytes, std::string &why);
// Every device calibration there is (guid, bytes), at most kMaxDeviceCalibrations (the first in the
// order of their names), each cut to maxBytes: a journal's header records them.
constexpr size_t kMaxDeviceCalibrations = 16;
std::vector<std::pair<std::string, std::string>> DeviceCalibrations(size_t maxBytes);
// A replay: the recorded device calibrations stand in for the files (a device not among them has
// none); bAlsoSave as UseRecordedCalibration's.
void UseRecordedDeviceCalibrations(const std::vector<std::pair<std::string, std::string>> &recorded, bool bAlsoSave);

// settings.conf: always in $XDG_CONFIG_HOME/volantor/ (default ~/.config/volantor/), even when a
// joystick.cal is found in the current directory.
std::string SettingsPath();

} // namespace plat
