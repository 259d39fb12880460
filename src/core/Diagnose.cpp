/*
 * Answers each diagnostic request with a message on standard error and status 2.
 */
#include "core/Diagnose.h"

#include <cstdio>

int RunDiagnostic(const std::string &what)
{
    std::fprintf(stderr, "volantor: no diagnostic '%s' (known: none yet)\n", what.c_str());
    return 2;
}
