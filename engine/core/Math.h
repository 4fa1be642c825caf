/*
 * Gives game code its scalar helpers and small value types for vectors, colours, rectangles,
 * rotations and transforms. The usual path runs from angles or a direction to a Quaternion,
 * through Matrix4x4::TRS to a matrix, and from there to transformed points. The types hold plain
 * public fields and check nothing on construction, so a unit quaternion is for the caller to keep.
 * Their operator== compares exactly, with no tolerance; for scalars Mathf has a tolerant test.
 */
#pragma once
// Single-precision vector maths as game code expects it (all float, no contraction).
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float, not the gap between floats near 1, so by itself it is no
    // rounding tolerance for ordinary values.
    static constexpr float Epsilon = 1.401298e-45f;
    // NaN fails both comparisons and comes back unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    // A t outside 0 to 1 goes past the ends: (0, 10, 1.5) gives 15.
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends give 0 instead of a division by zero. The ends may run downward: (10, 0, 7.5)
    // gives 0.25.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    // Lands exactly on the target once it is within reach, so repeated calls don't swing around
    // it: from 0 to 10 by 3 gives 3, 6, 9, 10. A negative maxDelta moves away from the target.
    static float MoveTowards(float cur, float target, float maxDelta) {
        if (std::fabs(target - cur) <= maxDelta) return target;
        return cur + (target > cur ? maxDelta : -maxDelta);
    }
    static bool Approximately(float a, float b) {
        // The tolerance is a millionth of the larger size, so about 0.001 at 1000. The Epsilon
        // term keeps it above zero; without it two zeros would fail the strict comparison.
        return std::fabs(b - a) < std::max(1e-06f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // Rounds half to even, as game code's Mathf.Round does.
    static float Round(float v) { return std::nearbyint(v); }
    // Truncates toward zero, saturating at the int range; NaN is 0. A number read from a
    // file may be anything, and a plain cast of one outside the range is undefined.
    static int SaturatingInt(double v) {
        // NaN is the one value that differs from itself; it must go first, since the range tests
        // below are false for it.
        if (!(v == v)) return 0;
        if (v >= 2147483647.0) return INT32_MAX;
        if (v <= -2147483648.0) return INT32_MIN;
        return static_cast<int>(v);
    }
    // Ties go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    static int RoundToInt(float v) { return SaturatingInt(std::nearbyint(v)); }
    // The floor must come before the cast, which truncates: -0.5 gives -1, not 0.
    static int FloorToInt(float v) { return SaturatingInt(std::floor(v)); }
    static int CeilToInt(float v) { return SaturatingInt(std::ceil(v)); }
    // Flooring makes negative values wrap upward: (-1, 3) gives 2. Clamp catches rounding past the
    // ends, though a tiny negative t can still round to length itself. A length of 0 gives NaN.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    // Runs up to length and back down over a period of twice the length: with length 3, t = 4
    // gives 2 and t = 7 gives 1.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Zero counts as positive, so the result is never 0.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
};

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Skips the square root; enough for comparing lengths, provided the limit is squared too.
    float sqrMagnitude() const { return x * x + y * y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // A vector of length 1e-05 or less gives zero instead of dividing by almost nothing, so
    // callers can't count on a unit result.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-05f ? *this / m : Vector2{};
    }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Converting up is implicit and sets z to 0; the way back is explicit because it drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    explicit operator Vector2() const { return {x, y}; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Uses the same cutoff as Vector2; LookRotation has to allow for the zero result.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-05f ? *this / m : Vector3{};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Swapping the operands flips the sign: x cross y is +z, y cross x is -z. Parallel or zero
    // inputs give zero, which LookRotation tests for.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    bool operator==(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

// Opaque black by default. Channels aren't limited to 0 to 1 here; the conversion to Color32
// clamps them.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Tints channel by channel, alpha included: white changes nothing, and two alphas of 0.5 give
    // 0.25.
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Clamps before scaling because a larger number would wrap in a byte: 1.2 gives 255. Rounds to
    // the nearest step, halves upward, so 0.5 becomes 127.5 and then 128.
    Color32(Color c)
        : r(static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.r) * 255.0f))),
          g(static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.g) * 255.0f))),
          b(static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.b) * 255.0f))),
          a(static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.a) * 255.0f))) {}
    // A byte survives the trip to Color and back, but a float channel need not: 0.5 returns as 128
    // / 255, about 0.502.
    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Color32& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // The low edges are inside and the high edges outside, so a point on the border of two
    // adjoining rectangles belongs to one of them. A zero or negative width or height contains
    // nothing.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

struct Quaternion {
    // w defaults to 1, so a default quaternion is the identity and not an all-zero one, which is
    // no rotation.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // Rotation by z, then x, then y (degrees), as game engines define Euler angles.
    static Quaternion Euler(Vector3 e);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    Vector3 eulerAngles() const;
    // The rotation that turns +z to `forward` and +y as near to `upwards` as it can;
    // identity for a zero forward. An up along the forward picks another up.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = {0, 1, 0});
    // The product turns by q first and then by this one; swapping the factors generally gives
    // another rotation.
    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 operator*(Vector3 v) const;
    // Only flips the vector part without dividing by the squared length, so it is the true inverse
    // for unit quaternions only.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // Compares components, not rotations: q and -q turn vectors alike but are unequal.
    bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

// Column-major 4x4 matrix: m[col][row]; enough for parent-child transforms.
struct Matrix4x4 {
    // Each inner brace is a column, not a row, so the translation sits in m[3][0] to m[3][2].
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // Cheaper than inverse(), but right only when the bottom row is 0, 0, 0, 1, as TRS makes it.
    Matrix4x4 InverseAffine() const;
    // The full inverse; all zeros for a singular matrix.
    Matrix4x4 inverse() const;
    // For a pure rotation this is also the inverse. A translation ends up in the bottom row, which
    // MultiplyPoint doesn't read.
    Matrix4x4 transpose() const;
};

}  // namespace engine
