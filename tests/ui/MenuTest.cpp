// The menu engine with the application object started headless: the keys of a script move the
// highlight, change values, activate items and leave menus; what the menu draws is read back
// from the Screen.
#include "graphics/Graph2D.h"
#include "input/Input.h"
#include "platform/Clock.h"
#include "platform/Pump.h"
#include "support/StartedMain.h"
#include "support/TextPixels.h"
#include "ui/Menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The items that ran, in order, and what they gave back.
std::vector<int> g_ran;
enMenuReturn g_result = GO_TO_PREV_MENU;

template <int N> enMenuReturn Record()
{
    g_ran.push_back(N);
    return g_result;
}

// A menu whose background hook flips the pages, as the simulator's top menu does, so that the
// clock runs and the script's keys arrive while it waits.
class FlippingMenu : public Menu {
public:
    explicit FlippingMenu(int nMaxItem) : Menu(nMaxItem) {}
    void BackgroundDemoWhileMenuTick() override { g_pMain->m_pGraph2D->Flip(); }
};

// The parent of the menus under test: one entry, whose text titles them.
class ParentMenu : public FlippingMenu {
public:
    ParentMenu() : FlippingMenu(1) { AddMenuItem(0, "Parent Entry", Record<99>); }
};

class MenuTest : public StartedMainTest {
protected:
    void SetUp() override
    {
        g_ran.clear();
        g_result = GO_TO_PREV_MENU;
    }
    // Starts again with another script (for cases that each need their own keys).
    void Restart(const char *script)
    {
        TearDown();
        SetUp();
        Start(script);
    }
    ParentMenu parent;
};

TEST_F(MenuTest, UpOnTheFirstItemHighlightsTheLastAndDownOnTheLastTheFirst)
{
    Start("0.2 key tap 0xC8\n" // up from the first item
          "0.4 key tap 0x1C\n"
          "0.6 key tap 0xD0\n" // down from the last item (the highlight is kept between runs)
          "0.8 key tap 0x1C\n");
    Menu menu(3);
    menu.AddMenuItem(0, "Zero", Record<0>);
    menu.AddMenuItem(1, "One", Record<1>);
    menu.AddMenuItem(2, "Two", Record<2>);
    EXPECT_EQ(menu.Run(&parent), STAY_IN_THIS_MENU) << "an item giving GO_TO_PREV_MENU leaves only this menu";
    EXPECT_EQ(menu.m_nCursorY, 2);
    EXPECT_EQ(menu.Run(&parent), STAY_IN_THIS_MENU);
    EXPECT_EQ(menu.m_nCursorY, 0);
    EXPECT_EQ(g_ran, (std::vector<int>{2, 0}));
}

TEST_F(MenuTest, KeysTypedBeforeTheMenuTakesOneAreDropped)
{
    // Down and up typed together: the menu takes the down and drops the up.
    Start("0.2 key tap 0xD0\n"
          "0.2 key tap 0xC8\n"
          "0.5 key tap 0x1C\n");
    Menu menu(3);
    menu.AddMenuItem(0, "Zero", Record<0>);
    menu.AddMenuItem(1, "One", Record<1>);
    menu.AddMenuItem(2, "Two", Record<2>);
    menu.Run(&parent);
    EXPECT_EQ(g_ran, (std::vector<int>{1}));
}

TEST_F(MenuTest, LeftAndRightDoNothingOnActionsAndSubmenus)
{
    Start("0.2 key tap 0xCD\n"
          "0.4 key tap 0xCB\n"
          "0.6 key tap 0xD0\n"
          "0.8 key tap 0xCD\n"
          "1.0 key tap 0xCB\n"
          "1.2 key tap 1\n");
    Menu sub(1);
    sub.AddMenuItem(0, "Inner", Record<5>);
    Menu menu(2);
    menu.AddMenuItem(0, "Action", Record<0>);
    menu.AddMenuItem(1, "Submenu", &sub);
    EXPECT_EQ(menu.Run(&parent), STAY_IN_THIS_MENU);
    EXPECT_TRUE(g_ran.empty());
    EXPECT_EQ(sub.m_pMenuPrev, nullptr) << "the submenu never ran";
    EXPECT_EQ(menu.m_nCursorY, 1);
}

TEST_F(MenuTest, ValuesStepWithoutWrappingAndStopAtTheirLimits)
{
    Start();
    struct Case {
        float value, min, max, step;
        bool up;
        float expected;
    } cases[] = {
        {3.0f, 0, 5, 1, true, 4.0f},    {4.5f, 0, 5, 1, true, 5.0f},   {5.0f, 0, 5, 1, true, 5.0f},
        {1.0f, 0, 5, 1, false, 0.0f},   {0.5f, 0, 5, 1, false, 0.0f},  {0.0f, 0, 5, 1, false, 0.0f},
        {355.0f, 0, 360, 5, true, 360}, {360, 0, 360, 5, true, 360},   {-10, -10, 10, 1, false, -10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + (c.up ? " up" : " down"));
        float value = c.value;
        Menu menu(1);
        menu.AddMenuItem(0, "Value %1.1f", &value, c.min, c.max, c.step);
        MenuItem &item = menu.m_pMenuItem[0];
        if (c.up)
            item.Inc();
        else
            item.Dec();
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(item.Run(&menu), STAY_IN_THIS_MENU);
        EXPECT_EQ(value, c.expected) << "Return does not change a value";
    }
}

TEST_F(MenuTest, ReturnOnAToggleSwitchesItAndTheTextShown)
{
    Start("0.2 key tap 0x1C\n"
          "0.4 key tap 1\n");
    unsigned char bFlag = 0;
    Menu menu(1);
    menu.AddMenuItem(0, "Surfaces %s", &bFlag, "ON", "OFF");
    // The text on an empty page, not highlighted: light blue.
    auto Shows = [&](const char *text) {
        Scr().ClearDevice();
        menu.m_pMenuItem[0].Print(0, 100, 100);
        const std::vector<std::pair<int, int>> pixels = TextPixels(100, 100, 7, text);
        const int page = Scr().ActivePage();
        return TextPixelsShown(pixels, [&](int x, int y) { return Scr().Pixel(page, x, y) == 9; }) == pixels.size();
    };
    EXPECT_TRUE(Shows("Surfaces OFF"));
    EXPECT_FALSE(Shows("Surfaces ON"));
    menu.Run(&parent);
    EXPECT_EQ(bFlag, 1);
    EXPECT_TRUE(Shows("Surfaces ON"));
    EXPECT_FALSE(Shows("Surfaces OFF"));
    // The arrows toggle too, either way.
    menu.m_pMenuItem[0].Inc();
    EXPECT_EQ(bFlag, 0);
    menu.m_pMenuItem[0].Dec();
    EXPECT_EQ(bFlag, 1);
}

TEST_F(MenuTest, AChoiceStepsWithinItsNamesAndReturnGoesToTheNextAfterTheLastTheFirst)
{
    Start("0.2 key tap 0x1C\n"
          "0.4 key tap 0x1C\n"
          "0.6 key tap 1\n");
    static const char *const names[] = {"Off", "Some", "Lots"};
    int nChoice = 0;
    Menu menu(1);
    menu.AddMenuItem(0, "Air %s", &nChoice, names, 3);
    MenuItem &item = menu.m_pMenuItem[0];
    auto Shows = [&](const char *text) {
        Scr().ClearDevice();
        item.Print(0, 100, 100);
        const std::vector<std::pair<int, int>> pixels = TextPixels(100, 100, 7, text);
        const int page = Scr().ActivePage();
        return TextPixelsShown(pixels, [&](int x, int y) { return Scr().Pixel(page, x, y) == 9; }) == pixels.size();
    };
    EXPECT_TRUE(Shows("Air Off"));
    item.Dec();
    EXPECT_EQ(nChoice, 0) << "stops at the first";
    item.Inc();
    item.Inc();
    item.Inc();
    EXPECT_EQ(nChoice, 2) << "stops at the last";
    EXPECT_TRUE(Shows("Air Lots"));
    item.Dec();
    EXPECT_EQ(nChoice, 1);
    menu.Run(&parent); // Return twice
    EXPECT_EQ(nChoice, 0) << "Return after the last comes back to the first";
    EXPECT_TRUE(Shows("Air Off"));
}

TEST_F(MenuTest, EscapeInAThirdLevelMenuReturnsToTheSecond)
{
    Start("0.2 key tap 0x1C\n" // open the third level
          "0.4 key tap 1\n"    // leave it
          "0.6 key tap 0xD0\n" // still in the second: the next entry
          "0.8 key tap 0x1C\n");
    Menu third(1);
    third.AddMenuItem(0, "Deep", Record<3>);
    Menu second(2);
    second.AddMenuItem(0, "Third", &third);
    second.AddMenuItem(1, "Mark", Record<2>);
    EXPECT_EQ(second.Run(&parent), STAY_IN_THIS_MENU);
    EXPECT_EQ(third.m_pMenuPrev, &second);
    EXPECT_EQ(g_ran, (std::vector<int>{2}));
}

TEST_F(MenuTest, AnItemsResultLeavesOneLevelEveryLevelOrNone)
{
    struct Case {
        enMenuReturn result;     // of every action
        enMenuReturn fromSecond; // what the second level's run gives
        std::vector<int> ran;
    } cases[] = {
        {STAY_IN_THIS_MENU, STAY_IN_THIS_MENU, {3, 3}}, // the third stays open: its action runs again
        {GO_TO_PREV_MENU, STAY_IN_THIS_MENU, {3, 2}},   // the third is left, the second goes on
        {GO_TO_INITIAL_MENU, GO_TO_INITIAL_MENU, {3}},  // every level up to the top is left
        {EXIT_PROGRAM, EXIT_PROGRAM, {3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.result);
        Restart("0.2 key tap 0x1C\n" // open the third level
                "0.4 key tap 0x1C\n" // its action
                "0.6 key tap 0xD0\n" // the next entry of whichever menu is open
                "0.8 key tap 0x1C\n"
                "1.0 key tap 1\n"
                "1.2 key tap 1\n");
        g_result = c.result;
        Menu third(1);
        third.AddMenuItem(0, "Deep", Record<3>);
        Menu second(2);
        second.AddMenuItem(0, "Third", &third);
        second.AddMenuItem(1, "Mark", Record<2>);
        EXPECT_EQ(second.Run(&parent), c.fromSecond);
        EXPECT_EQ(g_ran, c.ran);
    }
}

TEST_F(MenuTest, EscapeInTheTopMenuRunsItemZeroOnceEscapeIsReleased)
{
    // Escape held from 0.2 to 0.6 s. Item 0 (the flight) runs until 1.0 s; meanwhile Escape is
    // pressed again and held until 1.3 s and a key is typed: all of it is dropped.
    Start("0.2 key down 1\n"
          "0.6 key up 1\n"
          "0.8 key down 1\n"
          "0.9 key tap 0xD0\n"
          "1.3 key up 1\n"
          "1.5 key tap 0xD0\n"
          "1.7 key tap 0x1C\n");
    static double s_fRanAt;
    static bool s_bEscapeHeld;
    struct Fly {
        static enMenuReturn Run()
        {
            g_ran.push_back(0);
            s_fRanAt = plat::MonotonicMicros() / 1e6;
            s_bEscapeHeld = g_pMain->m_pInput->m_pKeyboard->IsKeyDown(1);
            while (plat::MonotonicMicros() < 1000000)
                plat::PumpIdle();
            return EXIT_PROGRAM; // ignored
        }
    };
    FlippingMenu top(2);
    top.AddMenuItem(0, "Fly", Fly::Run);
    top.AddMenuItem(1, "Exit", Record<1>);
    EXPECT_EQ(top.Run(nullptr), STAY_IN_THIS_MENU);
    EXPECT_EQ(g_ran, (std::vector<int>{0, 1}));
    EXPECT_GE(s_fRanAt, 0.6);
    EXPECT_FALSE(s_bEscapeHeld);
    EXPECT_GE(Seconds(), 1.7);
}

TEST_F(MenuTest, PrintDrawsTheTitleAndTheItemsInTheirColours)
{
    Start();
    Menu sub(2);
    sub.AddMenuItem(0, "First", Record<0>);
    sub.AddMenuItem(1, "Second", Record<1>);
    sub.m_nCursorY = 1;
    struct Case {
        Menu *prev;
        const char *title;
    } cases[] = {{nullptr, "Volantor"}, {&parent, "Parent Entry"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        sub.m_pMenuPrev = c.prev;
        g_pMain->m_pGraph2D->SetTextJustify(0, 2);
        Scr().ClearDevice();
        sub.Print();
        const int page = Scr().ActivePage();
        auto Colour = [&](int colour) { return [&, colour](int x, int y) { return Scr().Pixel(page, x, y) == colour; }; };
        const auto title = TextPixels(50, 50, 9, c.title);
        const auto first = TextPixels(100, 100, 7, "First");
        const auto second = TextPixels(100, 124, 7, "Second");
        ASSERT_FALSE(title.empty());
        EXPECT_EQ(TextPixelsShown(title, Colour(14)), title.size()) << "yellow title at (50, 50)";
        EXPECT_EQ(TextPixelsShown(first, Colour(9)), first.size()) << "light blue item";
        EXPECT_EQ(TextPixelsShown(second, Colour(15)), second.size()) << "white highlighted item";
        // The outlines: brown round the title, blue round the highlighted item.
        size_t brown = 0, blue = 0;
        for (int y = 30; y < 70; ++y)
            for (int x = 40; x < 400; ++x)
                brown += Scr().Pixel(page, x, y) == 6 ? 1 : 0;
        for (int y = 110; y < 140; ++y)
            for (int x = 90; x < 300; ++x)
                blue += Scr().Pixel(page, x, y) == 1 ? 1 : 0;
        EXPECT_GT(brown, title.size() / 4);
        EXPECT_GT(blue, second.size() / 4);
    }
}

} // namespace
