/*
 * Ends a run by throwing ProgramExit; of several Quit calls between resets, only the first reaches
 * the event queue.
 */
#include "platform/Exit.h"

#include "record/EventQueue.h"

namespace plat {

namespace {
bool g_bQuitting = false;
} // namespace

void Exit(int status) { throw ProgramExit{status, false}; }

void Quit()
{
    if (!g_bQuitting)
        Events().NoteQuit();
    g_bQuitting = true;
    throw ProgramExit{0, true};
}

bool Quitting() { return g_bQuitting; }

void ResetQuitting() { g_bQuitting = false; }

} // namespace plat
