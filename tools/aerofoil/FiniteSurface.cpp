#include "FiniteSurface.h"

#include <algorithm>
#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;
constexpr double kHeldStall = 45.0;  // the latest stall of a surface of very low aspect ratio
constexpr double kSeparation = 15.0; // degrees past the stall over which the flow separates
constexpr double kCamberGone = 30.0; // the camber's lift is gone here

// The angle past the stall at which a shift d applied at the stall has faded out (90 degrees).
double Fade(double fDeg, double fStart, double fShift)
{
    const double fEnd = fStart > 0.0 ? 90.0 : -90.0;
    return fDeg - fShift * (fEnd - fDeg) / (fEnd - fStart);
}

} // namespace

FiniteSurface::FiniteSurface(const SectionData &section, const Params &params) : m_section(section), m_params(params)
{
    m_fInducedK = 1.0 / (kPi * m_params.fEfficiency * m_params.fAspectRatio);
    m_fDegPerCl = m_fInducedK * 180.0 / kPi;
    m_fCamberFade = 0.0;
    double fBest = -1e9;
    for (double f = 0.0; f <= 25.0 && m_section.Cl(f) > fBest - 0.05; f += 0.05)
        if (m_section.Cl(f) > fBest) {
            fBest = m_section.Cl(f);
            m_fCamberFade = f;
        }
    m_fPlateauStart = 90.0;
    for (int s = 0; s < 2; ++s) {
        const double fSign = s == 0 ? -1.0 : 1.0;
        // The first peak of the lift going out from 0: where it has fallen by 0.05 from its best.
        double fPeak = -1e9;
        for (double f = 0.0; f <= 25.0 && fSign * SectionCl(fSign * f) > fPeak - 0.05; f += 0.05)
            if (fSign * SectionCl(fSign * f) > fPeak) {
                fPeak = fSign * SectionCl(fSign * f);
                m_fSectionStall[s] = fSign * f;
            }
        if (s == 1 && m_params.fStallPlateau > 0.0) {
            m_fPlateauStart = m_fSectionStall[1];
            m_fSectionStall[1] += m_params.fStallPlateau;
        }
    }
    for (int s = 0; s < 2; ++s) {
        const double fSign = s == 0 ? -1.0 : 1.0;
        const double fEnd = m_fSectionStall[s] + m_fDegPerCl * SectionCl(m_fSectionStall[s]);
        m_fAttachedEnd[s] = fSign * std::min(fSign * fEnd, kHeldStall);
        m_fAttachedEff[s] = m_fSectionStall[s];
        if (fSign * fEnd > kHeldStall) {
            double lo = 0.0, hi = m_fSectionStall[s];
            for (int i = 0; i < 80; ++i) {
                const double mid = 0.5 * (lo + hi);
                const double g = mid + m_fDegPerCl * SectionCl(mid);
                (fSign * g < kHeldStall ? lo : hi) = mid;
            }
            m_fAttachedEff[s] = 0.5 * (lo + hi);
        }
        m_bHeld[s] = fSign * fEnd > kHeldStall;
        m_fStallCl[s] = SectionCl(m_fAttachedEff[s]);
        m_fStallCd[s] = SectionCd(m_fAttachedEff[s]) + m_fInducedK * m_fStallCl[s] * m_fStallCl[s];
        m_fStallTail[s] = m_fAttachedEnd[s] / (1.0 - m_params.fDownwashSlope);
    }
    // With the wing ahead stalling first, the surface stalls where its own angle reaches its stall.
    for (int s = 0; s < 2; ++s) {
        const double fSign = s == 0 ? -1.0 : 1.0;
        if (m_params.fDownwashSlope == 0.0 || m_params.fWingStall[s] == 0.0 ||
            fSign * m_params.fWingStall[s] >= fSign * m_fStallTail[s])
            continue;
        double f = m_params.fWingStall[s];
        while (fSign * f < 89.0 && fSign * DownwashAngle(f) < fSign * m_fAttachedEnd[s])
            f += fSign * 0.01;
        m_fStallTail[s] = f;
    }
}

double FiniteSurface::RawCl(double fDeg) const
{
    const double a = std::fabs(std::remainder(fDeg, 360.0));
    double fFade = 1.0;
    if (a > m_fCamberFade)
        fFade = std::max(0.0, 1.0 - (a - m_fCamberFade) / (kCamberGone - m_fCamberFade));
    return m_section.Cl(fDeg) + m_params.fCamberLift * fFade;
}

double FiniteSurface::PlateauAngle(double fDeg) const
{
    const double fStart = m_fPlateauStart, p = m_params.fStallPlateau;
    if (p <= 0.0 || fDeg <= fStart || fDeg >= 90.0)
        return fDeg;
    if (fDeg <= fStart + p)
        return fStart;
    return fStart + (fDeg - fStart - p) * (90.0 - fStart) / (90.0 - fStart - p);
}

double FiniteSurface::FallShare(double fDeg) const
{
    const double fEnd = m_fPlateauStart + m_params.fStallPlateau, fFall = m_params.fStallFall;
    if (fFall <= 0.0 || m_params.fStallPlateau <= 0.0 || fDeg <= fEnd)
        return 1.0;
    return std::min(1.0, (fDeg - fEnd) / fFall);
}

double FiniteSurface::SectionCl(double fDeg) const
{
    const double u = FallShare(fDeg);
    return u * RawCl(PlateauAngle(fDeg)) + (1.0 - u) * RawCl(m_fPlateauStart);
}

double FiniteSurface::SectionCd(double fDeg) const
{
    const double u = FallShare(fDeg);
    return u * m_section.Cd(PlateauAngle(fDeg)) + (1.0 - u) * m_section.Cd(m_fPlateauStart);
}

double FiniteSurface::EffectiveAngle(double fDeg) const
{
    if (fDeg >= m_fAttachedEnd[0] && fDeg <= m_fAttachedEnd[1]) {
        // ae + Cl(ae) * degrees per Cl = fDeg, increasing in ae over the attached range.
        double lo = m_fAttachedEff[0], hi = m_fAttachedEff[1];
        for (int i = 0; i < 80; ++i) {
            const double mid = 0.5 * (lo + hi);
            (mid + m_fDegPerCl * SectionCl(mid) < fDeg ? lo : hi) = mid;
        }
        return 0.5 * (lo + hi);
    }
    const int s = fDeg > 0.0 ? 1 : 0;
    if (std::fabs(fDeg) >= 90.0)
        return fDeg;
    return Fade(fDeg, m_fAttachedEnd[s], m_fAttachedEnd[s] - m_fAttachedEff[s]);
}

double FiniteSurface::Separation(double fDeg) const
{
    if (fDeg >= m_fAttachedEnd[0] && fDeg <= m_fAttachedEnd[1])
        return 0.0;
    if (std::fabs(fDeg) >= 90.0)
        return 1.0;
    const double fPast = fDeg > 0.0 ? fDeg - m_fAttachedEnd[1] : m_fAttachedEnd[0] - fDeg;
    return std::min(1.0, fPast / kSeparation);
}

void FiniteSurface::Surface(double fDeg, double *pfCl, double *pfCd) const
{
    const double t = Separation(fDeg);
    const double fSeparated = CdAt90() / SectionCd(90.0);
    const int s = fDeg > 0.0 ? 1 : 0;
    double fCl, fCd;
    if (t > 0.0 && m_bHeld[s] && std::fabs(fDeg) < 90.0) {
        // No stall before the held angle: from there the coefficients go over to separated flow.
        fCl = (1.0 - t) * m_fStallCl[s] + t * fSeparated * SectionCl(fDeg);
        fCd = (1.0 - t) * m_fStallCd[s] + t * fSeparated * SectionCd(fDeg);
    } else {
        const double ae = EffectiveAngle(fDeg);
        const double fScale = 1.0 + (fSeparated - 1.0) * t;
        fCl = fScale * SectionCl(ae);
        fCd = fScale * SectionCd(ae) + (1.0 - t) * m_fInducedK * fCl * fCl;
    }
    if (t > 0.0 && std::fabs(fDeg) < 90.0) {
        // A stalled surface keeps at least the drag it had at the stall, and never more lift.
        fCd = std::max(fCd, m_fStallCd[s]);
    }
    if (t > 0.0)
        fCl = std::clamp(fCl, m_fStallCl[0], m_fStallCl[1]);
    *pfCl = fCl;
    *pfCd = fCd;
}

double FiniteSurface::DownwashAngle(double fDeg) const
{
    const double e = m_params.fDownwashSlope;
    if (e == 0.0 || std::fabs(fDeg) >= 90.0)
        return fDeg;
    const int s = fDeg > 0.0 ? 1 : 0;
    const double fWingStall = m_params.fWingStall[s];
    if (fWingStall == 0.0 || std::fabs(fDeg) <= std::fabs(fWingStall)) {
        if (fDeg >= m_fStallTail[0] && fDeg <= m_fStallTail[1])
            return fDeg * (1.0 - e);
        return Fade(fDeg, m_fStallTail[s], e * m_fStallTail[s]);
    }
    // The wing ahead has stalled: its whole downwash, counted from the wing's zero lift, falls to
    // half within a degree (the flow behind the root separates at once), then what is left fades
    // out towards 90 degrees.
    const double fPast = std::fabs(fDeg - fWingStall);
    const double fDrop = 0.5 * e * (fWingStall - m_params.fWingZeroLift) * std::min(1.0, fPast / 1.0);
    const double fDownwash = (e * fWingStall - fDrop) * (90.0 - std::fabs(fDeg)) / (90.0 - std::fabs(fWingStall));
    return fDeg - fDownwash;
}

void FiniteSurface::Coefficients(double fDeg, double *pfCl, double *pfCd, double *pfCp) const
{
    Surface(DownwashAngle(fDeg), pfCl, pfCd);
    // A quarter chord in attached flow, mid chord at 90 degrees, three quarters with the flow reversed.
    const double a = std::fabs(fDeg);
    const double fStall = std::fabs(fDeg > 0.0 ? m_fStallTail[1] : m_fStallTail[0]);
    if (a <= fStall)
        *pfCp = 0.25;
    else if (a <= 90.0)
        *pfCp = 0.25 + 0.25 * (a - fStall) / (90.0 - fStall);
    else
        *pfCp = 0.5 + 0.25 * (a - 90.0) / 90.0;
}
