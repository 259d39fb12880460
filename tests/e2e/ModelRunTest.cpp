// Every model of the data flown by the real program, headless, with --model: from its start a
// minute hands off (at full throttle where it has an engine) without being put back, every value of
// the trace a number and the model within the world; then F8, a landing or a crash, and the model
// picked up with Tab. And --model naming no model of the data ends as a bad option does.
#include "support/FlightTrace.h"
#include "support/MenuKeys.h"
#include "support/ProgramRun.h"
#include "support/TextFind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kMaxDistance = 100000.0; // m: the world's bounds (physics/ModelLimits.h)

double Speed(const std::map<std::string, double> &row)
{
    return std::sqrt(row.at("vx") * row.at("vx") + row.at("vy") * row.at("vy") + row.at("vz") * row.at("vz"));
}

// The models of the shipped data, found at test time: the base names of Def/*.def but General.def.
std::vector<std::string> Models()
{
    std::vector<std::string> models;
    for (const auto &e : std::filesystem::directory_iterator(std::string(VOLANTOR_DATA_DIR) + "/Def")) {
        const std::string name = e.path().stem().string();
        if (e.path().extension() == ".def" && name != "General")
            models.push_back(name);
    }
    std::sort(models.begin(), models.end());
    return models;
}

std::string Upper(std::string s)
{
    for (char &c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

class ModelRunTest : public testing::TestWithParam<std::string> {};

TEST_P(ModelRunTest, FliesAMinuteHandsOffFromItsStartThenLandsAndIsPickedUpWithTab)
{
    const std::string model = GetParam();
    // Fly at once; Q held for the full throttle (nothing on a glider), then hands off to 61 s; F8 at
    // 61 s (the approach, throttle closed), 80 s to come down, Tab held from 141 to 145 s.
    const std::string script = TapAt(0.3, kScriptReturn) + "0.5 key down Q\n2.0 key up Q\n61.0 key tap F8\n"
                               "141.0 key down TAB\n145.0 key up TAB\n";
    ProgramRun run;
    run.WriteFile("fly.script", script);
    ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--script", "fly.script", "--trace",
                               "trace.csv", "--seconds", "149", "--model", model});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("left the world"), std::string::npos) << "put back: " << r.err;
    const TraceTable t(run.ReadFile("trace.csv"));
    ASSERT_GT(t.rows.size(), 1000u);
    EXPECT_EQ(t.models.front(), Upper(model)) << "the trace names the model";

    // The minute hands off.
    double fHighest = 0.0;
    for (const auto &row : t.rows) {
        if (row.at("time") > 61.0)
            break;
        for (const auto &[name, value] : row)
            ASSERT_TRUE(std::isfinite(value)) << name << " at " << row.at("time");
        ASSERT_GT(row.at("py"), -0.5) << "below the ground at " << row.at("time");
        ASSERT_LT(std::hypot(row.at("px"), row.at("py"), row.at("pz")), kMaxDistance);
        fHighest = std::max(fHighest, row.at("py"));
    }
    EXPECT_GT(fHighest, 10.0) << "it flew";
    // Down after the approach: landed or crashed, at rest.
    const auto &down = t.At(140.5);
    EXPECT_LT(down.at("py"), 1.0);
    EXPECT_LT(Speed(down), 0.5);
    // Tab lifts it until it hangs level; let go, it stands.
    for (double time : {143.0, 144.5}) {
        const auto &held = t.At(time);
        EXPECT_GT(held.at("r2y"), 0.95) << "hangs level under Tab at " << time;
        EXPECT_GT(held.at("py"), 0.2);
        EXPECT_LT(held.at("py"), 1.3);
    }
    const auto &end = t.rows.back();
    EXPECT_GT(end.at("r2y"), 0.9) << "upright again";
    EXPECT_LT(end.at("py"), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Models, ModelRunTest, testing::ValuesIn(Models()),
                         [](const testing::TestParamInfo<std::string> &info) { return info.param; });

TEST(ModelOptionTest, AnUnknownModelEndsWithTheModelsListedAndStatus2)
{
    ProgramRun run;
    ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--frames", "5", "--model", "jet"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("volantor: unknown model 'jet'; the models are glider, sport and trainer\n"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "") << "nothing read";
    // Any case names a model; General.def is none, nor a name with a folder in it.
    EXPECT_EQ(run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--frames", "5", "--model", "GLIDER"}).status, 0);
    EXPECT_EQ(run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--frames", "5", "--model", "general"}).status, 2);
    ProgramResult path = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--frames", "5", "--model", "../Def/Glider"});
    EXPECT_EQ(path.status, 2);
    EXPECT_NE(path.err.find("--model wants a model's name"), std::string::npos) << path.err;
}

} // namespace
