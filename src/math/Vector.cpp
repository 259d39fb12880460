/*
 * Holds the vector operations too long for the header: parsing, length, scaling, comparison and
 * printing.
 */
#include "math/Vector.h"

#include "deffile/File.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

unsigned char Vector::AssignFromString(const char *str)
{
    if (!ValidCharactersFloat(str)) {
        *this = 0.0f;
        return 0;
    }
    // atof stops at the first comma, so the whole string can be passed; later numbers start one
    // character past each comma found.
    x = (float)std::atof(str);
    const char *p = std::strchr(str, ',');
    if (p == nullptr) {
        *this = 0.0f;
        return 0;
    }
    y = (float)std::atof(p + 1);
    p = std::strchr(p + 1, ',');
    if (p == nullptr) {
        *this = 0.0f;
        return 0;
    }
    z = (float)std::atof(p + 1);
    return 1;
}

float Vector::Magnitude() const { return std::sqrt(x * x + y * y + z * z); }

Vector &Vector::Normalize(unsigned char *pbDivideByZero)
{
    float fMod = std::sqrt(x * x + y * y + z * z);
    // Tested before dividing, since a zero length would turn the components into NaN.
    if (fMod == 0.0f) {
        if (pbDivideByZero != nullptr)
            *pbDivideByZero = 1;
        return *this;
    }
    x /= fMod;
    y /= fMod;
    z /= fMod;
    if (pbDivideByZero != nullptr)
        *pbDivideByZero = 0;
    return *this;
}

int Vector::ApproxEqual(const Vector &v) const
{
    const float fEps = 0.001f;
    return std::fabs(x - v.x) < fEps && std::fabs(y - v.y) < fEps && std::fabs(z - v.z) < fEps;
}

void Vector::Print(const char *strText) const
{
    std::printf("(%+5.3f,%+5.3f,%+5.3f)%s", x, y, z, strText != nullptr ? strText : "");
}

int Vector::DominantComponent() const
{
    float fAbsX = std::fabs(x);
    float fAbsY = std::fabs(y);
    float fAbsZ = std::fabs(z);
    // Strict comparisons settle the ties: (2, 2, 1) fails here and gives 1, while (3, 3, 3) fails
    // both tests and gives 2.
    if (fAbsX > fAbsY && fAbsX > fAbsZ)
        return 0;
    if (fAbsY > fAbsZ)
        return 1;
    return 2;
}
