// The model values of Def\Trainer.def against their ranges: a value just outside a range is
// refused with one line, and a model at either end of a range, its other values as shipped, flies
// a minute hands off from the runway at full throttle and from the approach with the throttle
// closed within the world. The shipped file is read at test time, so the tests hold for any tune.
#include "support/AircraftBuilder.h"
#include "support/FileText.h"
#include "support/AircraftWorld.h"
#include "physics/ModelLimits.h"
#include "platform/DataFiles.h"
#include "platform/Exit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool SameName(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The words of one line before any comment word.
std::vector<std::string> Words(const std::string &line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w && w[0] != '/';)
        words.push_back(w);
    return words;
}

// One value of a definition text: the variable strName of the aircraft (nWing -1) or of its
// nWing-th wing block, and for a vector the component nComponent (0-2, -1 for a number).
struct Place {
    int nWing;
    std::string strName;
    int nComponent;
};

// The text with that value set to f: its line is changed, or a line is added where the file
// leaves the variable out.
std::string WithValue(const std::string &text, const Place &at, float f)
{
    char strValue[64];
    std::snprintf(strValue, sizeof strValue, "%.9g", static_cast<double>(f));
    std::string out;
    int nWing = -1, nDepth = 0;
    bool bDone = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(start, end - start);
        start = end;
        std::vector<std::string> w = Words(line);
        if (!w.empty() && w[0][0] == '}' && nDepth == 1) {
            if (!bDone && nWing == at.nWing && at.nComponent < 0) {
                out += at.strName + " " + strValue + "\r\n";
                bDone = true;
            }
            nDepth = 0;
        }
        const bool bHere = (at.nWing < 0 ? nDepth == 0 : nDepth == 1 && nWing == at.nWing);
        if (!bDone && bHere && w.size() >= 2 && SameName(w[0], at.strName)) {
            std::string value = strValue;
            if (at.nComponent >= 0) {
                float c[3] = {0, 0, 0};
                std::sscanf(w[1].c_str(), "%f,%f,%f", &c[0], &c[1], &c[2]);
                c[at.nComponent] = f;
                std::snprintf(strValue, sizeof strValue, "%.9g,%.9g,%.9g", static_cast<double>(c[0]),
                              static_cast<double>(c[1]), static_cast<double>(c[2]));
                value = strValue;
            }
            out += w[0] + " " + value + "\r\n";
            bDone = true;
            continue;
        }
        for (const std::string &word : w)
            if (word[0] == '{' && nDepth == 0) {
                nDepth = 1;
                ++nWing;
            }
        out += line;
    }
    if (!bDone && at.nWing < 0 && at.nComponent < 0) {
        out = at.strName + " " + strValue + "\r\n" + out; // entries may come in any order
        bDone = true;
    }
    EXPECT_TRUE(bDone) << at.strName << " of wing " << at.nWing;
    return out;
}

// A value of the file and the range it must keep.
struct RangedValue {
    Place at;
    ModelRange range;
};

std::string Label(const RangedValue &v)
{
    std::string s = v.at.nWing >= 0 ? "wing " + std::to_string(v.at.nWing) + " " : "";
    s += v.at.strName;
    if (v.at.nComponent >= 0)
        s += std::string(".") + "xyz"[v.at.nComponent];
    return s;
}

// The number of wing blocks of the shipped trainer.
int ShippedWings()
{
    std::istringstream in(ReadText(fs::path(VOLANTOR_DATA_DIR) / "Def" / "Trainer.def"));
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> w = Words(line);
        n += !w.empty() && SameName(w[0], "Wing");
    }
    return n;
}

// Every ranged value of the shipped trainer.
std::vector<RangedValue> RangedValues()
{
    using namespace ModelLimits;
    std::vector<RangedValue> values = {{{-1, kMass.strName, -1}, kMass},
                                       {{-1, kInertia.strName, 0}, kInertia},
                                       {{-1, kInertia.strName, 1}, kInertia},
                                       {{-1, kInertia.strName, 2}, kInertia},
                                       {{-1, kThrustMax.strName, -1}, kThrustMax},
                                       {{-1, kPitchSpeed.strName, -1}, kPitchSpeed},
                                       {{-1, kFuselageDragFactor.strName, -1}, kFuselageDragFactor},
                                       {{-1, kTailWheelSteering.strName, -1}, kTailWheelSteering},
                                       {{-1, kNoseWheelSteering.strName, -1}, kNoseWheelSteering}};
    for (int nWing = 0; nWing < ShippedWings(); ++nWing)
        for (const ModelRange &r : kWingRanges)
            values.push_back({{nWing, r.strName, -1}, r});
    return values;
}

// A copy of the shipped data in a directory of its own, with Trainer.def changed.
class ChangedData {
public:
    ChangedData()
    {
        char tmpl[] = "/tmp/volantor-range-XXXXXX";
        m_dir = ::mkdtemp(tmpl) ? tmpl : "";
        fs::copy(VOLANTOR_DATA_DIR, m_dir, fs::copy_options::recursive);
        m_shipped = ReadText(m_dir / "Def" / "Trainer.def");
    }
    ~ChangedData()
    {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    void Set(const Place &at, float f) const
    {
        std::ofstream(m_dir / "Def" / "Trainer.def", std::ios::binary) << WithValue(m_shipped, at, f);
    }
    std::string Dir() const { return m_dir.string(); }

private:
    fs::path m_dir;
    std::string m_shipped;
};

// ---------------------------------------------------------------------------------------------
// Refusal: a value just inside each end is taken, one just outside is refused with its line.

class ModelRangeRefusalTest : public ::testing::Test {
protected:
    // Builds the aircraft: its exit status (0 when built), the output kept.
    int Build() { return builder.Build(); }

    FakeBackend backend;
    ChangedData data;
    AircraftBuilder builder{data.Dir()};
    std::string &output = builder.output;
};

TEST_F(ModelRangeRefusalTest, ValuesJustOutsideARangeAreRefusedWithOneLine)
{
    for (const RangedValue &v : RangedValues()) {
        const float fEnds[2] = {v.range.fMin, v.range.fMax};
        for (int nEnd = 0; nEnd < 2; ++nEnd) {
            const float fEnd = fEnds[nEnd];
            const float fStep = std::max(std::fabs(fEnd) * 0.01f, 0.001f);
            const float fOutside = nEnd == 0 ? fEnd - fStep : fEnd + fStep;
            data.Set(v.at, fEnd);
            EXPECT_EQ(Build(), 0) << Label(v) << " " << fEnd << output;
            data.Set(v.at, fOutside);
            EXPECT_EQ(Build(), 1) << Label(v) << " " << fOutside;
            char strLine[200];
            std::snprintf(strLine, sizeof strLine, "\nAircraft file <Def\\Trainer.def>: %s %g is outside the range %g to %g\n",
                          Label(v).c_str(), static_cast<double>(fOutside), static_cast<double>(v.range.fMin),
                          static_cast<double>(v.range.fMax));
            EXPECT_NE(output.find(strLine), std::string::npos) << strLine << output;
        }
    }
    // Numbers too large for a float and text that is no number at all.
    data.Set({-1, "fMass", -1}, std::numeric_limits<float>::infinity());
    EXPECT_EQ(Build(), 1);
    EXPECT_NE(output.find("fMass inf is outside the range"), std::string::npos) << output;
    data.Set({2, "fArea", -1}, std::nanf(""));
    EXPECT_EQ(Build(), 1);
    EXPECT_NE(output.find("wing 2 fArea nan is outside the range"), std::string::npos) << output;
}

// Where the thrust and each wing act: up to 5 m from the centre of mass (the shipped parts sit
// well within a metre of it, so one component at 4.9 m stays inside), refused past it.
TEST_F(ModelRangeRefusalTest, PartsPlacedFarFromTheCentreOfMassAreRefused)
{
    std::vector<Place> places = {{-1, "Thrust.vPos", 1}};
    for (int nWing = 0; nWing < ShippedWings(); ++nWing)
        places.push_back({nWing, "vPos", 1});
    for (const Place &at : places) {
        const std::string label = at.nWing >= 0 ? "wing " + std::to_string(at.nWing) + " " + at.strName : at.strName;
        data.Set(at, 4.9f);
        EXPECT_EQ(Build(), 0) << label << output;
        for (float f : {5.01f, -5.01f, 1000000.0f}) { // digits only: the vector reader takes no exponent
            data.Set(at, f);
            EXPECT_EQ(Build(), 1) << label << " " << f;
            EXPECT_NE(output.find("\nAircraft file <Def\\Trainer.def>: " + label + " "), std::string::npos) << output;
            EXPECT_NE(output.find(" is outside the range of 5 m from the centre of mass\n"), std::string::npos) << output;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Flight: a model at an end of a range, a minute hands off from both starts.

struct FlightCase {
    RangedValue value;
    bool bMax;  // the upper end, else the lower
    bool bSpace; // from the runway at full throttle, else from the approach with the throttle closed
};

std::string CaseName(const testing::TestParamInfo<FlightCase> &info)
{
    std::string s = Label(info.param.value) + (info.param.bMax ? "_max_" : "_min_") +
                    (info.param.bSpace ? "Space" : "F8");
    for (char &c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return s;
}

std::vector<FlightCase> FlightCases()
{
    std::vector<FlightCase> cases;
    for (const RangedValue &v : RangedValues())
        for (bool bMax : {false, true})
            for (bool bSpace : {true, false})
                cases.push_back({v, bMax, bSpace});
    return cases;
}

class ModelRangeFlightTest : public AircraftWorld, public ::testing::WithParamInterface<FlightCase> {
protected:
    void SetUp() override
    {
        const FlightCase &c = GetParam();
        data.Set(c.value.at, c.bMax ? c.value.range.fMax : c.value.range.fMin);
        dataDir = data.Dir();
        AircraftWorld::SetUp();
    }
    void PressKey(int nKey)
    {
        KeyboardBase::ms_cKeyBuffer[nKey] = 1;
        pAircraft->KeyboardOptions();
        KeyboardBase::ms_cKeyBuffer[nKey] = 0;
    }

    ChangedData data;
};

TEST_P(ModelRangeFlightTest, FliesAMinuteHandsOffWithinTheWorld)
{
    const FlightCase &c = GetParam();
    PressKey(c.bSpace ? 57 : 66); // Space: on the runway; F8: the approach
    fThrust = c.bSpace ? 1.0f : 0.0f;
    testing::internal::CaptureStderr();
    Aircraft &a = *pAircraft;
    float fLowest = a.m_vPos.y, fFarthest = 0.0f, fFastest = 0.0f;
    for (int i = 0; i < static_cast<int>(60.0f / kDt); ++i) {
        a.IntegrationStep(kDt);
        fLowest = std::min(fLowest, a.m_vPos.y);
        fFarthest = std::max(fFarthest, a.m_vPos.Magnitude());
        fFastest = std::max(fFastest, a.m_vVel.Magnitude());
        if (!std::isfinite(fFarthest) || !std::isfinite(fFastest))
            break;
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "") << "the model was put back";
    EXPECT_TRUE(std::isfinite(fLowest) && std::isfinite(fFarthest) && std::isfinite(fFastest));
    EXPECT_GT(fLowest, -2.0f);
    EXPECT_LT(fFarthest, ModelLimits::kMaxDistance);
    EXPECT_LT(fFastest, ModelLimits::kMaxSpeed);
}

INSTANTIATE_TEST_SUITE_P(Ends, ModelRangeFlightTest, ::testing::ValuesIn(FlightCases()), CaseName);

} // namespace

// ---------------------------------------------------------------------------------------------
// In flight: a state that is not finite, too far or too fast never reaches the wing forces; the
// model is put back as Space does, with one line on standard error once a flight.

class WorldBoundsTest : public AircraftWorld {};

TEST_F(WorldBoundsTest, AStateOutsideTheWorldPutsTheModelBackOnTheRunway)
{
    const float fNan = std::nanf("");
    struct Case {
        const char *name;
        Vector vPos, vVel, vVelAng;
        bool bPutBack;
    } cases[] = {
        {"not a number", Vector(fNan, 10, 0), Vector(-15, 0, 0), Vector(0, 0, 0), true},
        {"infinite spin", Vector(0, 10, 0), Vector(-15, 0, 0), Vector(std::numeric_limits<float>::infinity(), 0, 0), true},
        {"beyond 100 km", Vector(ModelLimits::kMaxDistance + 100.0f, 50, 0), Vector(-15, 0, 0), Vector(0, 0, 0), true},
        {"faster than 1000 m/s", Vector(0, 50, 0), Vector(-ModelLimits::kMaxSpeed - 10.0f, 0, 0), Vector(0, 0, 0), true},
        {"far and fast, within", Vector(ModelLimits::kMaxDistance - 1000.0f, 50, 0), Vector(-900, 0, 0), Vector(0, 0, 0), false},
    };
    for (const Case &c : cases) {
        ResetPose();
        Aircraft &a = *pAircraft;
        a.BeginFlight();
        a.m_vPos = c.vPos;
        a.m_vVel = c.vVel;
        a.m_vVelAng = c.vVelAng;
        testing::internal::CaptureStderr();
        a.IntegrationStep(kDt);
        const std::string err = testing::internal::GetCapturedStderr();
        if (c.bPutBack) {
            EXPECT_NE(err.find("the model left the world"), std::string::npos) << c.name << err;
            EXPECT_EQ(err.find('\n'), err.size() - 1) << c.name << ": one line";
            // Back at the Space pose, and stepped once from there.
            EXPECT_NEAR(a.m_vPos.x, 0.0f, 0.01f) << c.name;
            EXPECT_NEAR(a.m_vPos.y, 0.3f, 0.01f) << c.name;
            EXPECT_NEAR(a.m_vPos.z, 0.0f, 0.01f) << c.name;
            EXPECT_LT(a.m_vVel.Magnitude(), 0.5f) << c.name;
            EXPECT_NEAR(a.m_mSys.v3.x, 1.0f, 1e-3f) << c.name << ": the nose along -x";
            // Once a flight: leaving the world again in the same flight is not said again.
            a.m_vPos = c.vPos;
            a.m_vVel = c.vVel;
            a.m_vVelAng = c.vVelAng;
            testing::internal::CaptureStderr();
            a.IntegrationStep(kDt);
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
            EXPECT_NEAR(a.m_vPos.y, 0.3f, 0.01f) << c.name << ": put back all the same";
        } else {
            EXPECT_EQ(err, "") << c.name;
            EXPECT_GT(a.m_vPos.x, 1000.0f) << c.name;
        }
    }
}
