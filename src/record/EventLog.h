#pragma once
// The event log, for end-to-end tests of the window: when the environment variable
// VOLANTOR_EVENT_LOG names a file, the window backend and the keyboard write a line there for every
// shown page, key-state change and key read ("present <micros>", "key <index> down|up",
// "getch <code>", hexadecimal), for every pump that takes an input of the pilot's devices (keys,
// mouse, joysticks, transmitters: "take <micros>"; the input check shows the same timing), and
// when the instruments a page shows change ("panel <flags>", hexadecimal, before that page).
// Off, it costs one test of a flag.

namespace plat {

bool EventLogging();
void LogEvent(const char *strFormat, ...) __attribute__((format(printf, 1, 2)));

} // namespace plat
