#pragma once
// Published two-dimensional section coefficients: lift and drag of a profile against its angle of
// attack, read from a text table and interpolated linearly between its rows.
//
// File format: one row a line, "<angle in degrees> <Cl> <Cd>", separated by blanks; a line whose
// first non-blank character is '#' is a comment, as are blank lines. Rows may come in any order
// and must cover -180 to +180 degrees; a later row for the same angle replaces an earlier one.
// Example:
//     # NACA 0012, Sheldahl and Klimas 1981
//     -180 -0.0000 0.0250
//     0 0.0000 0.0079
//     180 0.0000 0.0250
// Limits: at least two rows; angles from -180 to 180.

#include <string>
#include <vector>

class SectionData {
public:
    // Reads the table; false with a message in *pstrError when the file is missing or malformed.
    bool Read(const std::string &strFileName, std::string *pstrError);

    // Coefficients at an angle of attack in degrees, wrapped into -180 ... 180.
    double Cl(double fDeg) const { return Interpolate(fDeg, &Row::fCl); }
    double Cd(double fDeg) const { return Interpolate(fDeg, &Row::fCd); }
    // The comment lines at the top of the file (its source), without the '#'.
    const std::vector<std::string> &Header() const { return m_header; }

private:
    struct Row {
        double fDeg;
        double fCl;
        double fCd;
    };
    double Interpolate(double fDeg, double Row::*pField) const;

    std::vector<Row> m_rows; // sorted by angle
    std::vector<std::string> m_header;
};
