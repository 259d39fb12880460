// The credits and help screens with the application object started headless: where the help
// lines stand, how the texts are laid out, what each screen waits for.
#include "sim/HelpText.h"
#include "graphics/Graph2D.h"
#include "support/StartedMain.h"
#include "support/TextPixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> LinesOf(const char *text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class MainScreensTest : public StartedMainTest {};

TEST_F(MainScreensTest, TheKthHelpLineStandsAt30Plus14K)
{
    Start("0.1 key tap 1\n"
          "0.2 key tap 1\n"
          "0.3 key tap 1\n"
          "0.4 key tap 1\n");
    Graph2D &g = *main->m_pGraph2D;
    std::vector<uint8_t> shown(plat::kScreenWidth * plat::kScreenHeight);
    for (const char *text : {strHelpAirplane, strHelpCamera, strHelpView, strHelpHints}) {
        SCOPED_TRACE(LinesOf(text).front());
        // The page as the menus leave it: their view behind, and another justification.
        g.SetTextJustify(1, 1);
        Scr().ClearDevice();
        Scr().SetColor(2);
        for (int y = 0; y < plat::kScreenHeight; y += 7)
            Scr().Line(0, y, plat::kScreenWidth - 1, plat::kScreenHeight - 1 - y);
        const long before = backend->Presents();
        Main::PrintHelp(text);
        EXPECT_EQ(backend->Presents() - before, 1) << "drawn once, shown once";
        std::memcpy(shown.data(), Scr().Page(Scr().VisualPage()), shown.size());
        // The same lines drawn one by one on an empty page, the k-th at y = 30 + 14 k: nothing
        // of the view is left under them.
        Scr().ClearDevice();
        g.SetTextEffect(BOLD, 11, 0);
        g.SetTextStyle(2, 0, 5);
        int k = 1;
        for (const std::string &line : LinesOf(text))
            g.PrintStringAt(30, 30 + 14 * k++, line.c_str());
        EXPECT_EQ(std::memcmp(shown.data(), Scr().Page(Scr().ActivePage()), shown.size()), 0);
    }
}

TEST_F(MainScreensTest, HelpTextsKeepTheirKeyColumnsAndTheHintsPageItsSections)
{
    struct Case {
        const char *text;
        size_t lines;
        size_t column; // where the actions begin
        size_t firstKeyLine;
    } cases[] = {
        {strHelpAirplane, 21, 22, 3},
        {strHelpCamera, 19, 31, 1},
        {strHelpView, 19, 19, 1},
    };
    for (const Case &c : cases) {
        const std::vector<std::string> lines = LinesOf(c.text);
        SCOPED_TRACE(lines.front());
        EXPECT_EQ(lines.size(), c.lines);
        EXPECT_EQ(c.text[std::strlen(c.text) - 1], '\n') << "the last line ends with a line feed too";
        for (size_t i = c.firstKeyLine; i < lines.size(); ++i) {
            const std::string &l = lines[i];
            if (l.empty() || l[0] == '-')
                continue;
            ASSERT_GT(l.size(), c.column) << l;
            EXPECT_EQ(l[c.column - 1], ' ') << l;
            EXPECT_NE(l[c.column], ' ') << l;
        }
    }
    const std::vector<std::string> hints = LinesOf(strHelpHints);
    const char *sections[] = {"HINTS", "TAKE-OFF", "CIRCUIT AND LANDING", "AFTER CRASH (you inevitably shall)",
                              "CAMERA", "ACTION"};
    size_t found = 0;
    for (size_t i = 0; i < hints.size(); ++i) {
        if (hints[i].rfind("----", 0) != 0)
            continue;
        ASSERT_LT(found, std::size(sections));
        EXPECT_NE(hints[i].find(sections[found]), std::string::npos) << hints[i];
        ++found;
    }
    EXPECT_EQ(found, std::size(sections));
    EXPECT_EQ(std::strchr(strHelpHints, '%'), nullptr) << "the lines are drawn as formats";
}

TEST_F(MainScreensTest, EveryHelpLineLiesWhollyOnThePage)
{
    // A line drawn at its place leaves as many pixels on the page as where nothing can cut it:
    // none falls past the bottom or the right edge.
    for (const char *text : {strHelpAirplane, strHelpCamera, strHelpView, strHelpHints}) {
        const std::vector<std::string> lines = LinesOf(text);
        SCOPED_TRACE(lines.front());
        for (size_t k = 1; k <= lines.size(); ++k) {
            const std::string &line = lines[k - 1];
            const auto placed = TextPixels(30, static_cast<int>(30 + 14 * k), 5, line.c_str());
            const auto free = TextPixels(0, 100, 5, line.c_str());
            EXPECT_EQ(placed.size(), free.size()) << "line " << k << ": " << line;
            for (const auto &[x, y] : placed)
                ASSERT_TRUE(x < plat::kScreenWidth - 1 && y < plat::kScreenHeight - 1) << "line " << k << ": " << line;
        }
    }
}

TEST_F(MainScreensTest, HelpWaitsForEscapeAndDropsOtherKeys)
{
    Start("0.2 key tap 0x10\n" // Q
          "0.4 key tap 0x1C\n"
          "0.6 key tap 1\n");
    EXPECT_EQ(Main::HelpView(), STAY_IN_THIS_MENU);
    EXPECT_GE(Seconds(), 0.6);
}

TEST_F(MainScreensTest, CreditsAreRedrawnEveryPassUntilEscape)
{
    Start("0.5 key tap 0x10\n"
          "1.0 key tap 1\n");
    const long before = backend->Presents();
    EXPECT_EQ(Main::Credits(), STAY_IN_THIS_MENU);
    EXPECT_GE(Seconds(), 1.0);
    EXPECT_NEAR(static_cast<double>(backend->Presents() - before), 60.0, 3.0) << "one page a pass";
    // The last page shown: the title in yellow, the author and the addresses below it.
    const int page = Scr().VisualPage();
    struct Line {
        int y;
        const char *text;
        int size, colour;
    } lines[] = {{80, "Volantor v4.0", 8, 14},
                 {110, "volantor " VOLANTOR_VERSION_TEXT, 5, 15}, // the version as --version gives it
                 {140, "Programmed by", 7, 15},
                 {180, g_strAuthorName, 7, 14},
                 {220, g_strWebAddress, 7, 15},
                 {260, g_strEmailAddress, 7, 15}};
    for (const Line &l : lines) {
        SCOPED_TRACE(l.text);
        const auto pixels = TextPixels(320, l.y, l.size, l.text, 1, 1);
        EXPECT_EQ(TextPixelsShown(pixels, [&](int x, int y) { return Scr().Pixel(page, x, y) == l.colour; }),
                  pixels.size());
    }
}

} // namespace
