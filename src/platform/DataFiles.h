#pragma once
// Data files. Names such as "Def\\Trainer.def" are resolved below the data directory; a backslash
// separates components and each component is matched without regard to case. Also where
// joystick.cal is read and written.

#include <cstdio>
#include <string>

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
FILE *OpenDataFile(const char *strName, const char *strMode);

// joystick.cal: read from the current directory when one is there, else from
// $XDG_CONFIG_HOME/volantor/ (default ~/.config/volantor/); written back where it was read, or
// into that folder.
std::string CalibrationReadPath();
std::string CalibrationWritePath();
// A replay reads and writes the recorded calibration in a file of its own ("" for the usual places).
void SetCalibrationFile(const std::string &path);

// settings.conf: always in $XDG_CONFIG_HOME/volantor/ (default ~/.config/volantor/), even when a
// joystick.cal is found in the current directory.
std::string SettingsPath();

} // namespace plat
