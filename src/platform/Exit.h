#pragma once
// Leaving the program. ProgramExit is thrown from any depth and caught by the program entry, so
// that tests can catch it in the same process.

namespace plat {

struct ProgramExit {
    int status;
    bool quit; // the window was closed or a run limit reached: shut down as "Exit Simulator" does
};
// A data-file error (the caller has printed its message) and the like: end with this status.
[[noreturn]] void Exit(int status);
// The window was closed, --frames/--seconds was reached, or a script said quit.
[[noreturn]] void Quit();
// True once Quit() has been raised (later pumps then do not raise it again).
bool Quitting();
// A new run starts with no quit raised (Install calls it).
void ResetQuitting();

} // namespace plat
