/*
 * Turns a four-digit code into upper and lower ordinates by laying half the thickness on each side
 * of a camber line, station by station. The old camber and stations are replaced only after the
 * code has passed its checks, so a refused code leaves the object as it was.
 */
#include "NacaShape.h"

#include <cctype>
#include <cmath>

bool NacaShape::Make(const std::string &strCode)
{
    if (strCode.size() != 4)
        return false;
    for (char c : strCode)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    m_fCamber = (strCode[0] - '0') / 100.0;
    const double p = (strCode[1] - '0') / 10.0;
    const double t = std::stoi(strCode.substr(2)) / 100.0;
    static const double kStations[] = {0, 1.25, 2.5, 5, 7.5, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90, 95, 100};
    m_stations.clear();
    for (double fPercent : kStations) {
        const double x = fPercent / 100.0;
        // Half the thickness, as a fraction of the chord. The coefficients sum to 0.0021 at x = 1,
        // so the trailing edge stays open: 0012 ends at 5 * 0.12 * 0.0021 = 0.00126, stored as
        // 0.126 and -0.126 per cent.
        const double yt = 5.0 * t *
                          (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1015 * x * x * x * x);
        double yc = 0.0, dyc = 0.0;
        if (m_fCamber > 0.0 && p > 0.0) {
            if (x < p) {
                yc = m_fCamber / (p * p) * (2.0 * p * x - x * x);
                dyc = 2.0 * m_fCamber / (p * p) * (p - x);
            } else {
                yc = m_fCamber / ((1.0 - p) * (1.0 - p)) * (1.0 - 2.0 * p + 2.0 * p * x - x * x);
                dyc = 2.0 * m_fCamber / ((1.0 - p) * (1.0 - p)) * (p - x);
            }
        }
        // Thickness laid off normal to the camber line; ordinates taken at the station itself.
        const double th = std::atan(dyc);
        m_stations.push_back({fPercent, 100.0 * (yc + yt * std::cos(th)), 100.0 * (yc - yt * std::cos(th))});
    }
    return true;
}
