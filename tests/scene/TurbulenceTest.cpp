// The turbulence field alone, without a model: at each level its intensity and its correlation
// time as a model flying through it meets them, against the Dryden values it is made from; its
// gusts; and the air it gives across a model's span and along its length.
#include "scene/Turbulence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Series {
    std::vector<double> u, w;
};

// The field at the model flying along -x at fSpeed and fHeight, for fSeconds.
Series Fly(Turbulence &t, float fSpeed, float fHeight, const Vector &vWind, float fSeconds)
{
    Series s;
    const Vector vAirVel(-fSpeed, 0.0f, 0.0f);
    Vector vPos(0.0f, fHeight, 0.0f);
    for (int i = 0, n = static_cast<int>(fSeconds / kDt); i < n; ++i) {
        vPos = vPos + (vAirVel + vWind) * kDt;
        t.Step(kDt, vPos, vAirVel, vWind, 1.07f);
        s.u.push_back(t.Along());
        s.w.push_back(t.Up());
    }
    return s;
}

double Sigma(const std::vector<double> &x)
{
    double f = 0.0, f2 = 0.0;
    for (double v : x) {
        f += v;
        f2 += v * v;
    }
    f /= x.size();
    return std::sqrt(f2 / x.size() - f * f);
}

// The time at which the series' autocorrelation first falls to 1/e, s.
double TimeToOneOverE(const std::vector<double> &x)
{
    const double fVar = Sigma(x) * Sigma(x);
    double fPrev = 1.0;
    for (size_t lag = 1; lag < x.size() / 10; ++lag) {
        double r = 0.0;
        for (size_t i = 0; i + lag < x.size(); ++i)
            r += x[i] * x[i + lag];
        r /= (x.size() - lag) * fVar;
        if (r < std::exp(-1.0))
            return (lag - 1 + (fPrev - std::exp(-1.0)) / (fPrev - r)) * kDt;
        fPrev = r;
    }
    return 1e9;
}

TEST(TurbulenceTest, EachLevelHasTheIntensityAndCorrelationTimeOfItsDrydenField)
{
    // A model at 12 m/s, 6 m up: the length scales are about 43 m along and 6 m up.
    const float fSpeed = 12.0f, fHeight = 6.0f;
    const double Lu = Turbulence::HorizontalLengthScale(fHeight), Lw = Turbulence::VerticalLengthScale(fHeight);
    EXPECT_NEAR(Lu, 43.1, 0.1);
    EXPECT_NEAR(Lw, 6.0, 1e-6);
    struct Case {
        int nLevel;
        float fWind;
        double fSigma; // the horizontal intensity the level gives in that wind
    } cases[] = {
        {Turbulence::LIGHT, 0.0f, 0.3},     {Turbulence::LIGHT, 5.0f, 0.5},
        {Turbulence::MODERATE, 1.0f, 0.6},  {Turbulence::MODERATE, 5.0f, 1.0},
        {Turbulence::STRONG, 2.0f, 1.2},    {Turbulence::STRONG, 8.0f, 2.4},
    };
    int nSeed = 40;
    for (const Case &c : cases) {
        EXPECT_FLOAT_EQ(Turbulence::HorizontalSigma(c.nLevel, c.fWind), static_cast<float>(c.fSigma));
        Turbulence t;
        t.Seed(++nSeed);
        t.SetLevel(c.nLevel);
        // Over a thousand correlation times of u.
        const Series s = Fly(t, fSpeed, fHeight, Vector(0.0f, 0.0f, c.fWind), 4800.0f);
        const double fU = Sigma(s.u), fW = Sigma(s.w);
        const double fTu = TimeToOneOverE(s.u), fTw = TimeToOneOverE(s.w);
        std::printf("  %-8s wind %3.0f m/s: sigma u %.2f (%.2f), w %.2f (%.2f) m/s; 1/e time u %.2f (%.2f), "
                    "w %.2f (%.2f) s\n",
                    Turbulence::ms_strLevelName[c.nLevel], c.fWind, fU, c.fSigma, fW, 0.7 * c.fSigma, fTu,
                    Lu / fSpeed, fTw, 0.628 * Lw / fSpeed);
        EXPECT_NEAR(fU, c.fSigma, 0.2 * c.fSigma) << c.nLevel;
        EXPECT_NEAR(fW, 0.7 * c.fSigma, 0.2 * 0.7 * c.fSigma) << c.nLevel;
        // u decays as e^(-V t / L); w as (1 - V t / 2L) e^(-V t / L), to 1/e at 0.628 L / V.
        EXPECT_NEAR(fTu, Lu / fSpeed, 0.2 * Lu / fSpeed) << c.nLevel;
        EXPECT_NEAR(fTw, 0.628 * Lw / fSpeed, 0.2 * 0.628 * Lw / fSpeed) << c.nLevel;
    }
}

TEST(TurbulenceTest, TheLengthScalesGrowWithHeightFromThreeMetres)
{
    EXPECT_FLOAT_EQ(Turbulence::HorizontalLengthScale(0.0f), 3.0f);
    EXPECT_FLOAT_EQ(Turbulence::VerticalLengthScale(1.0f), 3.0f);
    float fLast = 0.0f;
    for (float h : {2.0f, 10.0f, 50.0f, 150.0f, 300.0f}) {
        EXPECT_GT(Turbulence::HorizontalLengthScale(h), fLast) << h;
        fLast = Turbulence::HorizontalLengthScale(h);
    }
    // 1000 ft up both are 1000 ft, and they stay so above.
    EXPECT_NEAR(Turbulence::HorizontalLengthScale(304.8f), 304.8f, 0.5f);
    EXPECT_NEAR(Turbulence::VerticalLengthScale(304.8f), 304.8f, 0.01f);
    EXPECT_FLOAT_EQ(Turbulence::HorizontalLengthScale(2000.0f), Turbulence::HorizontalLengthScale(304.8f));
}

TEST(TurbulenceTest, GustsComeAtEachLevelsPaceAndRiseByThirtyToSixtyPercentOfTheWind)
{
    for (int nLevel : {Turbulence::LIGHT, Turbulence::MODERATE, Turbulence::STRONG}) {
        for (float fWind : {0.0f, 6.0f}) {
            Turbulence t;
            t.Seed(7);
            t.SetLevel(nLevel);
            // Parked: the gusts' fronts pass the model.
            const Vector vWind(fWind, 0.0f, 0.0f);
            int nGusts = 0;
            double fPeak = 0.0, fRise = 0.0, fStart = 0.0;
            bool bIn = false;
            const float fSeconds = 2000.0f;
            for (int i = 0; i < static_cast<int>(fSeconds / kDt); ++i) {
                t.Step(kDt, Vector(0.0f, 0.3f, 0.0f), -vWind, vWind, 1.07f);
                const Vector g = t.Gust();
                const double f = g.Magnitude();
                if (!bIn && f > 0.0) {
                    bIn = true;
                    fPeak = 0.0;
                    fStart = i * kDt;
                    fRise = 0.0;
                    ++nGusts;
                    if (fWind > 0.0f) {
                        EXPECT_GT(g.x, 0.0f) << "along the wind";
                    }
                }
                if (bIn && f > fPeak) {
                    fPeak = f;
                    fRise = i * kDt - fStart;
                }
                if (bIn && f == 0.0) {
                    bIn = false;
                    const double fLow = std::max(1.0, 0.3 * fWind), fHigh = std::max(1.0, 0.6 * fWind);
                    EXPECT_GE(fPeak, fLow - 1e-3) << nLevel << " " << fWind;
                    EXPECT_LE(fPeak, fHigh + 1e-3) << nLevel << " " << fWind;
                    EXPECT_GE(fRise, 1.0 - 2 * kDt);
                    EXPECT_LE(fRise, 2.0 + 3.0 + 2 * kDt); // the rise, and a hold at the peak
                }
            }
            float fShortest, fLongest;
            Turbulence::GustInterval(nLevel, &fShortest, &fLongest);
            const double fMean = 0.5 * (fShortest + fLongest);
            std::printf("  %-8s wind %.0f m/s: %d gusts in %.0f s (one every %.1f s, %.0f-%.0f s wanted)\n",
                        Turbulence::ms_strLevelName[nLevel], fWind, nGusts, fSeconds, fSeconds / nGusts, fShortest,
                        fLongest);
            EXPECT_NEAR(fSeconds / nGusts, fMean, 0.2 * fMean) << nLevel;
        }
    }
    // Moderate is 10-40 s, Strong twice as often, Light half.
    float a, b;
    Turbulence::GustInterval(Turbulence::MODERATE, &a, &b);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(b, 40.0f);
}

TEST(TurbulenceTest, TheAirDiffersAcrossTheSpanAndAlongTheModel)
{
    Turbulence t;
    t.Seed(3);
    t.SetLevel(Turbulence::MODERATE);
    const Vector vAirVel(-12.0f, 0.0f, 0.0f), vWind(0.0f, 0.0f, 3.0f);
    Vector vPos(0.0f, 30.0f, 0.0f);
    double fSpan = 0.0, fLength = 0.0, fTip = 0.0;
    const int n = 60 * 120;
    for (int i = 0; i < n; ++i) {
        vPos = vPos + (vAirVel + vWind) * kDt;
        t.Step(kDt, vPos, vAirVel, vWind, 1.07f);
        // Flying along -x: the left tip is at +z, the tail at +x.
        const Vector vLeft = t.At(vPos + Vector(0.0f, 0.0f, 0.53f)), vRight = t.At(vPos + Vector(0.0f, 0.0f, -0.53f));
        const Vector vTail = t.At(vPos + Vector(0.5f, 0.0f, 0.0f)), vHere = t.At(vPos);
        fSpan += (vLeft.y - vRight.y) * (vLeft.y - vRight.y) / n;
        fLength += (vTail.y - vHere.y) * (vTail.y - vHere.y) / n;
        fTip += (vLeft.y - vHere.y) * (vLeft.y - vHere.y) / n;
    }
    std::printf("  across the span %.3f m/s, along 0.5 m %.3f m/s\n", std::sqrt(fSpan), std::sqrt(fLength));
    // A few centimetres a second, in the order of the Dryden roll and pitch gusts of a 1 m model.
    EXPECT_GT(std::sqrt(fSpan), 0.01);
    EXPECT_LT(std::sqrt(fSpan), 0.5);
    EXPECT_GT(std::sqrt(fLength), 0.005);
    EXPECT_LT(std::sqrt(fLength), 0.5);
    EXPECT_NEAR(std::sqrt(fTip), 0.5 * std::sqrt(fSpan), 1e-3) << "in proportion across the span";
}

TEST(TurbulenceTest, OffGivesNoAirAndTheSameSeedTheSameAir)
{
    Turbulence off;
    off.Step(kDt, Vector(0.0f, 10.0f, 0.0f), Vector(-12.0f, 0.0f, 0.0f), Vector(3.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_TRUE(off.At(Vector(1.0f, 10.0f, 0.0f)) == Vector(0.0f, 0.0f, 0.0f));
    Turbulence a, b, c;
    a.Seed(99);
    b.Seed(99);
    c.Seed(100);
    for (Turbulence *t : {&a, &b, &c})
        t->SetLevel(Turbulence::STRONG);
    bool bDiffers = false;
    for (int i = 0; i < 600; ++i) {
        for (Turbulence *t : {&a, &b, &c})
            t->Step(kDt, Vector(-12.0f * i * kDt, 10.0f, 0.0f), Vector(-12.0f, 0.0f, 0.0f), Vector(3.0f, 0.0f, 0.0f),
                    1.0f);
        const Vector p(-12.0f * i * kDt, 10.0f, 0.3f);
        ASSERT_TRUE(a.At(p) == b.At(p)) << i;
        bDiffers = bDiffers || !(a.At(p) == c.At(p));
    }
    EXPECT_TRUE(bDiffers);
}

} // namespace
