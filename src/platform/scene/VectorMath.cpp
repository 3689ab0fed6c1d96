/*
 * Builds rotations and affine transforms and applies them to points. Degrees become quaternions
 * through AngleAxis, and TRS writes a quaternion into the upper 3x3 of a matrix. In quaternion and
 * matrix products the right operand acts first, so a parent goes on the left of its child. A zero
 * axis, a zero quaternion or a zero determinant yields the identity instead of a division by zero.
 */
#include "platform/scene/VectorMath.h"

#include <algorithm>
#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Brings a finite angle into [0, 360). fmod keeps the sign of its input, so -450 becomes -90 and
// then 270.
float NormalizeAngle(float degrees)
{
    float a = std::fmod(degrees, 360.0f);
    if (a < 0)
        a += 360.0f;
    // Snap values that round to a full turn so that -0.00001 reads as 0, not 359.99999.
    if (a >= 360.0f - 1e-4f)
        a = 0;
    return a;
}
} // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis)
{
    float length = axis.Magnitude();
    if (length == 0)
        return Identity();
    Vector3 n = axis / length;
    // Half the angle on a unit axis gives a unit quaternion: 90 degrees about y is (0, 0.7071, 0,
    // 0.7071).
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return { n.x * s, n.y * s, n.z * s, std::cos(half) };
}

Quaternion Quaternion::Euler(Vector3 degrees)
{
    Quaternion qx = AngleAxis(degrees.x, { 1, 0, 0 });
    Quaternion qy = AngleAxis(degrees.y, { 0, 1, 0 });
    Quaternion qz = AngleAxis(degrees.z, { 0, 0, 1 });
    // The rightmost factor turns first. EulerAngles() is derived from this order, so the two must
    // change together.
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const
{
    // Inverse of Euler(): rotation matrix R = Ry * Rx * Rz.
    Quaternion q = Normalized();
    float r12 = 2 * (q.y * q.z - q.w * q.x); // row 1, column 2 = -sin(x)
    // Rounding can push the term slightly past 1, where asin would return NaN.
    float sinX = std::clamp(-r12, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    // The atan2 arguments below all carry a factor cos(x), which cancels as long as it is not
    // close to zero. The limit is met about 0.8 degrees away from x = 90 or 270.
    if (std::abs(sinX) < 0.9999f) {
        float r02 = 2 * (q.x * q.z + q.w * q.y);
        float r22 = 1 - 2 * (q.x * q.x + q.y * q.y);
        float r10 = 2 * (q.x * q.y + q.w * q.z);
        float r11 = 1 - 2 * (q.x * q.x + q.z * q.z);
        y = std::atan2(r02, r22);
        z = std::atan2(r10, r11);
    } else {
        // Gimbal lock: fold all of the remaining turn into y.
        float r01 = 2 * (q.x * q.y - q.w * q.z);
        float r00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        // At x = 90 the matrix holds only y - z, and at 270 only y + z; sinX corrects the sign for
        // both. Euler(90, 30, 10) thus reads back as (90, 20, 0), the same rotation.
        y = std::atan2(r01 * sinX, r00);
        z = 0;
    }
    return { NormalizeAngle(x * kRadToDeg), NormalizeAngle(y * kRadToDeg), NormalizeAngle(z * kRadToDeg) };
}

Quaternion Quaternion::Inverse() const
{
    float n = x * x + y * y + z * z + w * w;
    if (n == 0)
        return Identity();
    // Conjugate over squared length, which also inverts quaternions that are not of unit length.
    return { -x / n, -y / n, -z / n, w / n };
}

Quaternion Quaternion::Normalized() const
{
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n == 0)
        return Identity();
    return { x / n, y / n, z / n, w / n };
}

Quaternion operator*(Quaternion a, Quaternion b)
{
    return {
        a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
        a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
        a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
        a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
    };
}

Vector3 operator*(Quaternion q, Vector3 v)
{
    // Expects a unit quaternion. For 90 degrees about y and v = (0, 0, 1), t is (1.414, 0, 0), so
    // the sum is (0, 0, 1) + (1, 0, 0) + (0, 0, -1) = (1, 0, 0).
    Vector3 u { q.x, q.y, q.z };
    Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale)
{
    Quaternion q = rotation.Normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    // Each column is a rotated axis times its own scale, so scale acts before rotation. The bottom
    // row keeps the 0 0 0 1 of the default matrix.
    r(0, 0) = (1 - 2 * (yy + zz)) * scale.x;
    r(1, 0) = (2 * (xy + wz)) * scale.x;
    r(2, 0) = (2 * (xz - wy)) * scale.x;
    r(0, 1) = (2 * (xy - wz)) * scale.y;
    r(1, 1) = (1 - 2 * (xx + zz)) * scale.y;
    r(2, 1) = (2 * (yz + wx)) * scale.y;
    r(0, 2) = (2 * (xz + wy)) * scale.z;
    r(1, 2) = (2 * (yz - wx)) * scale.z;
    r(2, 2) = (1 - 2 * (xx + yy)) * scale.z;
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    const Matrix4x4& a = *this;
    return {
        a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
        a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
        a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3),
    };
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    const Matrix4x4& a = *this;
    return {
        a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z,
        a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
        a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z,
    };
}

Matrix4x4 Matrix4x4::InverseAffine() const
{
    const Matrix4x4& a = *this;
    // First-row cofactors: they give the determinant and, divided by it, the first column of the
    // inverse.
    float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
    float c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
    float c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
    float det = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
    if (det == 0)
        return Identity();
    float inv = 1.0f / det;
    Matrix4x4 r;
    r(0, 0) = c00 * inv;
    r(0, 1) = (a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2)) * inv;
    r(0, 2) = (a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1)) * inv;
    r(1, 0) = c01 * inv;
    r(1, 1) = (a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0)) * inv;
    r(1, 2) = (a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2)) * inv;
    r(2, 0) = c02 * inv;
    r(2, 1) = (a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)) * inv;
    r(2, 2) = (a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)) * inv;
    Vector3 t { a(0, 3), a(1, 3), a(2, 3) };
    // The inverse translation is the negated old one taken through the inverted 3x3, which must be
    // complete here. Scale 2 with translation 10 inverts to scale 0.5 with translation -5.
    Vector3 it = r.MultiplyVector(t);
    r(0, 3) = -it.x;
    r(1, 3) = -it.y;
    r(2, 3) = -it.z;
    return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
{
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a(row, k) * b(k, column);
            r(row, column) = sum;
        }
    return r;
}

} // namespace engine
