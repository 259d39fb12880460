/*
 * Checks how mouse motion and buttons turn into stick deflection, using a fake driver that
 * supplies counts, buttons and a cursor. StartedMouse runs Init, Calibrate and SetAutoCentre in
 * that order, and its Frame loads the driver and calls Update once. The position carries over from
 * frame to frame within the limits of the field and is scaled to -1..1, with right and up
 * positive. The last test makes calls that need calibration, or pass a bad button, and expects an
 * assertion.
 */
#include "input/Mouse.h"

#include "support/FakeBackend.h"

#include <gtest/gtest.h>

namespace {

// The deflection of one count on the 500-count field, whose centre is 500 / 2 - 1 = 249. Positions
// are whole counts, so 0.8 (199.2 counts) can't be held exactly and comparisons allow this much.
constexpr float kOneCount = 1.0f / 249.0f;

// The mouse as InputBase starts it.
struct StartedMouse {
    // Declared before the mouse so that it is constructed first and destroyed last; Init already
    // reads the driver.
    FakeBackend backend;
    Mouse mouse;
    StartedMouse()
    {
        EXPECT_EQ(mouse.Init(), 1);
        mouse.Calibrate(500, 500);
        mouse.SetAutoCentre(1, 0);
    }
    // The motion is for this frame alone, while the deflection it causes stays for the next one.
    void Frame(int dx, int dy, int buttons = 0)
    {
        backend.mouse.dx = dx;
        backend.mouse.dy = dy;
        backend.mouse.buttons = buttons;
        mouse.Update();
    }
};

TEST(MouseTest, StartsCentredAndStaysCentredWithoutMotion)
{
    StartedMouse m;
    EXPECT_EQ(m.mouse.m_fX, 0.0f);
    EXPECT_EQ(m.mouse.m_fY, 0.0f);
    EXPECT_EQ(m.mouse.m_nX, 249);
    EXPECT_EQ(m.mouse.m_nY, 249);
    m.Frame(0, 0);
    EXPECT_EQ(m.mouse.m_fX, 0.0f);
    EXPECT_EQ(m.mouse.m_fY, 0.0f);
}

TEST(MouseTest, MotionBeforeInitIsDropped)
{
    FakeBackend backend;
    backend.mouse.dx = 300;
    Mouse mouse;
    // Init must read away the waiting 300 counts. Left for Update, they would exceed the 249 from
    // centre to edge and give full right.
    mouse.Init();
    mouse.Calibrate(500, 500);
    mouse.Update();
    EXPECT_EQ(mouse.m_fX, 0.0f);
}

TEST(MouseTest, MotionSequencesGiveExactAxisValues)
{
    // The overshoot must be thrown away at the edge: 1000 right stops 249 counts from the centre,
    // so 249 back gives exactly 0. If the excess were kept, the stick would still be at the edge.
    struct Case {
        const char *what;
        int moves[3][2]; // up to three frames of (dx, dy)
        float fX, fY;
    } cases[] = {
        {"1000 right is full right and no more", {{1000, 0}, {0, 0}, {0, 0}}, 1.0f, 0.0f},
        {"1000 right then back 249 is centre", {{1000, 0}, {-249, 0}, {0, 0}}, 0.0f, 0.0f},
        {"1000 left is full left", {{-1000, 0}, {0, 0}, {0, 0}}, -1.0f, 0.0f},
        {"pushed away 1000 is full up", {{0, -1000}, {0, 0}, {0, 0}}, 0.0f, 1.0f},
        {"pulled 1000 is full down", {{0, 1000}, {0, 0}, {0, 0}}, 0.0f, -1.0f},
        {"pushed 1000 then pulled 249 is centre", {{0, -1000}, {0, 249}, {0, 0}}, 0.0f, 0.0f},
        {"half right in two steps", {{62, 0}, {62, 0}, {0, 0}}, 124.0f / 249.0f, 0.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        StartedMouse m;
        for (const auto &move : c.moves)
            m.Frame(move[0], move[1]);
        EXPECT_FLOAT_EQ(m.mouse.m_fX, c.fX);
        EXPECT_FLOAT_EQ(m.mouse.m_fY, c.fY);
    }
}

TEST(MouseTest, LeftButtonHalvesTheDeflectionEachFrameAndDropsTheMotion)
{
    StartedMouse m;
    m.mouse.MoveTo(0.8f, 0.0f);
    const float expected[] = {0.4f, 0.2f, 0.1f};
    for (float e : expected) {
        // 50 counts are about 0.2 of deflection, far more than the tolerance, so motion that
        // leaked in would fail here.
        m.Frame(50, 0, 1); // left held; this frame's motion does not count
        EXPECT_NEAR(m.mouse.m_fX, e, kOneCount);
    }
    // With the button up the stick stays where it was, and the motion dropped in the three held
    // frames doesn't come back.
    m.Frame(0, 0, 0);
    EXPECT_NEAR(m.mouse.m_fX, 0.1f, kOneCount);
}

TEST(MouseTest, AutoCentreOffOrOnAnotherButtonLeavesTheStick)
{
    StartedMouse m;
    m.mouse.MoveTo(0.8f, 0.0f);
    m.mouse.SetAutoCentre(0, 0);
    m.Frame(0, 0, 1);
    EXPECT_NEAR(m.mouse.m_fX, 0.8f, kOneCount);
    // The second argument is a slot of m_bButton, not a driver bit: slot 1 is the middle button,
    // which the driver reports as bit 2, value 4.
    m.mouse.SetAutoCentre(1, 1); // the middle button
    m.Frame(0, 0, 1);
    EXPECT_NEAR(m.mouse.m_fX, 0.8f, kOneCount);
    m.Frame(0, 0, 4);
    EXPECT_NEAR(m.mouse.m_fX, 0.4f, kOneCount);
}

TEST(MouseTest, RightButtonStoresTrimThatCentringReturnsTo)
{
    StartedMouse m;
    m.mouse.MoveTo(0.0f, 0.3f);
    m.Frame(0, 0, 2); // right button: trim = 0.3
    EXPECT_NEAR(m.mouse.m_fElevatorTrim, 0.3f, kOneCount);
    // 199 counts down take the stick from about 0.3 to about -0.5.
    m.Frame(0, 199, 0); // pull the stick well below the trim
    float y = m.mouse.m_fY;
    ASSERT_LT(y, -0.4f);
    for (int i = 0; i < 8; ++i) {
        m.Frame(0, 0, 1);
        // Each held frame covers half the way to the trim: -0.5, -0.1, 0.1 and so on. Starting
        // from the value read back keeps rounding from adding up over the frames.
        float expectedY = (y + 0.3f) / 2.0f;
        EXPECT_NEAR(m.mouse.m_fY, expectedY, kOneCount);
        y = m.mouse.m_fY;
    }
    // Eight halvings shrink the gap of 0.8 to about 0.003, less than one count; the second count
    // allows for rounding of the stored trim.
    EXPECT_NEAR(m.mouse.m_fY, 0.3f, 2 * kOneCount);
    EXPECT_NEAR(m.mouse.m_fX, 0.0f, kOneCount);
}

TEST(MouseTest, SpeedSetsTheFieldAndTheTravelForFullDeflection)
{
    struct Case {
        int speed;
        int field; // counts of the field
    } cases[] = {{1, 701}, {2, 601}, {3, 501}, {4, 401}, {5, 301}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.speed);
        StartedMouse m;
        m.mouse.SetSpeed(c.speed);
        EXPECT_EQ(m.mouse.m_nMaxX, c.field - 1);
        // A faster setting means a smaller field, so fewer counts to the edge: speed 1 has 701
        // counts and centre 349, speed 5 has 301 and centre 149.
        int centre = c.field / 2 - 1;
        EXPECT_EQ(m.mouse.m_nCenterX, centre);
        EXPECT_EQ(m.mouse.m_fX, 0.0f);
        // Full right is reached after exactly "centre" counts from the centre, not before.
        m.Frame(centre - 1, 0);
        EXPECT_LT(m.mouse.m_fX, 1.0f);
        m.Frame(1, 0);
        EXPECT_FLOAT_EQ(m.mouse.m_fX, 1.0f);
        // The whole travel from full left to full right is 2 x centre counts (about field - 1).
        m.Frame(-1000, 0);
        // The left edge also discards the excess, or the 2 x centre counts that follow would not
        // reach full right.
        EXPECT_FLOAT_EQ(m.mouse.m_fX, -1.0f);
        m.Frame(2 * centre, 0);
        EXPECT_FLOAT_EQ(m.mouse.m_fX, 1.0f);
    }
}

TEST(MouseTest, DriverButtonsAndCursorMapToTheirSlots)
{
    struct Case {
        int buttons; // bit 0 left, bit 1 right, bit 2 middle
        unsigned char left, middle, right;
    } cases[] = {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 1}, {4, 0, 1, 0}, {7, 1, 1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.buttons);
        StartedMouse m;
        // Centring is off because some cases hold the left button, which would otherwise act on
        // the stick too.
        m.mouse.SetAutoCentre(0, 0);
        m.backend.mouse.x = 100;
        m.backend.mouse.y = 200;
        m.Frame(0, 0, c.buttons);
        EXPECT_EQ(m.mouse.m_bButton[0], c.left);
        EXPECT_EQ(m.mouse.m_bButton[1], c.middle);
        EXPECT_EQ(m.mouse.m_bButton[2], c.right);
        // The cursor comes straight from the driver and is separate from the stick position in
        // m_nX and m_nY.
        EXPECT_EQ(m.mouse.x, 100);
        EXPECT_EQ(m.mouse.y, 200);
    }
}

TEST(MouseTest, MotionReadWithTheButtonsIsNotLost)
{
    StartedMouse m;
    m.backend.mouse.dx = 40;
    m.mouse.UpdateButtons(); // reads the driver once; the motion waits for the counters
    // The 40 counts already read must be added to these 2, giving 42. The next read finds nothing
    // new and gives 0, so counts are handed over once.
    m.backend.mouse.dx = 2;
    m.mouse.UpdateMotionCounters();
    EXPECT_EQ(m.mouse.m_nMotionCounterX, 42);
    m.mouse.UpdateMotionCounters();
    EXPECT_EQ(m.mouse.m_nMotionCounterX, 0);
}

TEST(MouseTest, CaptureGoesToThePlatform)
{
    StartedMouse m;
    m.mouse.SetCapture(1);
    EXPECT_TRUE(m.backend.captured);
    m.mouse.SetCapture(0);
    EXPECT_FALSE(m.backend.captured);
}

TEST(MouseDeathTest, MisuseIsAnAssertionFailure)
{
    // This style runs the test binary again for each death check instead of only forking, which
    // matters if the process has threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Mouse uncalibrated;
    EXPECT_DEATH(uncalibrated.Normalize(), "Assertion failure in File <.*MouseBase.cpp>");
    EXPECT_DEATH(uncalibrated.MoveTo(0.0f, 0.0f), "Assertion failure in File <.*MouseBase.cpp>");
    // Valid buttons are slots 0 to 2, so 3 is the first value past the end.
    EXPECT_DEATH(uncalibrated.SetAutoCentre(1, 3), "Assertion failure in File <.*MouseBase.cpp>");
}

} // namespace
