#pragma once
// The aerofoil diagnostic of the command line (--diagnose aerofoil:NAME): reads an aerofoil file
// as a wing would, then shows its shape and its coefficient curves on one page until a key is
// typed, so that a pilot who writes one can look at it before flying it. NAME is the name of a
// file of the data directory's Aerofoil folder (Wing.dat), never a path, so that a journal that
// asks for the diagnostic can read nothing else. An error in the file is reported as the
// simulator reports it, exit 1.

#include <string>

class AerofoilDiagnostic {
public:
    static bool Handles(const std::string &strWhat);
    // Returns the exit status.
    static int Run(const std::string &strWhat);
};
