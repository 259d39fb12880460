// The first start without joystick.cal asks for a calibration at once, even without a joystick,
// and writes the 32-byte file into the configuration folder; the next start reads it and asks
// nothing.
#include "support/CalibrationField.h"
#include "input/Joystick.h"
#include "screen/Screen.h"
#include "support/PngImage.h"
#include "support/ProgramRun.h"
#include "support/TextPixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

uint32_t Rgb(int colour) { return plat::kPalette[colour] & 0xFFFFFF; }

TEST(InputCalibrationTest, FirstStartCalibratesAndWritesTheFile)
{
    ProgramRun run(false); // no calibration file
    // A joystick moved through its extremes during the second step.
    run.WriteFile("calibrate.script", "0.0 joystick connect\n"
                                      "0.5 key tap 0x39\n" // Space does not end the centre step
                                      "1.0 key tap 0x1c\n" // Enter: the sticks are centred (192)
                                      "1.5 joystick axis 0 10\n"
                                      "1.8 joystick axis 0 370\n"
                                      "2.1 joystick axis 1 20\n"
                                      "2.4 joystick axis 1 360\n"
                                      "2.7 joystick axis 3 5\n"
                                      "3.0 joystick axis 3 380\n"
                                      "3.5 key tap 0x1c\n" // Enter: the extremes are taken
                                      "5.0 quit\n");
    ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--script", "calibrate.script",
                               "--screenshot", "3:centre.png", "--screenshot", "20:extremes.png"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string bytes = run.ReadFile("config/volantor/joystick.cal");
    ASSERT_EQ(bytes.size(), 32u);
    // Ax: measured 10 ... 370, stored maximum 370 + 360 / 10; Ay 20 ... 360; By 5 ... 380.
    const uint16_t expected[16] = {10, 370 + 36, 192, 360, 20, 360 + 34, 192, 340,
                                   191, 193 + 28, 192, 288, 5, 380 + 37, 192, 375};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(CalibrationField(bytes, i), expected[i]) << "field " << i;
    // The prompts blink in white and yellow at the top of the screen.
    for (const char *shot : {"centre.png", "extremes.png"}) {
        PngImage png;
        ASSERT_TRUE(png.Load(run.Path(shot))) << shot;
        int nPrompt = 0;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 300; ++x)
                nPrompt += (png.At(x, y) == 0xFFFFFF || png.At(x, y) == 0xFFFF55) ? 1 : 0;
        EXPECT_GT(nPrompt, 50) << shot;
    }

    // The next start reads the file: the menu comes at once and Return starts the flight.
    run.WriteFile("fly.script", "0.5 key tap 0x1c\n"
                                "1.5 key tap 1\n"
                                "2.0 quit\n");
    ProgramResult again = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--script", "fly.script", "--trace",
                                   "trace.csv"});
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_GT(run.ReadFile("trace.csv").size(), 200u) << "the flight ran";
    EXPECT_EQ(run.ReadFile("config/volantor/joystick.cal"), bytes);
}

TEST(InputCalibrationTest, TheFirstScreenTellsAPilotWithoutAJoystickHowToGoOnClearOfTheSquares)
{
    ProgramRun run(false); // a first start, no joystick attached
    run.WriteFile("mouse.script", "1.0 key tap 0x1c\n"
                                  "2.0 key tap 0x1c\n"
                                  "3.0 quit\n");
    ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--script", "mouse.script",
                               "--screenshot", "3:centre.png", "--screenshot", "13:extremes.png"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    struct Step {
        const char *shot, *prompt, *withoutJoystick;
    } steps[] = {
        {"centre.png", "Centre ALL Sticks and press ENTER", "No joystick? Press ENTER twice to fly with the mouse."},
        {"extremes.png", "Move ALL Sticks to the extremes and then press ENTER",
         "No joystick? Press ENTER once more to fly with the mouse."},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.shot);
        PngImage png;
        ASSERT_TRUE(png.Load(run.Path(step.shot)));
        // The prompt blinks in white and yellow; the line for a mouse pilot stands under the squares.
        const auto prompt = TextPixels(0, 0, 5, step.prompt);
        EXPECT_EQ(TextPixelsShown(prompt, [&](int x, int y) { return png.At(x, y) == Rgb(15) || png.At(x, y) == Rgb(14); }),
                  prompt.size());
        const auto hint = TextPixels(320, Joystick::kWithoutJoystickY, 5, step.withoutJoystick, 1, 2);
        ASSERT_FALSE(hint.empty());
        EXPECT_EQ(TextPixelsShown(hint, [&](int x, int y) {
                      return png.At(x, y) == Rgb(Joystick::kWithoutJoystickColour);
                  }),
                  hint.size());
        // No text runs into the squares: their outlines are whole, but where the markers of the
        // raw counts (at the squares' top left corners without a joystick) cross them.
        int nBroken = 0;
        for (int left : {25, 345}) {
            const int right = left + 270;
            auto check = [&](int x, int y) {
                const bool bMarker = std::abs(x - left) <= 5 && std::abs(y - 50) <= 5;
                nBroken += !bMarker && png.At(x, y) != Rgb(14);
            };
            for (int x = left; x <= right; ++x) {
                check(x, 50);
                check(x, 320);
            }
            for (int y = 50; y <= 320; ++y) {
                check(left, y);
                check(right, y);
            }
        }
        EXPECT_EQ(nBroken, 0);
    }
}

} // namespace
