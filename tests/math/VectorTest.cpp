/*
 * Checks the Vector type: parsing from text, normalising, products, comparisons, arithmetic and
 * printing. Most tests walk a local table whose rows pair an input with its expected result, and
 * pass computed vectors to ExpectVector, whose text names the failing check. The tests share no
 * state, so they can run in any order.
 */
#include "math/Vector.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Compares by EXPECT_FLOAT_EQ, which allows a few units in the last place, so ordinary rounding
// passes. The checks are non-fatal: a wrong x still lets y and z be reported.
void ExpectVector(const Vector &v, float x, float y, float z, const std::string &what)
{
    EXPECT_FLOAT_EQ(v.x, x) << what;
    EXPECT_FLOAT_EQ(v.y, y) << what;
    EXPECT_FLOAT_EQ(v.z, z) << what;
}

TEST(VectorTest, AssignFromStringParsesTheTextFormAndZeroesOnFailure)
{
    // An empty field between commas reads as 0, so "1,,3" gives (1, 0, 3), while "1,2" is too
    // short and gives (0, 0, 0). Spaces, exponents and trailing letters make the whole text fail,
    // even when the earlier numbers were good.
    struct Case {
        const char *text;
        bool ok;
        float x, y, z;
    } cases[] = {
        {"1,2,3", true, 1, 2, 3},
        {"0.25,-1,3.5", true, 0.25f, -1, 3.5f},
        {"-1.5,+2,.5", true, -1.5f, 2, 0.5f},
        {",,,", true, 0, 0, 0},
        {"1,,3", true, 1, 0, 3},
        {"1,2,3,4", true, 1, 2, 3},    // text after the third number is ignored
        {"1,2", false, 0, 0, 0},
        {"1", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"1;2;3", false, 0, 0, 0},
        {"1, 2, 3", false, 0, 0, 0},
        {"1e3,0,0", false, 0, 0, 0},
        {"1E3,0,0", false, 0, 0, 0},
        {"1,2,3x", false, 0, 0, 0},
        {"inf,0,0", false, 0, 0, 0},
    };
    for (const Case &c : cases) {
        Vector v(7, 8, 9); // a failure must not leave the old value
        // Success is any non-zero return, so the test does not depend on the exact value.
        EXPECT_EQ(v.AssignFromString(c.text) != 0, c.ok) << c.text;
        ExpectVector(v, c.x, c.y, c.z, c.text);
    }
}

TEST(VectorTest, NormalizeScalesInPlaceAndFlagsAZeroVector)
{
    // The flag is 1 only for the zero vector, which stays zero as it has no direction. (3, 0, 4)
    // has length 5 and becomes (0.6, 0, 0.8).
    struct Case {
        Vector in;
        unsigned char flag;
        float x, y, z;
    } cases[] = {
        {Vector(0, 0, 0), 1, 0, 0, 0},
        {Vector(3, 0, 4), 0, 0.6f, 0, 0.8f},
        {Vector(0, -2, 0), 0, 0, -1, 0},
        {Vector(2, -2, 2), 0, 0.57735027f, -0.57735027f, 0.57735027f},
    };
    for (Case &c : cases) {
        // 99 is neither expected value, so a call that leaves the flag unwritten fails in both
        // cases.
        unsigned char bFlag = 99;
        Vector v = c.in;
        Vector &r = v.Normalize(&bFlag);
        EXPECT_EQ(&r, &v);
        EXPECT_EQ(bFlag, c.flag);
        ExpectVector(v, c.x, c.y, c.z, "normalize");
        Vector w = c.in;
        w.Normalize(nullptr); // a null flag pointer is allowed
        ExpectVector(w, c.x, c.y, c.z, "normalize without flag");
    }
}

TEST(VectorTest, DotAndCrossProducts)
{
    // The operator & is the cross product and | the dot product. For (1, 2, 3) and (4, 5, 6) the
    // cross is (2*6-3*5, 3*4-1*6, 1*5-2*4) = (-3, 6, -3) and the dot 4+10+18 = 32. Swapping the
    // operands flips the sign of the cross, as the first and fourth rows show.
    struct Case {
        Vector a, b, cross;
        float dot;
    } cases[] = {
        {Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1), 0},
        {Vector(0, 1, 0), Vector(0, 0, 1), Vector(1, 0, 0), 0},
        {Vector(0, 0, 1), Vector(1, 0, 0), Vector(0, 1, 0), 0},
        {Vector(0, 1, 0), Vector(1, 0, 0), Vector(0, 0, -1), 0},
        {Vector(1, 2, 3), Vector(4, 5, 6), Vector(-3, 6, -3), 32},
        {Vector(2, 2, 2), Vector(1, 1, 1), Vector(0, 0, 0), 6},
    };
    for (const Case &c : cases) {
        Vector cross = c.a & c.b;
        ExpectVector(cross, c.cross.x, c.cross.y, c.cross.z, "cross");
        EXPECT_FLOAT_EQ(c.a | c.b, c.dot);
    }
    EXPECT_FLOAT_EQ(Vector(3, 0, 4).Magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector(3, 0, 4).SquareMagnitude(), 25.0f);
}

TEST(VectorTest, DominantComponentGivesTiesToTheLaterComponent)
{
    // Magnitudes are compared without their sign: in (2, -2, 1) x and y tie at 2, so the later
    // index 1 wins.
    struct Case {
        Vector v;
        int index;
    } cases[] = {
        {Vector(2, -2, 1), 1}, {Vector(1, 1, 1), 2}, {Vector(-5, 1, 1), 0}, {Vector(0, 0, 0), 2},
        {Vector(1, 0, -1), 2}, {Vector(0, -3, 1), 1}, {Vector(0, 1, -3), 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.v.DominantComponent(), c.index) << c.v.x << "," << c.v.y << "," << c.v.z;
}

TEST(VectorTest, ApproxEqualIsStrictAtOneThousandth)
{
    // The limit holds for each component, not for the distance: 0.0009 off in both y and z is
    // about 0.00127 in length, yet counts as equal.
    struct Case {
        Vector a, b;
        int equal;
    } cases[] = {
        {Vector(0, 0, 0), Vector(0.001f, 0, 0), 0},
        {Vector(0, 0, 0), Vector(0.0009f, 0, 0), 1},
        {Vector(0, 0, 0), Vector(0, -0.0009f, 0.0009f), 1},
        {Vector(0, 0, 0), Vector(0, 0, -0.001f), 0},
        {Vector(5, 5, 5), Vector(5, 5, 5), 1},
    };
    for (const Case &c : cases) {
        // Both orders are tried so that a difference taken without its absolute value would show.
        EXPECT_EQ(c.a.ApproxEqual(c.b), c.equal);
        EXPECT_EQ(c.b.ApproxEqual(c.a), c.equal);
    }
}

TEST(VectorTest, ArithmeticLeavesOperandsUnchanged)
{
    const Vector a(1, 2, 3);
    const Vector b(4, -5, 6);
    ExpectVector(a + b, 5, -3, 9, "a+b");
    ExpectVector(a + 1.0f, 2, 3, 4, "a+1");
    ExpectVector(-a, -1, -2, -3, "-a");
    ExpectVector(a - b, -3, 7, -3, "a-b");
    ExpectVector(a * 2.0f, 2, 4, 6, "a*2");
    ExpectVector(2.0f * a, 2, 4, 6, "2*a");
    ExpectVector(b / 2.0f, 2, -2.5f, 3, "b/2");
    // Division by a vector goes component by component: 4/1, -5/2, 6/3.
    ExpectVector(b / a, 4, -2.5f, 2, "b/a");
    ExpectVector(a, 1, 2, 3, "a unchanged");
    Vector c;
    ExpectVector(c, 0, 0, 0, "default");
    c = 4.5f;
    ExpectVector(c, 4.5f, 4.5f, 4.5f, "= float");
    c = a;
    EXPECT_EQ(c == a, 1);
    EXPECT_EQ(c == b, 0);
    // Unlike ApproxEqual, == has no tolerance of a thousandth: a difference of 0.0001 in z is
    // enough.
    EXPECT_EQ(Vector(1, 2, 3.0001f) == a, 0);
}

TEST(VectorTest, PrintUsesSignedThreeDecimalFormat)
{
    // The sign is printed even for zero, and -0.0004 rounds to -0.000 with its minus kept. A null
    // suffix adds nothing.
    struct Case {
        Vector v;
        const char *suffix;
        const char *out;
    } cases[] = {
        {Vector(1, -2, 0.5f), "\n", "(+1.000,-2.000,+0.500)\n"},
        {Vector(0, 12.25f, -0.0004f), nullptr, "(+0.000,+12.250,-0.000)"},
    };
    for (const Case &c : cases) {
        testing::internal::CaptureStdout();
        c.v.Print(c.suffix);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
    }
}

} // namespace
