/*
 * Builds rotations from angles or directions, turns them into 4x4 transforms, and applies,
 * combines and inverts those. Angles or a direction become a quaternion, TRS has the quaternion
 * rotate the three axes, and the resulting matrix carries points and directions. Matrices are
 * indexed column first, with the translation in column 3. In products of quaternions or matrices
 * the right-hand factor acts first.
 */
#include "engine/core/Math.h"

namespace engine {

Quaternion Quaternion::Euler(Vector3 e) {
    // A quaternion stores the sine and cosine of half the angle: 90 degrees becomes 45, so both
    // are about 0.7071.
    const float hx = e.x * Mathf::Deg2Rad * 0.5f, hy = e.y * Mathf::Deg2Rad * 0.5f, hz = e.z * Mathf::Deg2Rad * 0.5f;
    const float cx = std::cos(hx), sx = std::sin(hx), cy = std::cos(hy), sy = std::sin(hy), cz = std::cos(hz),
                sz = std::sin(hz);
    // q = qy * qx * qz
    Quaternion qx{sx, 0, 0, cx}, qy{0, sy, 0, cy}, qz{0, 0, sz, cz};
    return qy * qx * qz;
}

// Expands q * v * inverse(q) into the rows of a rotation matrix, which holds for a unit quaternion
// only. For 90 degrees about z, z = w = 0.7071 makes zz and wz 1, so (1, 0, 0) goes to (0, 1, 0).
Vector3 Quaternion::operator*(Vector3 v) const {
    const float x2 = x * 2, y2 = y * 2, z2 = z * 2;
    const float xx = x * x2, yy = y * y2, zz = z * z2, xy = x * y2, xz = x * z2, yz = y * z2;
    const float wx = w * x2, wy = w * y2, wz = w * z2;
    return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    if (forward.sqrMagnitude() < 1e-12f) return identity();
    const Vector3 f = forward.normalized();
    // The operand order sets the handedness: up +y and forward +z give +x, so the default pose
    // comes out as the identity.
    Vector3 r = Vector3::Cross(upwards, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Up along the forward: any up across it will do, the world's z or x.
        r = Vector3::Cross(std::fabs(f.z) < 0.9f ? Vector3{0, 0, 1} : Vector3{1, 0, 0}, f);
        // A forward between about 1e-6 and 1e-5 long passes the first test, but normalized() makes
        // it zero; both cross products then vanish and end here.
        if (r.sqrMagnitude() < 1e-12f) return identity();
    }
    r = r.normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f of the rotation matrix (m_rowcol).
    const float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    // Each branch takes the root for a component that is large enough to divide by, then gets the
    // others from sums or differences of opposite entries. Forward -z gives the diagonal -1, 1,
    // -1, so the trace is -1, the y branch runs with s = 4, and q is (0, 1, 0, 0), a half turn
    // about y.
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1 + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1 + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1 + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): y * x * z order.
    const float sinx = 2 * (w * x - y * z);
    float ex, ey, ez;
    // Near x = 90 or -90 degrees y and z turn about the same axis, so z is set to 0 and y takes
    // the whole turn: Euler(90, 30, 10) reads back as (90, 20, 0). The test also keeps a sine
    // rounded past 1 away from asin, which would give NaN.
    if (std::fabs(sinx) >= 0.9999f) {
        ex = std::copysign(90.0f, sinx);
        ey = std::atan2(2 * (w * y - x * z), 1 - 2 * (y * y + z * z)) * Mathf::Rad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinx) * Mathf::Rad2Deg;
        ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)) * Mathf::Rad2Deg;
        ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)) * Mathf::Rad2Deg;
    }
    // Brings an angle into 0 up to 360: -90 becomes 270. The last step turns a tiny negative
    // error, which would read as almost 360, into 0.
    auto wrap = [](float a) {
        a = std::fmod(a, 360.0f);
        if (a < 0) a += 360.0f;
        if (a >= 359.9999f) a = 0;
        return a;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

// Each of the first three columns is a rotated axis times its scale, so a point is scaled, then
// rotated, then moved. With no rotation, scale (2, 1, 1) and translation (5, 0, 0), the point (1,
// 0, 0) goes to (7, 0, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 out;
    const Vector3 cx = r * Vector3{1, 0, 0}, cy = r * Vector3{0, 1, 0}, cz = r * Vector3{0, 0, 1};
    out.m[0][0] = cx.x * s.x; out.m[0][1] = cx.y * s.x; out.m[0][2] = cx.z * s.x; out.m[0][3] = 0;
    out.m[1][0] = cy.x * s.y; out.m[1][1] = cy.y * s.y; out.m[1][2] = cy.z * s.y; out.m[1][3] = 0;
    out.m[2][0] = cz.x * s.z; out.m[2][1] = cz.y * s.z; out.m[2][2] = cz.z * s.z; out.m[2][3] = 0;
    out.m[3][0] = t.x; out.m[3][1] = t.y; out.m[3][2] = t.z; out.m[3][3] = 1;
    return out;
}

// The result applies o first and this matrix second, so a parent goes on the left of its child.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[k][row] * o.m[c][k];
            r.m[c][row] = v;
        }
    return r;
}

// Treats the point as having w = 1 and ignores the bottom row, so there is no perspective divide.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves out the translation, as a direction has no position; scale still changes its length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

// Reads only the 3x3 part and the translation, and takes the bottom row to be 0, 0, 0, 1.
Matrix4x4 Matrix4x4::InverseAffine() const {
    // Inverse of the 3x3 part by cofactors, then the translation.
    const float a = m[0][0], b = m[1][0], c = m[2][0];
    const float d = m[0][1], e = m[1][1], f = m[2][1];
    const float g = m[0][2], h = m[1][2], i = m[2][2];
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    Matrix4x4 r;
    // r is still the identity here, so a flattened transform gives the identity, unlike inverse(),
    // which gives zeros.
    if (det == 0) return r;
    const float inv = 1.0f / det;
    r.m[0][0] = A * inv; r.m[1][0] = -(b * i - c * h) * inv; r.m[2][0] = (b * f - c * e) * inv;
    r.m[0][1] = B * inv; r.m[1][1] = (a * i - c * g) * inv; r.m[2][1] = -(a * f - c * d) * inv;
    r.m[0][2] = C * inv; r.m[1][2] = -(a * h - b * g) * inv; r.m[2][2] = (a * e - b * d) * inv;
    const Vector3 t{m[3][0], m[3][1], m[3][2]};
    // Undoing p * M + t means subtracting t first, so the new translation is minus t put through
    // the inverted 3x3 part, which must be filled by now. Scale 2 with translation 6 inverts to
    // scale 0.5 with translation -3.
    const Vector3 it = r.MultiplyVector(t);
    r.m[3][0] = -it.x; r.m[3][1] = -it.y; r.m[3][2] = -it.z;
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r.m[c][row] = m[row][c];
    return r;
}

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactor expansion by 2x2 minors of the upper and lower row pairs; a[i][j] is row i, column j.
    float a[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) a[i][j] = m[j][i];
    // The s minors come from rows 0 and 1, the c minors from rows 2 and 3. Each s pairs with the c
    // whose columns it does not use, and their numbers add up to 5: s0 has columns 0 and 1, c5 has
    // 2 and 3.
    const float s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1], s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    const float s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3], s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    const float s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3], s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    const float c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3], c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    const float c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2], c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    const float c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2], c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    Matrix4x4 r;
    // An overflowed or NaN determinant counts as singular too. r starts as the identity, so it has
    // to be cleared.
    if (det == 0 || !std::isfinite(det)) {
        for (auto& col : r.m)
            for (float& v : col) v = 0;
        return r;
    }
    const float k = 1.0f / det;
    float b[4][4];
    // Each entry is a signed cofactor with its indices swapped. Columns 0 and 1 of b use the c
    // minors and columns 2 and 3 the s minors, so the row left out never enters.
    b[0][0] = (a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3) * k;
    b[0][1] = (-a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3) * k;
    b[0][2] = (a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3) * k;
    b[0][3] = (-a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3) * k;
    b[1][0] = (-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1) * k;
    b[1][1] = (a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1) * k;
    b[1][2] = (-a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1) * k;
    b[1][3] = (a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1) * k;
    b[2][0] = (a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0) * k;
    b[2][1] = (-a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0) * k;
    b[2][2] = (a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0) * k;
    b[2][3] = (-a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0) * k;
    b[3][0] = (-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0) * k;
    b[3][1] = (a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0) * k;
    b[3][2] = (-a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0) * k;
    b[3][3] = (a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0) * k;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[j][i] = b[i][j];
    return r;
}

}  // namespace engine
