/*
 * Loads a text table of lift and drag against angle and looks values up by linear interpolation.
 * Read leaves the rows sorted, with no angle twice and both ends present; Interpolate relies on
 * all three, so look-ups belong after a Read that returned true.
 */
#include "SectionData.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

bool SectionData::Read(const std::string &strFileName, std::string *pstrError)
{
    std::ifstream in(strFileName);
    if (!in) {
        *pstrError = "cannot open section data <" + strFileName + ">";
        return false;
    }
    m_rows.clear();
    m_header.clear();
    std::string strLine;
    int nLine = 0;
    while (std::getline(in, strLine)) {
        ++nLine;
        const size_t nFirst = strLine.find_first_not_of(" \t\r");
        if (nFirst == std::string::npos || strLine[nFirst] == '#') {
            if (m_rows.empty() && nFirst != std::string::npos && nLine == static_cast<int>(m_header.size()) + 1 &&
                strLine.find("Columns:") == std::string::npos)
                m_header.push_back(strLine.substr(std::min(strLine.size(), nFirst + 2)));
            continue;
        }
        std::istringstream row(strLine);
        Row r;
        if (!(row >> r.fDeg >> r.fCl >> r.fCd) || r.fDeg < -180.0 || r.fDeg > 180.0) {
            *pstrError = strFileName + ":" + std::to_string(nLine) + ": expected <angle -180..180> <Cl> <Cd>";
            return false;
        }
        // Keeping each angle once also keeps the divisor in Interpolate from being zero.
        auto same = std::find_if(m_rows.begin(), m_rows.end(), [&](const Row &o) { return o.fDeg == r.fDeg; });
        if (same != m_rows.end())
            *same = r;
        else
            m_rows.push_back(r);
    }
    std::sort(m_rows.begin(), m_rows.end(), [](const Row &a, const Row &b) { return a.fDeg < b.fDeg; });
    if (m_rows.size() < 2 || m_rows.front().fDeg != -180.0 || m_rows.back().fDeg != 180.0) {
        *pstrError = strFileName + ": the rows must run from -180 to 180 degrees";
        return false;
    }
    return true;
}

double SectionData::Interpolate(double fDeg, double Row::*pField) const
{
    fDeg = std::remainder(fDeg, 360.0); // -180 ... 180
    auto hi = std::lower_bound(m_rows.begin(), m_rows.end(), fDeg, [](const Row &r, double f) { return r.fDeg < f; });
    if (hi == m_rows.begin())
        return (*hi).*pField;
    if (hi == m_rows.end())
        return m_rows.back().*pField;
    auto lo = hi - 1;
    // hi is the first row at or above the angle, so a listed angle gives t = 1; between rows at 10
    // and 12 degrees, 11 gives 0.5.
    const double t = (fDeg - lo->fDeg) / (hi->fDeg - lo->fDeg);
    return (*lo).*pField + t * ((*hi).*pField - (*lo).*pField);
}
