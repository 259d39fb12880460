#include "core/Assert.h"

#include "record/RunJournals.h"
#include "platform/FatalMessage.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Report(const char *strFormat, const char *strFile, int Line, const char *strMessage)
{
    std::fflush(nullptr); // every open output stream first, so earlier text is not lost
    char strReport[4096];
    std::snprintf(strReport, sizeof strReport, strFormat, strFile, Line, strMessage);
    std::fputs(strReport, stderr);
    std::fflush(stderr);
    plat::RunJournals::OnFatal(); // the journals up to here, and where the flight recorder kept them
    plat::ShowFatalMessage(strReport);
    std::abort();
}

} // namespace

void AbortMessage(const char *strFile, int Line, const char *strMessage)
{
    Report("\n\nAbort program (File <%s>  Line %i)\nMessage:%s\n", strFile, Line, strMessage);
}

void AssertFile(long nCondition, const char *strFile, int Line)
{
    if (nCondition != 0)
        return;
    Report("\n\nAssertion failure in File <%s>  Line %i\n%s", strFile, Line, "");
}

void AssertMessageFile(long nCondition, const char *strFile, int Line, const char *strMessage)
{
    if (nCondition != 0)
        return;
    Report("\n\nAssertion failure in File <%s>  Line %i\n%s\n", strFile, Line, strMessage);
}
