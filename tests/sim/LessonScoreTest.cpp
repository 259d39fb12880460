// The score of a lesson, fed frames and events by hand: each kind of goal held, broken and
// reached in its phase, the reasons as the pilot reads them, the quantities measured from the
// phase's start, and the goal line.
#include "sim/FlightWatch.h"
#include "sim/LessonScore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Puts short lesson texts through Lesson::Parse and a LessonScore with no aircraft flying, so that
// each verdict follows from a few numbers. A test calls Read first, since score is empty until
// then, and then hands over frames in the order of their times. Events such as lift-off open and
// close the goals' phases, so each is given with the frame in which it happens. State, reason,
// marks and goal line are compared after the frames that should change them. A second Read starts
// over with a new score.
class LessonScoreTest : public ::testing::Test {
protected:
    void Read(const char *text)
    {
        int line = 0;
        std::string why;
        ASSERT_TRUE(Lesson::Parse(text, lesson, line, why)) << line << ": " << why;
        score = std::make_unique<LessonScore>(lesson, kStallSpeed);
    }
    // One frame at time t: height h, bank b, heading hd, climbing at vy; the events given.
    void Frame(double t, float h, float b = 0.0f, float hd = 270.0f, float vy = 0.0f, int events = 0)
    {
        // The speed is the same 12 m/s in each frame, along -x as for the default heading of 270,
        // even when hd or vy says otherwise. Only height, bank, heading, climb and events tell one
        // frame from another.
        FlightSample s;
        s.time = t;
        s.pos = Vector(0.0f, h, 0.0f);
        s.vel = Vector(-12.0f, vy, 0.0f);
        s.airspeed = 12.0f;
        s.bank = b;
        s.heading = hd;
        score->Step(s, events);
    }
    // In m/s; the bounds given in stalls are multiples of it.
    static constexpr float kStallSpeed = 9.0f;
    Lesson lesson;
    std::unique_ptr<LessonScore> score;
};

TEST_F(LessonScoreTest, AHoldBrokenFailsAtOnceWithItsValueBoundAndHeight)
{
    Read("title T\n"
         "goal reach height >= 20 m from start to time >= 60 s | Climb to 20 m, wings level\n"
         "goal hold bank <= 20 deg from lift-off to height >= 20 m\n");
    Frame(0.0, 0.3);
    Frame(1.0, 0.3, 30.0f); // on the ground: the bank's phase has not begun
    EXPECT_EQ(score->GetState(), LessonScore::RUNNING);
    // Lift-off opens the bank's phase. The 30 degrees of the frame before stay unpunished, though
    // they are over the bound.
    Frame(2.0, 1.0, 5.0f, 270.0f, 1.0f, FlightWatch::LIFT_OFF);
    Frame(3.0, 8.0, 19.9f);
    EXPECT_EQ(score->GoalLine(), "Climb to 20 m, wings level: 8.0 m");
    Frame(4.0, 14.0, 38.0f);
    EXPECT_EQ(score->GetState(), LessonScore::FAILED);
    EXPECT_EQ(score->Reason(), "Bank 38 deg > 20 deg at 14 m height");
    const auto marks = score->Marks();
    // The marks stand in the order of the goals. The height is at 14 m of 20 with time left, so
    // its goal is still open when the bank ends the lesson.
    EXPECT_EQ(marks[0].kind, LessonScore::Mark::PENDING);
    EXPECT_EQ(marks[1].kind, LessonScore::Mark::BROKEN);
    EXPECT_EQ(marks[1].value, "worst 38 deg");
    Frame(5.0, 20.0); // decided: nothing changes now
    EXPECT_EQ(score->Reason(), "Bank 38 deg > 20 deg at 14 m height");
}

TEST_F(LessonScoreTest, PassedOnceEveryGoalHasHeldTheEndsLastGoalsWithIt)
{
    Read("title T\n"
         "goal reach height >= 20 m from start to time >= 60 s\n"
         "goal hold bank <= 20 deg from lift-off to height >= 20 m\n"
         "goal hold height >= 0 m from start to end\n");
    Frame(0.0, 0.3);
    Frame(2.0, 1.0, 0.0f, 270.0f, 1.0f, FlightWatch::LIFT_OFF);
    Frame(3.0, 19.0, 10.0f);
    EXPECT_EQ(score->GetState(), LessonScore::RUNNING);
    // This one frame reaches 20 m and so closes the bank's phase too. Its own bank still counts,
    // which is why the worst is 12 degrees and not the 10 of the frame before. The goal that runs
    // to the end does not keep the lesson waiting.
    Frame(4.0, 20.5, 12.0f);
    EXPECT_EQ(score->GetState(), LessonScore::PASSED);
    const auto marks = score->Marks();
    for (const auto &m : marks)
        EXPECT_EQ(m.kind, LessonScore::Mark::HELD) << m.what;
    EXPECT_EQ(marks[0].value, "reached 20.5 m");
    EXPECT_EQ(marks[1].value, "worst 12 deg");
}

TEST_F(LessonScoreTest, AReachNotMadeInItsPhaseFailsWithTheBestValue)
{
    Read("title T\ngoal reach height >= 20 m from start to time >= 60 s\n");
    Frame(0.0, 0.3);
    Frame(30.0, 12.3);
    Frame(45.0, 9.0);
    // The phase ends here at 10 m, but the reason names 12.3 m, the best of the whole phase and
    // not its last value.
    Frame(60.0, 10.0);
    EXPECT_EQ(score->GetState(), LessonScore::FAILED);
    EXPECT_EQ(score->Reason(), "Height 12.3 m < 20 m by time >= 60 s");
}

TEST_F(LessonScoreTest, AtATouchdownTheSinkAndTheSpeedInStallSpeeds)
{
    Read("title T\n"
         "goal at touchdown sink <= 1.0 m/s\n"
         "goal at touchdown speed <= 1.3 stall\n");
    Frame(0.0, 30.0, 0.0f, 270.0f, -2.0f);
    Frame(1.0, 0.2, 0.0f, 270.0f, -2.0f); // no touchdown yet: sinking fast is no fault
    EXPECT_EQ(score->GetState(), LessonScore::RUNNING);
    // The speed is over its bound here as well, and the reason names the sink, the first of the
    // two goals. The speed therefore gets a lesson of its own below.
    Frame(2.0, 0.2, 0.0f, 270.0f, -1.4f, FlightWatch::TOUCHDOWN);
    EXPECT_EQ(score->GetState(), LessonScore::FAILED);
    EXPECT_EQ(score->Reason(), "Sink 1.4 m/s > 1 m/s at touchdown");
    // 12 m/s = 43.2 km/h against 1.3 x 9 m/s = 42.1 km/h.
    Read("title T\ngoal at touchdown speed <= 1.3 stall\n");
    Frame(0.0, 1.0, 0.0f, 270.0f, -0.5f, FlightWatch::TOUCHDOWN);
    EXPECT_EQ(score->Reason(), "Speed 43 km/h > 42 km/h (1.30 x stall) at touchdown");
}

TEST_F(LessonScoreTest, TurnsAndHeightLostCountFromThePhasesStart)
{
    Read("title T\n"
         "goal reach right-turn >= 330 deg from start to time >= 100 s\n"
         "goal reach left-turn >= 330 deg from start to time >= 100 s\n"
         "goal hold drop <= 15 m from stall to recovered\n");
    float heading = 0.0f;
    double t = 0.0;
    // The first frame is already at 10 degrees, so 36 frames make 35 steps, a right turn of 350
    // degrees against the 330 wanted.
    for (int i = 0; i < 36; ++i, t += 1.0) // right round
        Frame(t, 50.0, 30.0f, heading = std::fmod(heading + 10.0f, 360.0f));
    // With the right turn reached, the line moves on to the next goal. That goal has no text after
    // a bar, so its check is shown instead.
    EXPECT_EQ(score->GoalLine().rfind("left-turn >= 330 deg: 0 deg", 0), 0u) << score->GoalLine();
    for (int i = 0; i < 34; ++i, t += 1.0) // left round, through north both ways
        Frame(t, 50.0, -30.0f, heading = std::fmod(heading + 350.0f, 360.0f));
    EXPECT_EQ(score->GetState(), LessonScore::RUNNING) << score->Reason();
    // The drop is counted from the 50 m of this frame: 10 m lost in the next is within the bound,
    // 16 m in the one after is not.
    Frame(t, 50.0, 0.0f, heading, 0.0f, FlightWatch::STALL);
    Frame(t + 1, 40.0, 0.0f, heading, -5.0f);
    Frame(t + 2, 34.0, 0.0f, heading, -5.0f); // 16 m below where the stall began
    EXPECT_EQ(score->GetState(), LessonScore::FAILED);
    EXPECT_EQ(score->Reason(), "Height lost 16.0 m > 15 m at 34 m height");
}

TEST_F(LessonScoreTest, StoppedByTheFlightAndNeverAgain)
{
    Read("title T\ngoal reach height >= 20 m from start to time >= 60 s\n");
    Frame(0.0, 5.0);
    score->Stop("Crashed: Stall");
    EXPECT_EQ(score->GetState(), LessonScore::FAILED);
    // 25 m would reach the goal, but the lesson is already decided: the reason stays and the best
    // value remains 5.0 m.
    Frame(1.0, 25.0);
    EXPECT_EQ(score->Reason(), "Crashed: Stall");
    EXPECT_EQ(score->Values(), "height >= 20 m: best 5.0 m -");
}

} // namespace
