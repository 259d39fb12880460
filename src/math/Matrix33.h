#pragma once
// 3x3 single-precision matrix with rows v1, v2, v3. As an orientation its rows are the body's own
// x, y and z axes in world coordinates, so a body vector p lies in the world at p * M.

#include "math/Vector.h"

class Matrix33 {
public:
    Vector v1;
    Vector v2;
    Vector v3;

    constexpr Matrix33() {}
    // fVal on the diagonal, 0 elsewhere: Matrix33(1.0) is the identity.
    constexpr Matrix33(float fVal) : v1(fVal, 0.0f, 0.0f), v2(0.0f, fVal, 0.0f), v3(0.0f, 0.0f, fVal) {}
    constexpr Matrix33(const Matrix33 &mVal) : v1(mVal.v1), v2(mVal.v2), v3(mVal.v3) {}
    constexpr Matrix33(const Vector &r1, const Vector &r2, const Vector &r3) : v1(r1), v2(r2), v3(r3) {}

    Matrix33 &operator=(const Matrix33 &m)
    {
        v1 = m.v1;
        v2 = m.v2;
        v3 = m.v3;
        return *this;
    }
    Matrix33 operator+(const Matrix33 &m) const { return Matrix33(v1 + m.v1, v2 + m.v2, v3 + m.v3); }
    Matrix33 operator-() const { return Matrix33(-v1, -v2, -v3); }
    Matrix33 operator-(const Matrix33 &m) const { return Matrix33(v1 - m.v1, v2 - m.v2, v3 - m.v3); }
    // Matrix product this x m.
    Matrix33 operator*(const Matrix33 &m) const;
    // this x v, v taken as a column: component i = row i . v.
    Vector operator*(const Vector &v) const { return Vector(v1 | v, v2 | v, v3 | v); }
    Matrix33 operator*(float n) const { return Matrix33(v1 * n, v2 * n, v3 * n); }
    Matrix33 operator/(float n) const { return Matrix33(v1 / n, v2 / n, v3 / n); }

    // this = transpose of m (m may be this matrix).
    void AssignTrasp(const Matrix33 &m);
    // this = the rotation by |PosAng| radians about the axis PosAng, right-handed (Rodrigues).
    void AssignRotationMatrix(const Vector &PosAng);
    // The solution x of this x x = v (Cramer's rule); (0, 0, 0) when the determinant is 0.
    Vector UnRot(const Vector &v) const;
    // The inverse. A determinant below 1e-6 (every negative one too) gives the identity and
    // *pbExist = 0; otherwise *pbExist = 1. pbExist may be null.
    Matrix33 Inv(unsigned char *pbExist) const;
    // The determinant by the rule of Sarrus.
    float Det() const;
    // Writes the three rows to standard output, strText (none when null) after the second.
    void Print(const char *strText) const;
};

// v taken as a row times m: v.x * m.v1 + v.y * m.v2 + v.z * m.v3.
inline Vector operator*(const Vector &v, const Matrix33 &m)
{
    return Vector(v.x * m.v1.x + v.y * m.v2.x + v.z * m.v3.x, v.x * m.v1.y + v.y * m.v2.y + v.z * m.v3.y,
                  v.x * m.v1.z + v.y * m.v2.z + v.z * m.v3.z);
}

// The identity, a neutral orientation.
extern Matrix33 g_mMatrix33I;
