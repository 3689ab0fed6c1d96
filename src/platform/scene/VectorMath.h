/*
 * Small float value types for vectors, rotations and 4x4 transforms. Default vectors are zero,
 * while default quaternions and matrices are the identity, so an unset transform leaves points
 * where they are. Rotations are built from degrees as quaternions, and TRS combines one with a
 * position and a scale into a matrix for points and directions. Equality compares components
 * exactly, with no tolerance.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_)
        : x(x_)
        , y(y_)
    { }

    static constexpr Vector2 Zero() { return { 0, 0 }; }
    static constexpr Vector2 One() { return { 1, 1 }; }

    float Magnitude() const { return std::sqrt(x * x + y * y); }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return { a.x + b.x, a.y + b.y }; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return { a.x - b.x, a.y - b.y }; }
    friend constexpr Vector2 operator-(Vector2 a) { return { -a.x, -a.y }; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return { a.x * s, a.y * s }; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return { a.x * s, a.y * s }; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return { a.x / s, a.y / s }; }
    friend constexpr bool operator==(Vector2, Vector2) = default;
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    // With z left out, { x, y } gives a point in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0)
        : x(x_)
        , y(y_)
        , z(z_)
    { }
    // Not explicit, so a Vector2 can be passed where a Vector3 is expected; XY() goes back and
    // drops z.
    constexpr Vector3(Vector2 v)
        : x(v.x)
        , y(v.y)
        , z(0)
    { }

    static constexpr Vector3 Zero() { return { 0, 0, 0 }; }
    static constexpr Vector3 One() { return { 1, 1, 1 }; }

    constexpr Vector2 XY() const { return { x, y }; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Component-wise product.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return { a.x * b.x, a.y * b.y, a.z * b.z }; }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Operand order matters: x cross y is (0, 0, 1), and y cross x is (0, 0, -1).
    static constexpr Vector3 Cross(Vector3 a, Vector3 b)
    {
        return { a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x };
    }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return { a.x + b.x, a.y + b.y, a.z + b.z }; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return { a.x - b.x, a.y - b.y, a.z - b.z }; }
    friend constexpr Vector3 operator-(Vector3 a) { return { -a.x, -a.y, -a.z }; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return { a.x * s, a.y * s, a.z * s }; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return { a.x * s, a.y * s, a.z * s }; }
    // Does not test s, so code that may hold a zero length tests it first, as AngleAxis does.
    friend constexpr Vector3 operator/(Vector3 a, float s) { return { a.x / s, a.y / s, a.z / s }; }
    friend constexpr bool operator==(Vector3, Vector3) = default;
};

// Unit quaternion for rotations. Euler angles are in degrees and applied z, then x, then y.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    // The 1 makes a default quaternion the identity; with 0 here it would have no length and
    // describe no rotation.
    float w = 1;

    static constexpr Quaternion Identity() { return { 0, 0, 0, 1 }; }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees)
    {
        return Euler({ xDegrees, yDegrees, zDegrees });
    }

    // Angles in [0, 360).
    Vector3 EulerAngles() const;
    Quaternion Inverse() const;
    Quaternion Normalized() const;

    friend Quaternion operator*(Quaternion a, Quaternion b);
    friend Vector3 operator*(Quaternion q, Vector3 v);
    // q and -q turn a vector the same way but compare unequal here.
    friend constexpr bool operator==(Quaternion, Quaternion) = default;
};

// Column-major 4x4 matrix: m[column * 4 + row]. Points are column vectors (M * p).
struct Matrix4x4 {
    // Elements 12 to 14 hold the translation, and 3, 7, 11 and 15 form the bottom row.
    float m[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };

    static constexpr Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

    // Both indices must be 0 to 3, as nothing checks them. (1, 3) reads m[13], the y translation.
    float operator()(int row, int column) const { return m[column * 4 + row]; }
    float& operator()(int row, int column) { return m[column * 4 + row]; }

    // Adds the translation and takes the bottom row as 0 0 0 1, so there is no divide by w.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Leaves the translation out, which suits directions and offsets: moving an object does not
    // change them.
    Vector3 MultiplyVector(Vector3 v) const;
    // Inverse of an affine matrix (the bottom row is 0 0 0 1); a singular matrix gives the identity.
    Matrix4x4 InverseAffine() const;
    Vector3 GetPosition() const { return { m[12], m[13], m[14] }; }

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
};

} // namespace engine
