// The page's error box: in a browser there is no terminal, so a fatal message and the end of the
// run are shown on the page (its script keeps the last lines the program printed and shows them
// when the run ends with a failing status). The page always asks for it (--error-box).
#include "ErrorBox.h"
#include "platform/FatalMessage.h"

#include <emscripten.h>

#include <cstdio>

namespace app {

namespace {

EM_JS(void, web_show_fatal, (const char *message), { Module.page.showFatal(UTF8ToString(message)); });
EM_JS(void, web_run_ended, (int status), { Module.page.runEnded(status); });

void ShowOnPage(const char *strMessage) { web_show_fatal(strMessage); }

} // namespace

void StartErrorBox() { plat::SetFatalMessageHandler(ShowOnPage); }

void FinishErrorBox(int status)
{
    std::fflush(nullptr);
    web_run_ended(status);
}

} // namespace app
