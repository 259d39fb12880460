/*
 * Opens the log once, during static initialisation, and appends formatted lines to it; without an
 * open file LogEvent returns before touching its arguments.
 */
#include "record/EventLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace plat {

namespace {
FILE *OpenEventLog()
{
    const char *path = std::getenv("VOLANTOR_EVENT_LOG");
    if (!path || !*path)
        return nullptr;
    FILE *f = std::fopen(path, "w");
    // Line buffering passes each finished line on without waiting for a full buffer or the exit.
    if (f)
        std::setvbuf(f, nullptr, _IOLBF, 0);
    return f;
}
FILE *const g_pEventLog = OpenEventLog();
} // namespace

bool EventLogging() { return g_pEventLog != nullptr; }

void LogEvent(const char *strFormat, ...)
{
    if (!g_pEventLog)
        return;
    va_list args;
    va_start(args, strFormat);
    std::vfprintf(g_pEventLog, strFormat, args);
    va_end(args);
    std::fputc('\n', g_pEventLog);
}

} // namespace plat
