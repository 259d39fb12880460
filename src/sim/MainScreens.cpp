// The credits screen and the help screens of the application object: each waits for Escape on the
// typed-key queue and leaves the menu that called it open.
#include "sim/HelpText.h"
#include "sim/Main.h"
#include "graphics/Graph2D.h"
#include "input/Input.h"
#include "input/KeyCodes.h"

namespace {
constexpr char kVersionLine[] = "volantor " VOLANTOR_VERSION;
constexpr int kVersionBelowTitle = 30;
} // namespace

enMenuReturn Main::Credits()
{
    Graph2D *g = g_pMain->m_pGraph2D;
    KeyboardController *pKeyboard = g_pMain->m_pInput->m_pKeyboard;
    const int x = static_cast<int>(g->m_nMaxX / 2), y = 100, nStep = 40;
    for (;;) {
        g->SetTextJustify(1, 1);
        g->SetTextStyle(2, 0, 8);
        g->SetTextEffect(BOLD, 14, 6);
        g->PrintStringAt(x, y - 20, g_pMain->m_strCredits);
        // Under the banner, the program's version as --version and the package give it.
        g->SetTextStyle(2, 0, 5);
        g->SetTextEffect(BOLD, 15, 1);
        g->PrintStringAt(x, y + kVersionBelowTitle - 20, kVersionLine);
        g->SetTextStyle(2, 0, 7);
        g->SetTextEffect(BOLD, 15, 1);
        g->PrintStringAt(x, y + nStep, "Programmed by");
        g->SetTextEffect(BOLD, 14, 6);
        g->PrintStringAt(x, y + 2 * nStep, g_strAuthorName);
        g->SetTextEffect(BOLD, 15, 1);
        g->PrintStringAt(x, y + 3 * nStep, g_strWebAddress);
        g->PrintStringAt(x, y + 4 * nStep, g_strEmailAddress);
        g->SetTextEffect(NORMAL_TEXT, 15, 1);
        g->SetTextJustify(0, 0);
        g->Flip();
        if (pKeyboard->Kbhit() && pKeyboard->Getch() == kKeyCodeEscape)
            return STAY_IN_THIS_MENU;
    }
}

void Main::PrintHelp(const char *str)
{
    Graph2D *g = g_pMain->m_pGraph2D;
    // A page of its own, left and top justified: the view behind the menus would strike through
    // the lines.
    g->Clear();
    g->SetTextJustify(0, 2);
    g->SetTextEffect(BOLD, 11, 0);
    g->SetTextStyle(2, 0, 5);
    g->PrintStringLinesAt(30, 30, 14, str);
    g->Flip();
    while (g_pMain->m_pInput->m_pKeyboard->Getch() != kKeyCodeEscape) {
    }
}

enMenuReturn Main::HelpAirplane()
{
    PrintHelp(strHelpAirplane);
    return STAY_IN_THIS_MENU;
}

enMenuReturn Main::HelpCamera()
{
    PrintHelp(strHelpCamera);
    return STAY_IN_THIS_MENU;
}

enMenuReturn Main::HelpView()
{
    PrintHelp(strHelpView);
    return STAY_IN_THIS_MENU;
}

enMenuReturn Main::HelpHints()
{
    PrintHelp(strHelpHints);
    return STAY_IN_THIS_MENU;
}
