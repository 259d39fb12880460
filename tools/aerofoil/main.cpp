// aerofoil-table: makes the aerofoil file of one surface of a model aeroplane from published
// two-dimensional section data and the surface's aspect ratio (lifting-line corrections, see
// FiniteSurface.h), so that every table the simulator flies with can be made again, and a pilot
// modelling another aeroplane can make his own.
//
//   aerofoil-table --section FILE --name NAME --aspect-ratio AR [--efficiency E]
//                  [--camber-lift DCL] [--downwash DEDA [--wing-stall-up DEG] [--wing-stall-down DEG]
//                  [--wing-zero-lift DEG]]
//                  [--stall-plateau DEG [--stall-fall DEG]] [--shape NACA4] [--symmetrical]
//                  [--title TEXT] --out FILE
//
// The file written says in its comments how it was made (this command line, with the section
// file's own name). Data files keep DOS line ends (CR LF).

#include "FiniteSurface.h"
#include "NacaShape.h"
#include "SectionData.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What Parse gathers from the command line for main. The params go unchanged to FiniteSurface, and
// an option left out keeps the default there, such as an efficiency of 0.8. bSymmetrical does not
// alter the coefficients, only what is written: the angles of the rows, the heading of the data
// and the columns of the shape.
struct Options {
    std::string strSection, strName, strOut, strShape, strTitle;
    FiniteSurface::Params params;
    bool bSymmetrical = false;
    std::string strCommand;
};

// Gives back 2, so that main can report a failure and end with that exit status in one statement;
// files that cannot be read or written come through here as well as bad arguments.
int Usage(const char *strWhy)
{
    std::fprintf(stderr, "aerofoil-table: %s\n"
                         "usage: aerofoil-table --section FILE --name NAME --aspect-ratio AR [--efficiency E]\n"
                         "       [--camber-lift DCL] [--downwash DEDA [--wing-stall-up DEG] [--wing-stall-down DEG]\n"
                         "       [--wing-zero-lift DEG]]\n"
                         "       [--stall-plateau DEG [--stall-fall DEG]] [--shape NACA4] [--symmetrical]\n"
                         "       [--title TEXT] --out FILE\n",
                 strWhy);
    return 2;
}

std::string BaseName(const std::string &s)
{
    // Without a slash the whole string is the name; "data/n0012.txt" gives "n0012.txt", and a path
    // ending in a slash gives an empty string.
    const size_t n = s.find_last_of('/');
    return n == std::string::npos ? s : s.substr(n + 1);
}

// The number must fill the whole argument: "12deg" fails because strtod stops at the 'd', and an
// empty string because it does not move at all. *pf is written even on failure, so it counts only
// when the result is true.
bool ParseNumber(const char *s, double *pf)
{
    char *end = nullptr;
    *pf = std::strtod(s, &end);
    return end != s && *end == '\0';
}

bool Parse(int argc, char **argv, Options *o)
{
    // The command is put together again option by option, in the order given, for the comments of
    // the file written.
    o->strCommand = "aerofoil-table";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The one option without a value, so it is dealt with before the next argument is taken.
        if (a == "--symmetrical") {
            o->bSymmetrical = true;
            o->strCommand += " " + a;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        // The next argument is taken whatever it begins with, so a negative number such as
        // "--wing-stall-down -12" needs no special form. The extra step of i keeps the loop from
        // reading the value as an option.
        const char *v = argv[++i];
        double f = 0.0;
        // An option that is unknown, or whose number is malformed or out of range, matches no
        // branch and ends in the final else. The limits protect the divisions in FiniteSurface:
        // aspect ratio and efficiency stay above 0 for 1 / (pi e AR), and the downwash below 0.9
        // for 1 / (1 - de/da). A wing stall of 0 is refused because 0 there means that none was
        // given.
        if (a == "--section")
            o->strSection = v;
        else if (a == "--name")
            o->strName = v;
        else if (a == "--out")
            o->strOut = v;
        else if (a == "--shape")
            o->strShape = v;
        else if (a == "--title")
            o->strTitle = v;
        else if (ParseNumber(v, &f) && a == "--aspect-ratio" && f > 0.0)
            o->params.fAspectRatio = f;
        else if (ParseNumber(v, &f) && a == "--efficiency" && f > 0.0 && f <= 1.0)
            o->params.fEfficiency = f;
        else if (ParseNumber(v, &f) && a == "--camber-lift")
            o->params.fCamberLift = f;
        else if (ParseNumber(v, &f) && a == "--downwash" && f >= 0.0 && f < 0.9)
            o->params.fDownwashSlope = f;
        else if (ParseNumber(v, &f) && a == "--stall-plateau" && f >= 0.0 && f <= 20.0)
            o->params.fStallPlateau = f;
        else if (ParseNumber(v, &f) && a == "--stall-fall" && f >= 0.0 && f <= 30.0)
            o->params.fStallFall = f;
        else if (ParseNumber(v, &f) && a == "--wing-stall-up" && f > 0.0 && f < 60.0)
            o->params.fWingStall[1] = f;
        else if (ParseNumber(v, &f) && a == "--wing-zero-lift" && f > -60.0 && f < 60.0)
            o->params.fWingZeroLift = f;
        else if (ParseNumber(v, &f) && a == "--wing-stall-down" && f < 0.0 && f > -60.0)
            o->params.fWingStall[0] = f;
        else
            return false;
        // A title may hold blanks, so it is quoted. The output path is left out and the section
        // file loses its directories, so the text written does not depend on where the files lie.
        if (a == "--title")
            o->strCommand += " " + a + " \"" + v + "\"";
        else if (a != "--out")
            o->strCommand += " " + a + " " + (a == "--section" ? BaseName(v) : std::string(v));
    }
    return !o->strSection.empty() && !o->strName.empty() && !o->strOut.empty();
}

// The angles of the rows written: every degree where the coefficients change fast, coarser where
// the flow is separated; at most 100 rows (the reader's limit).
std::vector<int> Angles(bool bSymmetrical)
{
    std::vector<int> v;
    // A symmetrical table holds no negative angles: 31 + 5 + 28 = 64 rows.
    if (bSymmetrical) {
        for (int a = 0; a <= 30; ++a)
            v.push_back(a);
        for (int a = 32; a <= 40; a += 2)
            v.push_back(a);
        for (int a = 45; a <= 180; a += 5)
            v.push_back(a);
        return v;
    }
    // The full table has 16 + 51 + 30 = 97 rows, so only three more fit under the limit. It starts
    // at -175 because -180 is the same direction as 180, the last row.
    for (int a = -175; a <= -25; a += 10)
        v.push_back(a);
    for (int a = -20; a <= 30; ++a)
        v.push_back(a);
    for (int a = 35; a <= 180; a += 5)
        v.push_back(a);
    return v;
}

std::string Fixed(double f, int nWidth, int nDecimals)
{
    char s[32];
    // A negative zero compares equal to 0.0 and is replaced by it, so that no "-0.0000" is printed
    // for it. A width of 0 means no padding, which suits numbers within a sentence; the columns of
    // the tables give a real width.
    std::snprintf(s, sizeof s, "%*.*f", nWidth, nDecimals, f == 0.0 ? 0.0 : f);
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    Options o;
    if (!Parse(argc, argv, &o))
        return Usage("missing or bad arguments");
    SectionData section;
    std::string strError;
    if (!section.Read(o.strSection, &strError))
        return Usage(strError.c_str());
    NacaShape shape;
    if (!o.strShape.empty() && !shape.Make(o.strShape))
        return Usage("--shape takes a NACA four-digit code such as 4412");
    // The constructor already searches the section's curve for its stall, so the table must have
    // been read by now. The surface keeps a reference to the section, which therefore has to
    // outlive it.
    const FiniteSurface surface(section, o.params);

    std::ostringstream out;
    out << "// " << o.strName << ": " << (o.strTitle.empty() ? "a lifting surface" : o.strTitle) << ".\n"
        << "// Made by tools/aerofoil from the two-dimensional section data of " << BaseName(o.strSection) << ":\n";
    for (const std::string &s : section.Header())
        out << "//   " << s << "\n";
    // With the default aspect ratio of 5 and efficiency of 0.8 the induced drag factor is 1 / (pi
    // * 0.8 * 5) = 0.0796, and the drag at 90 degrees is 1.11 + 0.018 * 5 = 1.200.
    out << "// corrected for this surface's finite span by lifting-line theory: aspect ratio "
        << Fixed(o.params.fAspectRatio, 0, 2) << ", span efficiency " << Fixed(o.params.fEfficiency, 0, 2) << ",\n"
        << "// so the lift slope is a0 / (1 + a0 / (pi e AR)) and the induced drag Cl^2 / (pi e AR) = "
        << Fixed(1.0 / (3.14159265358979 * o.params.fEfficiency * o.params.fAspectRatio), 0, 4) << " Cl^2;\n"
        << "// past the stall the lift stays below the stall's and the drag at 90 degrees is that of a flat\n"
        << "// plate of this aspect ratio, " << Fixed(surface.CdAt90(), 0, 3) << " (Viterna and Corrigan, 1982).\n";
    // Compared with 0 rather than tested for above it, as the added lift may be negative.
    if (o.params.fCamberLift != 0.0)
        out << "// The camber is modelled by " << Fixed(o.params.fCamberLift, 0, 2)
            << " of lift added to the symmetrical section in attached flow, fading out by 30 degrees.\n";
    if (o.params.fDownwashSlope != 0.0)
        out << "// The wing's downwash reduces this surface's angle of attack by " << Fixed(o.params.fDownwashSlope, 0, 2)
            << " of the geometric one (de/da), so it stalls later.\n";
    if (o.params.fWingStall[0] != 0.0 || o.params.fWingStall[1] != 0.0)
        out << "// The wing ahead stalls at " << Fixed(o.params.fWingStall[1], 0, 1) << " and " << Fixed(o.params.fWingStall[0], 0, 1)
            << " degrees of this surface's angle, and has no lift at "
            << Fixed(o.params.fWingZeroLift, 0, 1) << ";\n// past its stall its downwash falls to half within a degree and this surface takes the load.\n";
    if (o.params.fStallPlateau > 0.0)
        out << "// The stall begins at the root: the lift holds its maximum for " << Fixed(o.params.fStallPlateau, 0, 1)
            << " degrees of the section's angle\n// past the section's stall while the tips still fly.\n";
    if (o.params.fStallPlateau > 0.0 && o.params.fStallFall > 0.0)
        out << "// Then the stall spreads out to the tips: the lift and drag go over to the section's over "
            << Fixed(o.params.fStallFall, 0, 1) << " degrees.\n";
    // These are geometric angles with the downwash included: attached flow ending at 15 degrees
    // with a slope of 0.4 gives 15 / 0.6 = 25, unless the wing ahead stalls first.
    out << "// Stall at " << Fixed(surface.StallAngle(1), 0, 1) << " and " << Fixed(surface.StallAngle(-1), 0, 1)
        << " degrees. The centre of pressure is estimated: a quarter chord in attached\n"
        << "// flow, mid chord at 90 degrees, three quarters with the flow reversed.\n"
        << "// Made again with: " << o.strCommand << "\n"
        << "// Columns: angle of attack (degrees, a negative angle written as 360 plus the angle), Cl, Cd,\n"
        << "// centre of pressure (fraction of the chord).\n"
        << o.strName << "\n"
        << (o.bSymmetrical ? "SYMMETRICAL DATA\n" : "DATA\n") << "{\n";
    // The coefficients are asked for at the signed angle, and only the printed angle is moved up
    // by 360: -20 is written as 340. The full table thus runs from 185 up to 359 and then from 0
    // to 180.
    for (int a : Angles(o.bSymmetrical)) {
        double fCl, fCd, fCp;
        surface.Coefficients(a, &fCl, &fCd, &fCp);
        out << "  " << Fixed(a < 0 ? a + 360 : a, 3, 0) << "  " << Fixed(fCl, 7, 4) << "  " << Fixed(fCd, 7, 4) << "  "
            << Fixed(fCp, 5, 3);
        // The signed angle is repeated as a comment at the end of the row, for a reader of the
        // file.
        if (a < 0)
            out << "    // " << a << " degrees";
        out << "\n";
    }
    out << "}\n";
    // The stations were filled by shape.Make above, before anything was written.
    if (!o.strShape.empty()) {
        out << "// Shape: distance from the leading edge, upper and lower ordinate, per cent of the chord\n"
            << "// (NACA four-digit section " << o.strShape << ").\n"
            << "SHAPE\n{\n";
        for (const NacaShape::Station &s : shape.Stations()) {
            out << "  " << Fixed(s.fX, 6, 2) << "  " << Fixed(s.fUpper, 6, 3);
            // A symmetrical shape has two columns instead of three, the lower ordinate being left
            // out.
            if (!o.bSymmetrical)
                out << "  " << Fixed(s.fLower, 6, 3);
            out << "\n";
        }
        out << "}\n";
    }
    std::string strText = out.str();
    std::string strDos;
    // The text is built with bare line feeds throughout, and each gets its carriage return here,
    // in one place. A CR LF written further up would come out with two carriage returns.
    for (char c : strText) {
        if (c == '\n')
            strDos += '\r';
        strDos += c;
    }
    // Binary mode stops the library from translating line ends itself, which on Windows would add
    // a second carriage return. Opening the file empties it, so this waits until the whole text is
    // ready: a bad argument or an unreadable section leaves an earlier table as it was.
    std::ofstream file(o.strOut, std::ios::binary);
    file << strDos;
    // A failed open also shows here, since the stream stays in its failed state and the write
    // above does nothing.
    if (!file)
        return Usage(("cannot write <" + o.strOut + ">").c_str());
    return 0;
}
