#include "ui/FSMenu.h"

#include "core/Main.h"
#include "graphics/Graph2D.h"
#include "input/Input.h"

// STAND-IN: see FSMenu.h.
void FSMenu::Run(Menu *)
{
    for (;;) {
        g_pMain->BackgroundDemoWhileMenuTick();
        Graph2D *g = g_pMain->m_pGraph2D;
        g->SetTextEffect(BOLD, 15, 1);
        g->SetTextStyle(2, 0, 7);
        g->SetTextJustify(1, 1);
        g->PrintStringAt(g->m_nMaxX / 2, 100, "Volantor");
        g->SetTextStyle(2, 0, 5);
        g->PrintStringAt(g->m_nMaxX / 2, 150, "Press Return to fly, Escape in flight to leave");
        g->SetDefaultFont();
        KeyboardController *k = g_pMain->m_pInput->m_pKeyboard;
        while (k->Kbhit()) {
            int key = k->Getch();
            if (key == 13 || key == 27) {
                g_pMain->Loop();
                return;
            }
        }
    }
}
