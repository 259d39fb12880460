#include "math/Matrix33.h"

#include "math/PortableMath.h"

#include <cmath>
#include <cstdio>

// Constant-initialised, so it holds the identity before any other global is built.
constinit Matrix33 g_mMatrix33I(1.0f);

Matrix33 Matrix33::operator*(const Matrix33 &m) const
{
    // Row i of the product is row i of this matrix taken as a row vector times m.
    return Matrix33(v1 * m, v2 * m, v3 * m);
}

void Matrix33::AssignTrasp(const Matrix33 &m)
{
    Matrix33 t(Vector(m.v1.x, m.v2.x, m.v3.x), Vector(m.v1.y, m.v2.y, m.v3.y), Vector(m.v1.z, m.v2.z, m.v3.z));
    *this = t;
}

void Matrix33::AssignRotationMatrix(const Vector &PosAng)
{
    float mod_v = std::sqrt(PosAng | PosAng);
    float cos_fi = portable::Cos(mod_v);
    float sin_fi = portable::Sin(mod_v);
    if (mod_v == 0.0f)
        mod_v = 1e-7f; // the axis then comes out as (0, 0, 0) and the result is the identity
    float u1 = PosAng.x / mod_v;
    float u2 = PosAng.y / mod_v;
    float u3 = PosAng.z / mod_v;
    float c = cos_fi;
    float s = sin_fi;
    float t = 1.0f - c;
    v1.x = u1 * u1 + (1.0f - u1 * u1) * c;
    v1.y = u1 * u2 * t - u3 * s;
    v1.z = u3 * u1 * t + u2 * s;
    v2.x = u1 * u2 * t + u3 * s;
    v2.y = u2 * u2 + (1.0f - u2 * u2) * c;
    v2.z = u2 * u3 * t - u1 * s;
    v3.x = u3 * u1 * t - u2 * s;
    v3.y = u2 * u3 * t + u1 * s;
    v3.z = u3 * u3 + (1.0f - u3 * u3) * c;
}

namespace {

float Sarrus(const Vector &r1, const Vector &r2, const Vector &r3)
{
    return r2.y * r1.x * r3.z + r2.x * r3.y * r1.z + r3.x * r1.y * r2.z - r1.z * r2.y * r3.x - r2.z * r3.y * r1.x -
           r3.z * r1.y * r2.x;
}

} // namespace

float Matrix33::Det() const { return Sarrus(v1, v2, v3); }

Vector Matrix33::UnRot(const Vector &v) const
{
    float a = Det();
    if (a == 0.0f)
        return Vector();
    // Column j replaced by v.
    float dx = Sarrus(Vector(v.x, v1.y, v1.z), Vector(v.y, v2.y, v2.z), Vector(v.z, v3.y, v3.z));
    float dy = Sarrus(Vector(v1.x, v.x, v1.z), Vector(v2.x, v.y, v2.z), Vector(v3.x, v.z, v3.z));
    float dz = Sarrus(Vector(v1.x, v1.y, v.x), Vector(v2.x, v2.y, v.y), Vector(v3.x, v3.y, v.z));
    return Vector(dx / a, dy / a, dz / a);
}

Matrix33 Matrix33::Inv(unsigned char *pbExist) const
{
    float fDet = Det();
    // Compared with the double 1e-6: the float nearest to it (1e-6f) lies below and is refused.
    if (fDet < 1e-6) {
        if (pbExist != nullptr)
            *pbExist = 0;
        return Matrix33(1.0f);
    }
    if (pbExist != nullptr)
        *pbExist = 1;
    // Element (i, j) is the cofactor of element (j, i) over the determinant.
    Matrix33 r;
    r.v1.x = (v2.y * v3.z - v2.z * v3.y) / fDet;
    r.v1.y = -(v1.y * v3.z - v1.z * v3.y) / fDet;
    r.v1.z = (v1.y * v2.z - v1.z * v2.y) / fDet;
    r.v2.x = -(v2.x * v3.z - v2.z * v3.x) / fDet;
    r.v2.y = (v1.x * v3.z - v1.z * v3.x) / fDet;
    r.v2.z = -(v1.x * v2.z - v1.z * v2.x) / fDet;
    r.v3.x = (v2.x * v3.y - v2.y * v3.x) / fDet;
    r.v3.y = -(v1.x * v3.y - v1.y * v3.x) / fDet;
    r.v3.z = (v1.x * v2.y - v1.y * v2.x) / fDet;
    return r;
}

void Matrix33::Print(const char *strText) const
{
    std::printf("%2.2f %2.2f %2.2f\n", v1.x, v1.y, v1.z);
    std::printf("%2.2f %2.2f %2.2f %s\n", v2.x, v2.y, v2.z, strText != nullptr ? strText : "");
    std::printf("%2.2f %2.2f %2.2f\n", v3.x, v3.y, v3.z);
}
