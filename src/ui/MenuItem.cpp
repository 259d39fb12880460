/*
 * Draws and operates one menu entry, whose kind is found by testing which of its pointers is set.
 * Print, Inc, Dec and Run each make these tests, so a new kind needs a branch in every one of them
 * that should support it. Changes are written straight through the pointer into the owner's
 * variable, and the next Print shows them.
 */
#include "ui/MenuItem.h"

#include "core/Assert.h"
#include "sim/Main.h"
#include "graphics/Graph2D.h"
#include "ui/Menu.h"

namespace {
// How far left of its item the mark of the choice in force stands.
constexpr int kInForceMarkOffset = 20;
} // namespace

// Every pointer starts null so that the kind tests fail until Menu::AddMenuItem sets one of them.
MenuItem::MenuItem()
    : m_strName(nullptr), m_bEnabled(0), m_pFunction(nullptr), m_pMenu(nullptr), m_pbVariable(nullptr),
      m_strTrue(nullptr), m_strFalse(nullptr), m_pfVariable(nullptr), m_fMin(0.0f), m_fMax(0.0f), m_fStep(0.0f),
      m_pnChoice(nullptr), m_pstrChoices(nullptr), m_nChoices(0), m_pInForce(nullptr)
{
}

// The kind decides the argument given to the format: a text for a toggle or a choice, a double for
// a value. The format in the name must match, and a choice's index must lie within its list.
void MenuItem::Print(unsigned char bCursorOnItem, int nAtX, int nAtY)
{
    Graph2D *g = g_pMain->m_pGraph2D;
    g->SetTextStyle(2, 0, 7);
    if (m_pInForce && m_pInForce()) {
        g->SetTextEffect(BOLD, 14, 6);
        g->PrintStringAt(nAtX - kInForceMarkOffset, nAtY, ">");
    }
    if (bCursorOnItem)
        g->SetTextEffect(BOLD, 15, 1);
    else
        g->SetTextEffect(BOLD, 9, 0);
    // The name is the item's format; the menu tree's texts are the program's own.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    if (m_pbVariable)
        g->PrintFAt(nAtX, nAtY, m_strName, *m_pbVariable ? m_strTrue : m_strFalse);
    else if (m_pfVariable)
        g->PrintFAt(nAtX, nAtY, m_strName, static_cast<double>(*m_pfVariable));
    else if (m_pnChoice)
        g->PrintFAt(nAtX, nAtY, m_strName, m_pstrChoices[*m_pnChoice]);
    else
        g->PrintFAt(nAtX, nAtY, m_strName);
#pragma GCC diagnostic pop
    g->SetTextEffect(NORMAL_TEXT, 15, 1);
}

void MenuItem::Inc()
{
    if (m_pbVariable) {
        *m_pbVariable = !*m_pbVariable;
    } else if (m_pfVariable) {
        *m_pfVariable += m_fStep;
        // With a limit of 10 and a step of 1, 9.5 becomes 10.5 and is cut back to 10.
        if (*m_pfVariable > m_fMax)
            *m_pfVariable = m_fMax;
    } else if (m_pnChoice && *m_pnChoice < m_nChoices - 1) {
        *m_pnChoice += 1;
    }
}

void MenuItem::Dec()
{
    if (m_pbVariable) {
        *m_pbVariable = !*m_pbVariable;
    } else if (m_pfVariable) {
        *m_pfVariable -= m_fStep;
        if (*m_pfVariable < m_fMin)
            *m_pfVariable = m_fMin;
    } else if (m_pnChoice && *m_pnChoice > 0) {
        *m_pnChoice -= 1;
    }
}

// A submenu's result is returned as it is, so the calling menu treats it like the result of an
// action.
enMenuReturn MenuItem::Run(Menu *pMenuPrev)
{
    if (m_pFunction)
        return m_pFunction();
    if (m_pMenu)
        return m_pMenu->Run(pMenuPrev);
    if (m_pbVariable) {
        Inc();
        return STAY_IN_THIS_MENU;
    }
    // Unlike Inc this wraps: with 3 choices, 2 gives (2 + 1) % 3 = 0, so Return alone reaches
    // every setting.
    if (m_pnChoice) {
        *m_pnChoice = (*m_pnChoice + 1) % m_nChoices;
        return STAY_IN_THIS_MENU;
    }
    // Return does nothing to a value; the check catches a slot that was never filled.
    AssertMessageFile(m_pfVariable, __FILE__, __LINE__, "menu item of no kind");
    return STAY_IN_THIS_MENU;
}
