#pragma once
// Three-component single-precision vector: positions, velocities, forces, moments, axes and points.

class Vector {
public:
    float x;
    float y;
    float z;

    constexpr Vector() : x(0.0f), y(0.0f), z(0.0f) {}
    constexpr Vector(const Vector &v) : x(v.x), y(v.y), z(v.z) {}
    constexpr Vector(float xVal, float yVal, float zVal) : x(xVal), y(yVal), z(zVal) {}

    Vector &operator=(const Vector &v)
    {
        x = v.x;
        y = v.y;
        z = v.z;
        return *this;
    }
    // Sets all three components to n.
    Vector &operator=(const float n)
    {
        x = n;
        y = n;
        z = n;
        return *this;
    }

    // Parses three decimal numbers separated by commas, without blanks ("0.25,-1,3.5"). On failure
    // the vector becomes (0, 0, 0) and the result is false.
    unsigned char AssignFromString(const char *str);

    Vector operator+(const Vector &v) const { return Vector(x + v.x, y + v.y, z + v.z); }
    Vector operator+(float n) const { return Vector(x + n, y + n, z + n); }
    Vector operator-() const { return Vector(-x, -y, -z); }
    Vector operator-(const Vector &v) const { return Vector(x - v.x, y - v.y, z - v.z); }
    Vector operator*(float n) const { return Vector(x * n, y * n, z * n); }
    Vector operator/(float n) const { return Vector(x / n, y / n, z / n); }
    Vector operator/(const Vector &v) const { return Vector(x / v.x, y / v.y, z / v.z); }
    // Dot product.
    float operator|(const Vector &v) const { return x * v.x + y * v.y + z * v.z; }
    // Cross product this x v.
    Vector operator&(const Vector &v) const
    {
        return Vector(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }

    float Magnitude() const;
    float SquareMagnitude() const { return x * x + y * y + z * z; }
    // Scales the vector to length 1 in place. A zero vector is left unchanged; *pbDivideByZero
    // (when given) tells which case it was.
    Vector &Normalize(unsigned char *pbDivideByZero);
    // 1 when every component differs from v's by strictly less than 0.001.
    int ApproxEqual(const Vector &v) const;
    int operator==(const Vector &v) const { return x == v.x && y == v.y && z == v.z; }
    // Writes "(%+5.3f,%+5.3f,%+5.3f)" and strText (none when null) to standard output.
    void Print(const char *strText) const;
    // Index of the component with the largest absolute value; ties go to the later component.
    int DominantComponent() const;
};

inline Vector operator*(const float n, const Vector &v) { return Vector(v.x * n, v.y * n, v.z * n); }
