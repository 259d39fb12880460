// The first start without joystick.cal asks for a calibration at once, even without a joystick,
// and writes the 32-byte file into the configuration folder; the next start reads it and asks
// nothing.
#include "support/CalibrationField.h"
#include "support/PngImage.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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

} // namespace
