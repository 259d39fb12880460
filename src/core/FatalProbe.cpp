/*
 * Counts calls in probe builds and raises a fatal assertion when the count equals the number read
 * from the environment at the first call; zero or less disables it.
 */
#include "core/FatalProbe.h"

#include "core/Assert.h"

#include <cstdlib>

#ifdef VOLANTOR_TEST_PROBES
static const char strAssertFile[] = __FILE__;
#endif

void FatalProbeTick()
{
#ifdef VOLANTOR_TEST_PROBES
    static const long nAt = [] {
        const char *s = std::getenv("VOLANTOR_FATAL_PROBE");
        return s ? std::atol(s) : 0L;
    }();
    static long nCalls = 0;
    if (nAt > 0 && ++nCalls == nAt)
        AssertMessageFile(0L, strAssertFile, __LINE__, "VOLANTOR_FATAL_PROBE: a deliberate fatal error");
#endif
}
