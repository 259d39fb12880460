/*
 * Passes a fatal message to the one installed handler, turning a null message into empty text.
 */
#include "platform/FatalMessage.h"

namespace plat {

namespace {
FatalMessageFn g_pFatalMessage = nullptr;
} // namespace

void SetFatalMessageHandler(FatalMessageFn fn) { g_pFatalMessage = fn; }

void ShowFatalMessage(const char *strMessage)
{
    if (g_pFatalMessage)
        g_pFatalMessage(strMessage ? strMessage : "");
}

} // namespace plat
