#pragma once
// The coefficients of a whole lifting surface of finite span, made from two-dimensional section
// data with the corrections of lifting-line theory:
// - attached flow: a section working at the effective angle ae carries Cl(ae) at the geometric
//   angle a = ae + Cl(ae) / (pi e AR) (radians), which gives the lift slope a0 / (1 + a0 / (pi e AR)),
//   and adds the induced drag Cl^2 / (pi e AR);
// - past the stall the angle shift of the stall fades out towards 90 degrees, the flow separates
//   over 15 degrees, and the separated coefficients are those of the section scaled so that the
//   drag at 90 degrees is that of a flat plate of this aspect ratio, 1.11 + 0.018 AR (Viterna and
//   Corrigan, 1982); the lift past the stall never climbs back above the stall's;
// - a surface behind a wing (the tailplane) sees the wing's downwash: its angle of attack grows by
//   (1 - de/da) of the geometric one, so its lift slope is smaller and it stalls later; the downwash
//   fades out past the surface's stall towards 90 degrees; where the angles at which the wing ahead
//   stalls are given (this surface's angles then, negative and positive), the downwash (the whole
//   of it, counted from this surface's angle at which the wing has no lift) falls to half within
//   a degree past them (the flow behind the wing's root separates), and this surface takes the
//   load: the nose drops;
// - a cambered section is modelled on a symmetrical one by adding a constant lift in attached
//   flow, faded out between the section's stall and 30 degrees.
// A stall angle far beyond the section's (a surface of very low aspect ratio) is held at 45
// degrees, from where the coefficients go over to those of separated flow.
// Past the stall the drag never falls below the drag at the stall.
// A wing whose stall begins at its root (a rectangular planform) keeps its maximum lift over a
// plateau of some degrees past the section's stall, while its tips still fly; the rest of the
// section's curve is moved on by the plateau, the move fading out towards 90 degrees. Where a fall
// is given, the lift and drag go over from the plateau's to the section's over that many degrees
// (the stall spreads out to the tips) rather than at once.

#include "SectionData.h"

class FiniteSurface {
public:
    struct Params {
        double fAspectRatio = 5.0;
        double fEfficiency = 0.8;    // span efficiency e of the induced drag
        double fCamberLift = 0.0;    // lift added in attached flow
        double fDownwashSlope = 0.0; // de/da of the wing ahead, 0 for none
        double fWingStall[2] = {0.0, 0.0}; // this surface's angles at which the wing ahead stalls
        double fWingZeroLift = 0.0;  // this surface's angle at which the wing ahead has no lift
        double fStallPlateau = 0.0;  // degrees over which the lift holds its maximum past the stall
        double fStallFall = 0.0;     // degrees past the plateau over which the lift falls to the section's
    };

    FiniteSurface(const SectionData &section, const Params &params);

    // The surface's coefficients at a geometric angle of attack in degrees (-180 ... 180), and an
    // estimated centre of pressure (fraction of the chord).
    void Coefficients(double fDeg, double *pfCl, double *pfCd, double *pfCp) const;
    // The geometric angle of the surface's stall, on the positive (nSign 1) or negative side (-1).
    double StallAngle(int nSign) const { return nSign > 0 ? m_fStallTail[1] : m_fStallTail[0]; }
    double CdAt90() const { return 1.11 + 0.018 * m_params.fAspectRatio; }

private:
    double RawCl(double fDeg) const;           // the section with its camber
    double PlateauAngle(double fDeg) const;    // the section angle with the plateau of the stall
    double SectionCl(double fDeg) const;
    double SectionCd(double fDeg) const;
    double FallShare(double fDeg) const;        // 0 on the plateau ... 1 past its fall
    double EffectiveAngle(double fDeg) const;   // section angle at a geometric angle (no downwash)
    double Separation(double fDeg) const;       // 0 attached ... 1 separated
    void Surface(double fDeg, double *pfCl, double *pfCd) const; // without downwash
    double DownwashAngle(double fDeg) const;    // the angle the surface itself works at

    const SectionData &m_section;
    Params m_params;
    double m_fInducedK;         // 1 / (pi e AR)
    double m_fDegPerCl;         // the attached angle shift per unit of lift, degrees
    double m_fSectionStall[2];  // section stall angles, negative and positive side
    double m_fPlateauStart;     // the section's positive stall angle, where a plateau begins
    double m_fCamberFade;       // the uncambered section's stall angle, where the camber lift fades
    double m_fAttachedEnd[2];   // geometric ends of attached flow (no downwash)
    double m_fAttachedEff[2];   // the section angles there
    double m_fStallCl[2];       // the lift and drag there
    double m_fStallCd[2];
    bool m_bHeld[2];            // the stall held at 45 degrees
    double m_fStallTail[2];     // geometric stall angles with the downwash
};
