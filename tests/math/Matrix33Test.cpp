/*
 * Checks the 3 x 3 matrix against results worked out by hand and against identities such as a
 * matrix times its inverse. The matrix is stored as three row vectors, and a vector may stand on
 * either side of a product, which gives different results. The ExpectNear helpers compare element
 * by element and pass a label down so that a failure names the case and row. Inv and UnRot are
 * tested apart because they treat negative determinants differently.
 */
#include "math/Matrix33.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const float kPi = 3.14159265358979f;

// A tolerance of 0 demands equal values, used where the arithmetic is exact in float.
void ExpectNear(const Vector &v, const Vector &e, float tol, const std::string &what)
{
    EXPECT_NEAR(v.x, e.x, tol) << what;
    EXPECT_NEAR(v.y, e.y, tol) << what;
    EXPECT_NEAR(v.z, e.z, tol) << what;
}

void ExpectNear(const Matrix33 &m, const Matrix33 &e, float tol, const std::string &what)
{
    ExpectNear(m.v1, e.v1, tol, what + " row 1");
    ExpectNear(m.v2, e.v2, tol, what + " row 2");
    ExpectNear(m.v3, e.v3, tol, what + " row 3");
}

// The matrix is not symmetric, so mixing up rows and columns changes the results. Its determinant
// is 2 * 12 - 1 * (-4.5) = 28.5.
const Matrix33 kSample(Vector(2, 1, 0), Vector(-1, 3, 1), Vector(0.5f, 0, 4)); // determinant 28.5

TEST(Matrix33Test, ConstructorsAndTheGlobalIdentity)
{
    Matrix33 zero;
    ExpectNear(zero, Matrix33(Vector(0, 0, 0), Vector(0, 0, 0), Vector(0, 0, 0)), 0, "zero");
    ExpectNear(Matrix33(2.5f), Matrix33(Vector(2.5f, 0, 0), Vector(0, 2.5f, 0), Vector(0, 0, 2.5f)), 0, "diag");
    ExpectNear(g_mMatrix33I, Matrix33(Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1)), 0, "identity");
    Matrix33 copy(kSample);
    ExpectNear(copy, kSample, 0, "copy");
}

TEST(Matrix33Test, RowAndColumnProducts)
{
    ExpectNear(Vector(1, 0, 0) * kSample, kSample.v1, 0, "row vector picks the first row");
    ExpectNear(kSample * Vector(1, 0, 0), Vector(2, -1, 0.5f), 0, "column vector picks the first column");
    // On the left the vector weights the rows: x = 1 * 2 + 2 * (-1) + 3 * 0.5 = 1.5. On the right
    // it is dotted with each row: x = 1 * 2 + 2 * 1 + 3 * 0 = 4.
    ExpectNear(Vector(1, 2, 3) * kSample, Vector(1.5f, 7, 14), 1e-6f, "row product");
    ExpectNear(kSample * Vector(1, 2, 3), Vector(4, 8, 12.5f), 1e-6f, "column product");
    Matrix33 b(Vector(1, 0, 2), Vector(0, 1, 0), Vector(3, 0, 1));
    // Element (i, j) = sum over k of this(i, k) * b(k, j).
    ExpectNear(kSample * b, Matrix33(Vector(2, 1, 4), Vector(2, 3, -1), Vector(12.5f, 0, 5)), 1e-6f, "product");
    ExpectNear(kSample * g_mMatrix33I, kSample, 0, "times identity");
}

TEST(Matrix33Test, ElementwiseOperationsAndTranspose)
{
    Matrix33 a(Vector(1, 2, 3), Vector(4, 5, 6), Vector(7, 8, 9));
    ExpectNear(a + a, a * 2.0f, 0, "sum");
    ExpectNear(a - a * 3.0f, -(a * 2.0f), 0, "difference and negation");
    ExpectNear(a / 2.0f, a * 0.5f, 0, "quotient");
    Matrix33 t;
    t.AssignTrasp(a);
    ExpectNear(t, Matrix33(Vector(1, 4, 7), Vector(2, 5, 8), Vector(3, 6, 9)), 0, "transpose");
    // Source and target are the same object, so an element must not be overwritten before its
    // mirror has been read: storing 4 over the 2 too early would leave 4 in both places.
    a.AssignTrasp(a); // in place
    ExpectNear(a, t, 0, "transpose in place");
}

TEST(Matrix33Test, RotationMatrixFromRotationVector)
{
    // The direction of a rotation vector is the axis and its length the angle in radians.
    struct Case {
        Vector rot;
        Matrix33 expected;
    } cases[] = {
        {Vector(0, 0, 0), Matrix33(1.0f)},
        {Vector(0, kPi / 2, 0), Matrix33(Vector(0, 0, 1), Vector(0, 1, 0), Vector(-1, 0, 0))},
        {Vector(kPi / 2, 0, 0), Matrix33(Vector(1, 0, 0), Vector(0, 0, -1), Vector(0, 1, 0))},
        {Vector(0, 0, kPi / 2), Matrix33(Vector(0, -1, 0), Vector(1, 0, 0), Vector(0, 0, 1))},
        {Vector(0, 0, -kPi), Matrix33(Vector(-1, 0, 0), Vector(0, -1, 0), Vector(0, 0, 1))},
    };
    for (const Case &c : cases) {
        // Starts from a matrix full of wrong values, so that an element left unwritten shows up.
        Matrix33 m(5.0f);
        m.AssignRotationMatrix(c.rot);
        ExpectNear(m, c.expected, 1e-6f, "rotation");
    }
    Matrix33 m;
    m.AssignRotationMatrix(Vector(0, 0, 0));
    // A zero vector has no direction to normalise, so this case must give the identity without
    // dividing by the length.
    ExpectNear(m, g_mMatrix33I, 0, "zero rotation is exactly the identity");

    // Any rotation keeps its axis, is orthonormal with determinant 1 and turns right-handedly.
    Vector axis(1, 2, -2); // length 3
    // Dividing by the length 3 makes the axis a unit vector, leaving a turn of 0.7 radians.
    m.AssignRotationMatrix(axis * (0.7f / 3.0f));
    ExpectNear(m * axis, axis, 1e-5f, "axis kept");
    Matrix33 t;
    t.AssignTrasp(m);
    ExpectNear(m * t, g_mMatrix33I, 1e-6f, "orthonormal");
    EXPECT_NEAR(m.Det(), 1.0f, 1e-6f);
    Vector p(2, -1, 0); // perpendicular to the axis
    Vector q = m * p;
    // The operator | is the dot product. Rotation keeps the length, so dividing by p | p leaves
    // the cosine of the angle.
    EXPECT_NEAR(std::acos((p | q) / (p | p)), 0.7f, 1e-5f);
    // The arc cosine loses the sense of the turn; the cross product p & q pointing along the axis
    // shows that it is right-handed.
    EXPECT_GT((p & q) | axis, 0.0f);
}

TEST(Matrix33Test, InverseRefusesSmallAndNegativeDeterminants)
{
    struct Case {
        const char *name;
        Matrix33 m;
        unsigned char exists;
    } cases[] = {
        {"identity", Matrix33(1.0f), 1},
        {"sample", kSample, 1},
        {"reflection", Matrix33(Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, -1)), 0},
        {"zero", Matrix33(), 0},
        {"tiny determinant", Matrix33(Vector(0.01f, 0, 0), Vector(0, 0.01f, 0), Vector(0, 0, 0.001f)), 0},
        {"negative scale", Matrix33(-2.0f), 0},
        // 1e-6 has no exact float: the nearest one lies just below it and is refused.
        {"determinant 1e-6f", Matrix33(Vector(1e-6f, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1)), 0},
        {"determinant 2e-6", Matrix33(Vector(2e-6f, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1)), 1},
    };
    for (const Case &c : cases) {
        // 99 is neither possible answer, so the check also proves that Inv wrote the flag.
        unsigned char bExist = 99;
        Matrix33 inv = c.m.Inv(&bExist);
        EXPECT_EQ(bExist, c.exists) << c.name;
        if (c.exists) {
            ExpectNear(c.m * inv, g_mMatrix33I, 1e-6f, c.name);
            ExpectNear(inv * c.m, g_mMatrix33I, 1e-6f, c.name);
        } else {
            // A refused inverse comes back as the identity, which looks like a valid result, so
            // only the flag tells a caller of the refusal.
            ExpectNear(inv, g_mMatrix33I, 0, c.name);
        }
    }
    ExpectNear(kSample.Inv(nullptr) * kSample, g_mMatrix33I, 1e-6f, "null flag pointer");
}

TEST(Matrix33Test, UnRotSolvesTheLinearSystem)
{
    Vector v(1, -2, 3);
    // UnRot returns the x for which matrix * x = v. The sample is not a rotation, so multiplying
    // by its transpose would not pass.
    ExpectNear(kSample * kSample.UnRot(v), v, 1e-5f, "sample");
    Matrix33 reflection(Vector(0, 1, 0), Vector(1, 0, 0), Vector(0, 0, 1)); // determinant -1 still solves
    // The matrix swaps x and y, so solving for (1, -2, 3) gives (-2, 1, 3).
    ExpectNear(reflection.UnRot(v), Vector(-2, 1, 3), 1e-6f, "reflection");
    // With determinant 0 there is no unique solution, and the result is the zero vector.
    ExpectNear(Matrix33().UnRot(v), Vector(0, 0, 0), 0, "zero matrix");
}

TEST(Matrix33Test, PrintWritesThreeRows)
{
    Matrix33 m(Vector(1, 2, 3), Vector(-4, 5.5f, 6), Vector(7, 8, 9.125f));
    testing::internal::CaptureStdout();
    m.Print("inertia");
    m.Print(nullptr);
    // The label follows the second row, and a null label still leaves the space before it. 9.125
    // is exact in binary, so two decimals is a tie that rounds to the even digit, 9.12.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "1.00 2.00 3.00\n-4.00 5.50 6.00 inertia\n7.00 8.00 9.12\n"
                                                      "1.00 2.00 3.00\n-4.00 5.50 6.00 \n7.00 8.00 9.12\n");
}

} // namespace
