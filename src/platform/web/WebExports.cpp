// What the page's script asks of the running program: the journals and the trace written out
// (before the page reads them from the file system), and where the flight recorder keeps the run.
#include "record/Journal.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

extern "C" {

EMSCRIPTEN_KEEPALIVE void volantor_flush()
{
    plat::Journal::FlushAllNow();
    std::fflush(nullptr);
}

EMSCRIPTEN_KEEPALIVE const char *volantor_flight_recorder_path()
{
    static std::string path;
    std::string why; // "" when there is no state folder: the page then has no flight to save
    path = plat::Journal::FlightRecorderPath(why);
    return path.c_str();
}

} // extern "C"
