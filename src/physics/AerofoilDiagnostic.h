#pragma once
// The aerofoil diagnostic of the command line (--diagnose aerofoil:FILE): reads an aerofoil file
// as a wing would, then shows its shape and its coefficient curves on one page until a key is
// typed, so that a pilot who writes one can look at it before flying it. FILE is a file of the
// current directory when one is there, else a name below the data directory (such as
// Aerofoil\Wing.dat). An error in the file is reported as the simulator reports it, exit 1.

#include <string>

class AerofoilDiagnostic {
public:
    static bool Handles(const std::string &strWhat);
    // Returns the exit status.
    static int Run(const std::string &strWhat);
};
