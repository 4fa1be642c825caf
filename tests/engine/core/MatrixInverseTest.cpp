/*
 * Checks 4x4 matrix inversion and transposition by multiplying back and comparing elements. The
 * first test multiplies each sample matrix by its inverse in both orders and hands the products to
 * a shared identity check; the second covers a matrix with no inverse, then uses the inverse
 * transpose on a surface normal.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

namespace {

void ExpectIdentity(const Matrix4x4& m, const char* what) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(m.m[c][r], c == r ? 1.0f : 0.0f, 1e-5f) << what << " [" << c << "][" << r << "]";
}

TEST(MatrixInverseTest, InverseUndoesTheMatrixFromBothSides) {
    Matrix4x4 general;  // not affine: a bottom row other than 0 0 0 1
    // Filled through m[i / 4][i % 4], so each four values are one column and the bottom row is
    // 0.25, -0.5, 0.75, 2.
    const float values[16] = {2, 0.5f, -1, 0.25f, 1, 3, 0, -0.5f, 0, 1, 4, 0.75f, 3, -2, 1, 2};
    for (int i = 0; i < 16; ++i) general.m[i / 4][i % 4] = values[i];
    const Matrix4x4 cases[] = {
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(30, 45, 60), {2, 0.5f, 3}),
        Matrix4x4::TRS({-4, 0, 9}, Quaternion::Euler(0, 90, 0), {1, 1, 1}),
        general,
    };
    for (const Matrix4x4& m : cases) {
        ExpectIdentity(m * m.inverse(), "m * inverse");
        ExpectIdentity(m.inverse() * m, "inverse * m");
    }
    // For an affine matrix the full inverse agrees with the affine one.
    const Matrix4x4 trs = cases[0];
    const Matrix4x4 a = trs.inverse(), b = trs.InverseAffine();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a.m[c][r], b.m[c][r], 1e-5f);
}

TEST(MatrixInverseTest, SingularMatricesInvertToZeroAndTransposeSwapsRowsAndColumns) {
    // A scale of 0 on y flattens space, so the determinant is 0 and nothing can undo the matrix.
    const Matrix4x4 flat = Matrix4x4::TRS({1, 1, 1}, Quaternion::identity(), {1, 0, 1});
    const Matrix4x4 inv = flat.inverse();
    for (auto& col : inv.m)
        for (float v : col) EXPECT_EQ(v, 0.0f);

    Matrix4x4 m;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) m.m[c][r] = float(c * 4 + r);
    const Matrix4x4 t = m.transpose();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_EQ(t.m[c][r], m.m[r][c]);
    // The inverse transpose keeps a normal at right angles to a stretched surface.
    const Matrix4x4 stretch = Matrix4x4::TRS({}, Quaternion::identity(), {4, 1, 1});
    const Vector3 tangent = stretch.MultiplyVector({1, -1, 0});
    // The stretch turns the tangent into (4, -1, 0). The inverse transpose scales x by 1/4, giving
    // the normal (0.25, 1, 0), and 4 * 0.25 - 1 = 0.
    const Vector3 normal = stretch.inverse().transpose().MultiplyVector({1, 1, 0});
    EXPECT_NEAR(Vector3::Dot(tangent, normal), 0.0f, 1e-6f);
}

}  // namespace
