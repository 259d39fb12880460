#pragma once
// One entry of a menu. It has exactly one kind, given by the one pointer that is set: an action
// (a function to run), a submenu (a menu to open), a toggle (a flag shown with one of two texts),
// a value (a number stepped within limits) or a choice (one of a list of named settings, shown by
// its name). For toggles, values and choices the name is also the format that prints the value,
// for example "Speed %1.1f".

#include "ui/MenuReturn.h"

class Menu;

class MenuItem {
public:
    MenuItem();

    // Draws the item at (nAtX, nAtY), highlighted when the cursor is on it.
    void Print(unsigned char bCursorOnItem, int nAtX, int nAtY);
    // Right and left arrow: a toggle flips, a value or a choice steps up or down and stops at its
    // limit; actions and submenus do nothing.
    void Inc();
    void Dec();
    // Return: an action runs, a submenu runs with pMenuPrev as its parent, a toggle flips, a choice
    // steps to the next (after the last, the first).
    enMenuReturn Run(Menu *pMenuPrev);

    const char *m_strName;
    unsigned char m_bEnabled;
    enMenuReturn (*m_pFunction)();
    Menu *m_pMenu;
    unsigned char *m_pbVariable;
    const char *m_strTrue;
    const char *m_strFalse;
    float *m_pfVariable;
    float m_fMin;
    float m_fMax;
    float m_fStep;
    int *m_pnChoice;
    const char *const *m_pstrChoices;
    int m_nChoices;
    // When set, whether the item's choice is the one in force (the controller flown, say): the
    // item is then marked with a '>' before it, whether highlighted or not.
    bool (*m_pInForce)();
};
