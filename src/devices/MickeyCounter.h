#pragma once
// A mouse sensor's counts as mickeys of 1/200 inch, as the mouse drivers counted them: counts are
// divided by (dpi / 200) and the remainders carried, so that slow motion adds up instead of being
// lost.

namespace plat {

class MickeyCounter {
public:
    static constexpr int kMickeysPerInch = 200;
    static constexpr int kDefaultDpi = 800;
    static constexpr int kMinDpi = 100, kMaxDpi = 25600;

    explicit MickeyCounter(int nDpi = kDefaultDpi);

    // The mickeys of a motion of counts (x and y each), the remainders kept for the next one.
    void Convert(int countsX, int countsY, int &mickeysX, int &mickeysY);

private:
    int Divide(int counts, long long &remainder) const;

    int m_nDpi;
    long long m_nRestX = 0, m_nRestY = 0; // in 1/(200 * dpi) inch
};

} // namespace plat
