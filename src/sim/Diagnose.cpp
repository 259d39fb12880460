/*
 * Offers the name to the input diagnostics, then to the aerofoil ones, and returns the status of
 * the first that handles it; an unknown name gets the list and status 2.
 */
#include "sim/Diagnose.h"

#include "input/InputDiagnostic.h"
#include "physics/AerofoilDiagnostic.h"

#include <cstdio>

int RunDiagnostic(const std::string &what)
{
    if (InputDiagnostic::Handles(what))
        return InputDiagnostic::Run(what);
    if (AerofoilDiagnostic::Handles(what))
        return AerofoilDiagnostic::Run(what);
    std::fprintf(stderr, "volantor: no diagnostic '%s' (known: input, joystick, joystick-devices, transmitter, transmitter-signal, transmitter-pulses, ppm, latency, aerofoil:NAME)\n", what.c_str());
    return 2;
}
