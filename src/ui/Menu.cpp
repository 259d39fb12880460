/*
 * Keeps a fixed array of item slots, draws them and turns keys into moves of the highlight or
 * calls on the highlighted item. The slots are filled through NewItem before Run, which then loops
 * over drawing, the background hook and the next key. A submenu runs nested inside its parent's
 * Run by way of MenuItem::Run, and the parent's own switch acts on the value it returns, so
 * several menus are left one return at a time. Run sets m_pMenuPrev, which links a menu to its
 * parent for the title, the background and the way back.
 */
#include "platform/Pump.h"
#include "ui/Menu.h"

#include "core/Assert.h"
#include "sim/Main.h"
#include "graphics/Graph2D.h"
#include "input/Input.h"
#include "input/KeyCodes.h"

#include <new>

namespace {
constexpr int kTitleX = 50, kTitleY = 50;
constexpr int kItemX = 100, kItemY = 100, kItemStep = 24;
// Text justification of the menu's lines: left, top.
constexpr int kJustifyLeft = 0, kJustifyTop = 2;
} // namespace

Menu::Menu(int nMaxItem) : m_pMenuItem(nullptr), m_nMaxItem(nMaxItem), m_bExitMenu(0), m_nCursorY(0), m_pMenuPrev(nullptr)
{
    m_pMenuItem = new (std::nothrow) MenuItem[nMaxItem];
    if (!m_pMenuItem)
        AbortMessage(__FILE__, __LINE__, "MEMORY ALLOCATION ERROR");
}

Menu::~Menu()
{
    AssertFile(m_pMenuItem, __FILE__, __LINE__);
    delete[] m_pMenuItem;
    m_pMenuItem = nullptr;
}

// Climbs the chain of parents, so a submenu of a submenu still reaches an override further up; at
// a plain top menu the chain ends and nothing is drawn.
void Menu::BackgroundDemoWhileMenuTick()
{
    if (m_pMenuPrev)
        m_pMenuPrev->BackgroundDemoWhileMenuTick();
}

MenuItem &Menu::NewItem(int nItemID, const char *strName)
{
    AssertFile(nItemID >= 0 && nItemID < m_nMaxItem, __FILE__, __LINE__);
    MenuItem &item = m_pMenuItem[nItemID];
    // A name that is not null marks the slot as taken, so adding the same nItemID twice fails
    // here. MenuItem's constructor leaves the name null for this test.
    AssertFile(item.m_strName == nullptr, __FILE__, __LINE__);
    item.m_strName = strName;
    item.m_bEnabled = 1;
    return item;
}

void Menu::AddMenuItem(int nItemID, const char *strName, enMenuReturn (*pFunction)())
{
    NewItem(nItemID, strName).m_pFunction = pFunction;
}

void Menu::AddMenuItem(int nItemID, const char *strName, Menu *pMenu) { NewItem(nItemID, strName).m_pMenu = pMenu; }

void Menu::AddMenuItem(int nItemID, const char *strName, unsigned char *pbVariable, const char *strTrue,
                       const char *strFalse)
{
    MenuItem &item = NewItem(nItemID, strName);
    item.m_pbVariable = pbVariable;
    item.m_strTrue = strTrue;
    item.m_strFalse = strFalse;
}

void Menu::AddMenuItem(int nItemID, const char *strName, float *pfVariable, float fMin, float fMax, float fStep)
{
    MenuItem &item = NewItem(nItemID, strName);
    item.m_pfVariable = pfVariable;
    item.m_fMin = fMin;
    item.m_fMax = fMax;
    item.m_fStep = fStep;
}

void Menu::AddMenuItem(int nItemID, const char *strName, int *pnChoice, const char *const *pstrChoices, int nChoices)
{
    // nChoices must be above zero because MenuItem::Run takes the remainder by it when it wraps
    // the choice.
    AssertFile(pnChoice && pstrChoices && nChoices > 0, __FILE__, __LINE__);
    MenuItem &item = NewItem(nItemID, strName);
    item.m_pnChoice = pnChoice;
    item.m_pstrChoices = pstrChoices;
    item.m_nChoices = nChoices;
}

// Works before or after AddMenuItem for the same slot, as NewItem leaves m_pInForce alone.
void Menu::MarkInForce(int nItemID, bool (*pInForce)())
{
    AssertFile(nItemID >= 0 && nItemID < m_nMaxItem, __FILE__, __LINE__);
    m_pMenuItem[nItemID].m_pInForce = pInForce;
}

void Menu::WaitEscapeReleased()
{
    while (g_pMain->m_pInput->m_pKeyboard->IsKeyDown(kKeyEscape))
        plat::PumpIdle();
}

enMenuReturn Menu::Run(Menu *pMenuPrev)
{
    KeyboardController *pKeyboard = g_pMain->m_pInput->m_pKeyboard;
    m_pMenuPrev = pMenuPrev;
    // Keys still buffered from before the menu opened must not act on it.
    pKeyboard->EmptyBuffer();
    for (;;) {
        while (!pKeyboard->Kbhit()) {
            Print();
            BackgroundDemoWhileMenuTick();
        }
        const int nKey = pKeyboard->Getch();
        pKeyboard->EmptyBuffer(); // keys typed meanwhile are dropped
        switch (nKey) {
        case kKeyCodeUp:
            // With 4 items, up from item 0 gives -1 and so item 3.
            if (--m_nCursorY < 0)
                m_nCursorY = m_nMaxItem - 1;
            break;
        case kKeyCodeDown:
            if (++m_nCursorY >= m_nMaxItem)
                m_nCursorY = 0;
            break;
        case kKeyCodeLeft:
            m_pMenuItem[m_nCursorY].Dec();
            break;
        case kKeyCodeRight:
            m_pMenuItem[m_nCursorY].Inc();
            break;
        case kKeyCodeEscape:
            if (m_pMenuPrev)
                return STAY_IN_THIS_MENU; // back to the parent
            // In the top menu Escape runs item 0 (the flight), whatever it returns.
            WaitEscapeReleased();
            m_pMenuItem[0].Run(this);
            // An Escape still held or buffered when item 0 returns would otherwise be read by this
            // loop and run item 0 again.
            WaitEscapeReleased();
            pKeyboard->EmptyBuffer();
            break;
        case kKeyCodeReturn:
            switch (m_pMenuItem[m_nCursorY].Run(this)) {
            case STAY_IN_THIS_MENU:
                break;
            // The parent receives STAY_IN_THIS_MENU and carries on, so just one level is left.
            case GO_TO_PREV_MENU:
                return STAY_IN_THIS_MENU;
            // Handed up unchanged until it reaches the menu without a parent, which stays open.
            case GO_TO_INITIAL_MENU:
                if (m_pMenuPrev)
                    return GO_TO_INITIAL_MENU;
                break;
            // Handed up as well, but the top menu returns it too, which ends its Run.
            case EXIT_PROGRAM:
                return EXIT_PROGRAM;
            }
            break;
        default:
            break;
        }
    }
}

// The parent's Run is suspended while a submenu runs, so its m_nCursorY still points at the entry
// that opened this menu. Item 2 is drawn at y = 100 + 24 * 2 = 148.
void Menu::Print()
{
    Graph2D *g = g_pMain->m_pGraph2D;
    // A submenu is headed by the entry that opened it.
    const char *strTitle = m_pMenuPrev ? m_pMenuPrev->m_pMenuItem[m_pMenuPrev->m_nCursorY].m_strName : "Volantor";
    g->SetTextJustify(kJustifyLeft, kJustifyTop);
    g->SetTextStyle(2, 0, 9);
    g->SetTextEffect(BOLD, 14, 6);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    g->PrintFAt(kTitleX, kTitleY, strTitle);
#pragma GCC diagnostic pop
    g->SetTextEffect(NORMAL_TEXT, 15, 1);
    for (int i = 0; i < m_nMaxItem; ++i)
        m_pMenuItem[i].Print(i == m_nCursorY, kItemX, kItemY + kItemStep * i);
}
