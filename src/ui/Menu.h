#pragma once
// A keyboard-driven menu drawn over a live background: a title and a vertical list of items.
// Up and down move the highlight (wrapping at both ends), left and right change the highlighted
// item's value, Return activates it, Escape leaves a submenu and, in the top menu, runs item 0.
// While no key is typed the menu redraws itself and calls the background hook on every pass.

#include "ui/MenuItem.h"
#include "ui/MenuReturn.h"

class Menu {
public:
    explicit Menu(int nMaxItem);
    // Submenus are not deleted: their owner does that.
    virtual ~Menu();

    // Called by the owner around a run; nothing in a plain menu.
    virtual void UpdateBeforeMenu() {}
    virtual void UpdateAfterMenu() {}
    // One frame of the view behind the menu: a submenu shows the background of its parent.
    virtual void BackgroundDemoWhileMenuTick();

    // Every slot is filled once, before the menu runs. The texts, functions and variables are
    // kept by address and must outlive the menu.
    void AddMenuItem(int nItemID, const char *strName, enMenuReturn (*pFunction)());
    void AddMenuItem(int nItemID, const char *strName, Menu *pMenu);
    void AddMenuItem(int nItemID, const char *strName, unsigned char *pbVariable, const char *strTrue,
                     const char *strFalse);
    void AddMenuItem(int nItemID, const char *strName, float *pfVariable, float fMin, float fMax, float fStep);
    // A choice of nChoices named settings; *pnChoice is the chosen one, 0 to nChoices - 1.
    void AddMenuItem(int nItemID, const char *strName, int *pnChoice, const char *const *pstrChoices, int nChoices);
    // Marks the item as the choice in force whenever pInForce says so (see MenuItem::m_pInForce).
    void MarkInForce(int nItemID, bool (*pInForce)());

    // Runs the menu until it is left; pMenuPrev is the menu it was entered from (null at the top).
    enMenuReturn Run(Menu *pMenuPrev);
    // Draws the title and the items on the drawing page (no clearing, no flip), left and top
    // justified whatever the screen drawn before left set, so a menu always stands in one place.
    void Print();

    MenuItem *m_pMenuItem;
    int m_nMaxItem;
    unsigned char m_bExitMenu;
    int m_nCursorY; // the highlighted item; kept between runs
    Menu *m_pMenuPrev;

private:
    // The slot nItemID, checked to exist and to be still empty, named and enabled.
    MenuItem &NewItem(int nItemID, const char *strName);
    // Waits (pumping) until the Escape key is released.
    static void WaitEscapeReleased();
};
