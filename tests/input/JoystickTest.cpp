/*
 * Checks how raw joystick counts become axis values and how the limits for that are kept on disk.
 * The tests set counts on a fake port, let SetType choose the axes and call one of the update
 * methods: Update takes one reading, UpdateFiltered averages it with the previous ones,
 * UpdateAverage takes several at once. Centred axes run from -1 to 1, wheels from 1 down to 0,
 * both by the minimum and range in m_CalibrateParams. The later tests save and load that record as
 * sixteen 16-bit fields and finish with Init, which loads it and then probes the port.
 */
#include "input/Joystick.h"

#include "support/FakeBackend.h"
#include "support/FileText.h"
#include "support/InputTestDir.h"
#include "platform/DeviceReadings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Takes the counts in port order; the joystick sees them only at its next reading.
void SetCounts(FakeBackend &b, int ax, int ay, int bx, int by)
{
    b.joystick.axis[0] = ax;
    b.joystick.axis[1] = ay;
    b.joystick.axis[2] = bx;
    b.joystick.axis[3] = by;
}

// The defaults carry no headroom: 48 + 288 is exactly the maximum of 336, while a calibrated
// maximum lies a tenth of the range higher. The calibrating flag starts at 1, and SetType clears
// it.
TEST(JoystickTest, ConstructedWithTheDefaultLimits)
{
    Joystick j;
    const Joystick::stCalibrateParams &p = j.m_CalibrateParams;
    const uint16_t expected[4][4] = {{p.m_nMinAx, p.m_nMaxAx, p.m_nCentreAx, p.m_nDiffMaxMinAx},
                                     {p.m_nMinAy, p.m_nMaxAy, p.m_nCentreAy, p.m_nDiffMaxMinAy},
                                     {p.m_nMinBx, p.m_nMaxBx, p.m_nCentreBx, p.m_nDiffMaxMinBx},
                                     {p.m_nMinBy, p.m_nMaxBy, p.m_nCentreBy, p.m_nDiffMaxMinBy}};
    for (const auto &axis : expected) {
        EXPECT_EQ(axis[0], 48);
        EXPECT_EQ(axis[1], 336);
        EXPECT_EQ(axis[2], 192);
        EXPECT_EQ(axis[3], 288);
    }
    EXPECT_EQ(j.m_bExists, 0);
    EXPECT_EQ(j.m_bCalibrating, 1);
    EXPECT_EQ(j.m_nAverageNumber, 5);
    EXPECT_EQ(j.m_fAx, 0.0f);
}

// A centred axis gives 2 * (count - minimum) / range - 1 and a wheel 1 - (count - minimum) /
// range. The count is first held between the minimum and the stored maximum, so 384 is taken as
// 380 and gives 2 * 330 / 300 - 1 = 1.2. The headroom thus lets a value pass 1 a little. The
// stored centre plays no part: it is still 192 here, yet a count of 200 reads 0.
TEST(JoystickTest, NormalisationBeforeTheInversionOfAy)
{
    // A calibrated record: measured 50 ... 350 (range 300), stored maximum 350 + 300 / 10.
    struct Case {
        const char *what;
        enAxisType type;
        unsigned char bCalibrating;
        int count;
        float value;
    } cases[] = {
        {"centred below the minimum", CENTRED, 0, 10, -1.0f},
        {"centred at the minimum", CENTRED, 0, 50, -1.0f},
        {"centred in the middle", CENTRED, 0, 200, 0.0f},
        {"centred at minimum + range", CENTRED, 0, 350, 1.0f},
        {"centred at the stored maximum", CENTRED, 0, 380, 1.2f},
        {"centred beyond the stored maximum", CENTRED, 0, 384, 1.2f},
        {"wheel below the minimum", WHEEL, 0, 0, 1.0f},
        {"wheel in the middle", WHEEL, 0, 200, 0.5f},
        {"wheel at minimum + range", WHEEL, 0, 350, 0.0f},
        {"wheel at the stored maximum", WHEEL, 0, 380, -0.1f},
        {"centred while calibrating is not clamped", CENTRED, 1, 384, 2.0f * 334.0f / 300.0f - 1.0f},
        {"wheel while calibrating is not clamped", WHEEL, 1, 365, 1.0f - 315.0f / 300.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FakeBackend backend;
        Joystick j;
        // SetType comes before the flag is set below, because it clears m_bCalibrating and would
        // turn the unclamped cases into clamped ones.
        j.SetType(c.type, c.type, NO_AXIS, NO_AXIS, 2);
        Joystick::stCalibrateParams &p = j.m_CalibrateParams;
        p.m_nMinAx = p.m_nMinAy = 50;
        p.m_nMaxAx = p.m_nMaxAy = 380;
        p.m_nDiffMaxMinAx = p.m_nDiffMaxMinAy = 300;
        j.m_bCalibrating = c.bCalibrating;
        SetCounts(backend, c.count, c.count, 0, 0);
        ASSERT_EQ(j.Update(), 1);
        EXPECT_NEAR(j.m_fAx, c.value, 1e-6f);
        // The sign is changed after the normalisation, for a wheel too: 0.5 becomes -0.5 and not
        // the mirrored position on the travel.
        EXPECT_NEAR(j.m_fAy, -c.value, 1e-6f); // stick A's y axis reads inverted
    }
}

// The counts and the alternating buttons are chosen so that most exchanges of two positions show.
// Ay at its maximum reads -1 because of the inversion, and the throttle at its minimum reads 1.
TEST(JoystickTest, AxesAndButtonsComeFromTheirPortPositions)
{
    FakeBackend backend;
    Joystick j;
    j.SetType(CENTRED, CENTRED, CENTRED, WHEEL, 4);
    SetCounts(backend, 48, 336, 192, 48);
    backend.joystick.button[1] = true;
    backend.joystick.button[3] = true;
    ASSERT_EQ(j.Update(), 1);
    EXPECT_EQ(j.m_nAx, 48);
    EXPECT_EQ(j.m_nAy, 336);
    EXPECT_EQ(j.m_nBx, 192);
    EXPECT_EQ(j.m_nBy, 48);
    EXPECT_FLOAT_EQ(j.m_fAx, -1.0f);
    EXPECT_FLOAT_EQ(j.m_fAy, -1.0f);
    EXPECT_FLOAT_EQ(j.m_fBx, 0.0f);
    EXPECT_FLOAT_EQ(j.m_fBy, 1.0f);
    EXPECT_EQ(j.m_bA1, 0);
    EXPECT_EQ(j.m_bA2, 1);
    EXPECT_EQ(j.m_bB1, 0);
    EXPECT_EQ(j.m_bB2, 1);
}

// Each axis that is present sets one bit, 1 for Ax, 2 for Ay, 4 for Bx and 8 for By, so two
// centred axes and a throttle on By give 1 + 2 + 8 = 11. SetType also probes the port, and even
// with no axis to test it succeeds while the joystick is there.
TEST(JoystickTest, TypesChooseTheTestedBitsAndTheAxesRead)
{
    struct Case {
        enAxisType ax, ay, bx, by;
        int buttons;
        unsigned char bits;
    } cases[] = {
        {CENTRED, CENTRED, NO_AXIS, NO_AXIS, 2, 3},
        {CENTRED, CENTRED, NO_AXIS, WHEEL, 4, 11},
        {CENTRED, CENTRED, CENTRED, WHEEL, 4, 15},
        {NO_AXIS, NO_AXIS, NO_AXIS, NO_AXIS, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.bits));
        FakeBackend backend;
        SetCounts(backend, 100, 110, 120, 130);
        Joystick j;
        EXPECT_EQ(j.SetType(c.ax, c.ay, c.bx, c.by, c.buttons), 1);
        EXPECT_EQ(j.m_ucBitsToTest, c.bits);
        EXPECT_EQ(j.m_nHaveButtons, c.buttons);
        EXPECT_EQ(j.m_bCalibrating, 0);
        // The probe does not clamp: an axis that is not tested reads a count of 0.
        const int counts[4] = {j.m_nAx, j.m_nAy, j.m_nBx, j.m_nBy};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(counts[i], (c.bits & (1 << i)) ? 100 + 10 * i : 0) << "axis " << i;
    }
}

// The mark of 0.25 is set after SetType, so that only Update could overwrite it. The count of 48
// on the absent axes is the default minimum and would read as a full deflection if it were used.
TEST(JoystickTest, AnAbsentAxisKeepsItsValue)
{
    FakeBackend backend;
    Joystick j;
    j.SetType(CENTRED, CENTRED, NO_AXIS, NO_AXIS, 2);
    j.m_fBx = 0.25f;
    SetCounts(backend, 192, 192, 48, 48);
    ASSERT_EQ(j.Update(), 1);
    EXPECT_EQ(j.m_fBx, 0.25f);
    EXPECT_EQ(j.m_fBy, 0.0f);
}

// The return value is 1 for a reading and 0 for none, in all three update methods and in SetType.
// The axis rests at 1 before the joystick goes, so a reset to zero would be noticed. The loss is
// not final: the next good reading sets m_bExists again.
TEST(JoystickTest, NoJoystickTimesOutAndLeavesTheValues)
{
    FakeBackend backend;
    Joystick j;
    SetCounts(backend, 336, 336, 0, 336);
    ASSERT_EQ(j.SetType(CENTRED, CENTRED, NO_AXIS, WHEEL, 4), 1);
    ASSERT_EQ(j.Update(), 1);
    float fAx = j.m_fAx;
    backend.joystickPresent = false;
    EXPECT_EQ(j.Update(), 0);
    EXPECT_EQ(j.m_bExists, 0);
    EXPECT_EQ(j.m_fAx, fAx);
    EXPECT_EQ(j.UpdateFiltered(), 0);
    EXPECT_EQ(j.UpdateAverage(), 0);
    EXPECT_EQ(j.SetType(CENTRED, CENTRED, NO_AXIS, NO_AXIS, 2), 0);
    backend.joystickPresent = true;
    EXPECT_EQ(j.Update(), 1);
    EXPECT_EQ(j.m_bExists, 1);
}

TEST(JoystickTest, FilterGivesOneFifthAfterOneReadingAndTheFullValueAfterFive)
{
    FakeBackend backend;
    Joystick j;
    j.SetType(CENTRED, CENTRED, CENTRED, WHEEL, 4);
    // Five centred readings give the history of program start (all zero).
    SetCounts(backend, 192, 192, 192, 336);
    // Five readings fill the whole history, so what SetType or an earlier test left in it no
    // longer counts. The throttle's zero is at 336, the far end of its travel.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(j.UpdateFiltered(), 1);
    EXPECT_FLOAT_EQ(j.m_fAx, 0.0f);

    SetCounts(backend, 336, 48, 264, 48); // Ax +1, Ay +1 after the inversion, Bx +0.5, By 1
    // After k new readings the history holds k new values and 5 - k zeros, so the mean is k / 5 of
    // the new value. For Bx, 264 normalises to 2 * 216 / 288 - 1 = 0.5, and its first step is 0.1.
    const float fifths[5] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (float f : fifths) {
        ASSERT_EQ(j.UpdateFiltered(), 1);
        EXPECT_NEAR(j.m_fAx, f, 1e-6f);
        EXPECT_NEAR(j.m_fAy, f, 1e-6f);
        EXPECT_NEAR(j.m_fBx, 0.5f * f, 1e-6f);
        EXPECT_NEAR(j.m_fBy, f, 1e-6f);
    }
    // A sixth reading replaces one of the five and the sum does not grow, so the value stays at 1.
    ASSERT_EQ(j.UpdateFiltered(), 1);
    EXPECT_NEAR(j.m_fAx, 1.0f, 1e-6f);
    // A failed reading leaves the history and the values alone.
    backend.joystickPresent = false;
    EXPECT_EQ(j.UpdateFiltered(), 0);
    EXPECT_NEAR(j.m_fAx, 1.0f, 1e-6f);
}

TEST(JoystickTest, AverageIsTheMeanOfItsReadings)
{
    // A port whose Ax count rises by 36 at every reading: 192, 228, 264, 300, 336.
    struct RampBackend : FakeBackend {
        int next = 192;
        bool ReadJoystick(plat::JoystickReading &reading) override
        {
            joystick.axis[0] = next;
            next += 36;
            return FakeBackend::ReadJoystick(reading);
        }
    } backend;
    Joystick j;
    j.SetType(CENTRED, NO_AXIS, NO_AXIS, NO_AXIS, 2);
    // The probe in SetType has already moved the ramp on by one step, so it is set back, and the
    // reads are counted only from the next line.
    backend.next = 192;
    int before = backend.joystickReads;
    ASSERT_EQ(j.UpdateAverage(), 1);
    EXPECT_EQ(backend.joystickReads - before, 5);
    EXPECT_NEAR(j.m_fAx, 0.5f, 1e-6f); // mean of 0, 0.25, 0.5, 0.75, 1
}

// Each file test runs in a directory of its own, with the configuration folder inside it.
class JoystickFileTest : public ::testing::Test {
protected:
    // The reference below is bound to the path of this directory, so the directory has to be
    // declared first.
    testinput::InputTestDir testDir;
    const fs::path &dir = testDir.path;

    // Binary mode keeps the bytes as they are on platforms that translate line ends. The stream is
    // a temporary and closes at the end of the statement, so the file is complete before the test
    // reads it.
    static void WriteBytes(const fs::path &path, const std::vector<unsigned char> &bytes)
    {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    }
    // 16 fields 0x0101 * (i + 1) + 0x100 * i, distinct in both bytes.
    static std::vector<unsigned char> Pattern(size_t nBytes)
    {
        std::vector<unsigned char> bytes;
        for (int i = 0; i < 16; ++i) {
            bytes.push_back(static_cast<unsigned char>(10 + i));
            bytes.push_back(static_cast<unsigned char>(i + 1));
        }
        bytes.resize(nBytes);
        return bytes;
    }
    // Lists the fields in file order, axis by axis as minimum, maximum, centre and range, so the
    // index i here is the field at byte 2 * i.
    static void Fields(Joystick &j, uint16_t out[16])
    {
        const Joystick::stCalibrateParams &p = j.m_CalibrateParams;
        const uint16_t all[16] = {p.m_nMinAx, p.m_nMaxAx, p.m_nCentreAx, p.m_nDiffMaxMinAx,
                                  p.m_nMinAy, p.m_nMaxAy, p.m_nCentreAy, p.m_nDiffMaxMinAy,
                                  p.m_nMinBx, p.m_nMaxBx, p.m_nCentreBx, p.m_nDiffMaxMinBx,
                                  p.m_nMinBy, p.m_nMaxBy, p.m_nCentreBy, p.m_nDiffMaxMinBy};
        for (int i = 0; i < 16; ++i)
            out[i] = all[i];
    }
};

TEST_F(JoystickFileTest, SavedRecordIsThirtyTwoLittleEndianBytesInFieldOrder)
{
    Joystick j;
    Joystick::stCalibrateParams &p = j.m_CalibrateParams;
    // Each byte of the record differs from the others, so a wrong byte order or two exchanged
    // fields would show: field 0 is 0x0102 and has to be stored as 2, then 1.
    p = {0x0102, 0x0304, 0x0506, 0x0708, 0x090A, 0x0B0C, 0x0D0E, 0x0F10,
         0x1112, 0x1314, 0x1516, 0x1718, 0x191A, 0x1B1C, 0x1D1E, 0x1F20};
    ASSERT_EQ(j.SaveCalibrationData(), 1);
    // No file in the current directory: it goes into the configuration folder.
    std::vector<unsigned char> bytes = ReadBytes(dir / "config" / "volantor" / "joystick.cal");
    ASSERT_EQ(bytes.size(), 32u);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(bytes[2 * i], 2 * i + 2) << i;
        EXPECT_EQ(bytes[2 * i + 1], 2 * i + 1) << i;
    }
    Joystick k;
    ASSERT_EQ(k.LoadCalibrationData(), 1);
    EXPECT_EQ(k.m_CalibrateParams.m_nMaxBy, 0x1B1C);
    EXPECT_EQ(k.m_CalibrateParams.m_nDiffMaxMinAx, 0x0708);
}

// A file in the current directory is preferred for reading, and saving replaces that same file.
// The copy in the configuration folder is made only when there is none here, so there are never
// two files that disagree.
TEST_F(JoystickFileTest, FileInTheCurrentDirectoryIsReadAndWrittenBack)
{
    WriteBytes(dir / "joystick.cal", Pattern(32));
    Joystick j;
    ASSERT_EQ(j.LoadCalibrationData(), 1);
    uint16_t f[16];
    Fields(j, f);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(f[i], (i + 1) * 256 + 10 + i) << i;
    j.m_CalibrateParams.m_nMinAx = 7;
    ASSERT_EQ(j.SaveCalibrationData(), 1);
    std::vector<unsigned char> bytes = ReadBytes(dir / "joystick.cal");
    ASSERT_EQ(bytes.size(), 32u);
    EXPECT_EQ(bytes[0], 7);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_FALSE(fs::exists(dir / "config" / "volantor" / "joystick.cal"));
}

// The fields read are laid over the current limits, and the result is checked as a whole before it
// is taken. Nine bytes give four whole fields, the odd byte being dropped. Eleven give a fifth,
// Ay's minimum of 1294, which lies above the default maximum of 336, so the load is refused and
// even the good fields for Ax are not kept. An empty file leaves the valid defaults and succeeds.
TEST_F(JoystickFileTest, LoadCases)
{
    const uint16_t defaults[4] = {48, 336, 192, 288};
    struct Case {
        const char *what;
        std::vector<unsigned char> bytes;
        bool bFile;
        unsigned char result;
        int nFieldsFromFile; // leading fields taken; the others keep the defaults
    } cases[] = {
        {"no file", {}, false, 0, 0},
        {"whole record", Pattern(32), true, 1, 16},
        {"longer file: the first 32 bytes", Pattern(40), true, 1, 16},
        {"short file: the leading whole fields", Pattern(9), true, 1, 4},
        {"short file leaving Ay's minimum above its maximum is refused", Pattern(11), true, 0, 0},
        {"empty file keeps every field", {}, true, 1, 0},
        {"all zero: a zero range is refused", std::vector<unsigned char>(32, 0), true, 0, 0},
    };
    // A record whose only fault is a zero range for By.
    Case zeroBy{"zero range of By is refused", Pattern(32), true, 0, 0};
    // Bytes 30 and 31 are field 15, the range of By; a range of zero would be a divisor of zero in
    // the normalisation.
    zeroBy.bytes[30] = zeroBy.bytes[31] = 0;
    for (const Case &c : {cases[0], cases[1], cases[2], cases[3], cases[4], cases[5], cases[6], zeroBy}) {
        SCOPED_TRACE(c.what);
        fs::remove(dir / "joystick.cal");
        if (c.bFile)
            WriteBytes(dir / "joystick.cal", c.bytes);
        Joystick j;
        EXPECT_EQ(j.LoadCalibrationData(), c.result);
        uint16_t f[16];
        Fields(j, f);
        for (int i = 0; i < 16; ++i) {
            // The defaults are the same for all four axes, so the place within the axis, i % 4, is
            // enough to find one.
            uint16_t expected = i < c.nFieldsFromFile ? static_cast<uint16_t>((i + 1) * 256 + 10 + i) : defaults[i % 4];
            EXPECT_EQ(f[i], expected) << "field " << i;
        }
    }
}

// With a valid record Init shows no calibration step; it sets the axis types itself and leaves
// values from the probe. Ax at 300 gives 2 * 200 / 200 - 1 = 1, and the throttle at 150 gives 1 -
// 50 / 100 = 0.5. The 250 on Bx is ignored, as that axis is not tested.
TEST_F(JoystickFileTest, InitWithACalibrationFileProbesStickAAndAThrottle)
{
    FakeBackend backend;
    WriteBytes(dir / "joystick.cal", Pattern(32));
    std::vector<unsigned char> record = Pattern(32);
    // Ax and Ay 100 ... 300 (stored maximum 320), By 100 ... 200 (stored maximum 210).
    const uint16_t fields[16] = {100, 320, 200, 200, 100, 320, 200, 200, 48, 336, 192, 288, 100, 210, 150, 100};
    for (int i = 0; i < 16; ++i) {
        record[2 * i] = static_cast<unsigned char>(fields[i] & 0xFF);
        record[2 * i + 1] = static_cast<unsigned char>(fields[i] >> 8);
    }
    WriteBytes(dir / "joystick.cal", record);
    SetCounts(backend, 300, 100, 250, 150);
    Joystick j;
    EXPECT_EQ(j.Init(), 1);
    EXPECT_EQ(j.m_enAxisTypeAx, CENTRED);
    EXPECT_EQ(j.m_enAxisTypeAy, CENTRED);
    EXPECT_EQ(j.m_enAxisTypeBx, NO_AXIS);
    EXPECT_EQ(j.m_enAxisTypeBy, WHEEL);
    EXPECT_EQ(j.m_nHaveButtons, 4);
    EXPECT_EQ(j.m_ucBitsToTest, 11);
    EXPECT_EQ(j.m_bCalibrating, 0);
    EXPECT_FLOAT_EQ(j.m_fAx, 1.0f);
    EXPECT_FLOAT_EQ(j.m_fAy, 1.0f); // count at the minimum, inverted
    EXPECT_FLOAT_EQ(j.m_fBy, 0.5f);
    // The file is only read.
    EXPECT_EQ(ReadBytes(dir / "joystick.cal"), record);
}

} // namespace
