// A lesson file's text read, and the lesson it makes scored over a few frames of a made-up
// flight, through every event its goals may wait for.
#include "sim/FlightWatch.h"
#include "sim/LessonScore.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > Lesson::kMaxFileBytes)
        return 0;
    Lesson lesson;
    int line = 0;
    std::string why;
    if (!Lesson::Parse(std::string(reinterpret_cast<const char *>(data), size), lesson, line, why))
        return 0;
    LessonScore score(lesson, 9.0f);
    FlightSample s;
    for (int i = 0; i < 64 && score.GetState() == LessonScore::RUNNING; ++i) {
        s.time = i * 0.5;
        s.pos = Vector(100.0f - 10.0f * i, 0.3f + static_cast<float>(i % 17), static_cast<float>(i % 5));
        s.vel = Vector(-12.0f, static_cast<float>(i % 7) - 3.0f, 0.0f);
        s.heading = static_cast<float>((i * 37) % 360);
        s.bank = static_cast<float>((i * 13) % 90) - 45.0f;
        score.Step(s, 1 << (i % 8));
        score.GoalLine();
    }
    score.Marks();
    score.Values();
    return 0;
}
