#pragma once
// A fatal error's or assertion's message, shown before the program ends by the handler the
// program entry installs for --error-box (none: nothing is shown and nothing waits).

namespace plat {

using FatalMessageFn = void (*)(const char *strMessage);
void SetFatalMessageHandler(FatalMessageFn fn);
void ShowFatalMessage(const char *strMessage);

} // namespace plat
