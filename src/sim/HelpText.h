#pragma once
// The texts of the four help screens, one line per line feed, drawn by Main::PrintHelp.

extern const char strHelpAirplane[];
extern const char strHelpCamera[];
extern const char strHelpView[];
extern const char strHelpHints[];
