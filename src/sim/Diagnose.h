#pragma once
#include <string>

// Runs the diagnostic screen of --diagnose WHAT and returns the exit status.
int RunDiagnostic(const std::string &what);
