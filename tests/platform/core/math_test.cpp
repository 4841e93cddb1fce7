// Math against known values and the frame conventions (left-handed, y up, z forward).
#include "platform/core/math.h"

#include <gtest/gtest.h>

namespace lintas {
namespace {

// Compares each component by absolute difference. Results that pass through Euler angles get a
// wider eps from their tests.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Mathf, RoundsHalvesToEven) {
    struct Case {
        float in;
        int out;
    };
    // Only exact halves go to the even neighbour: 1.5 and 2.5 both give 2, while 2.6 goes to 3 as
    // usual.
    for (Case c : {Case{0.5f, 0},
                   {1.5f, 2},
                   {2.5f, 2},
                   {-0.5f, 0},
                   {-1.5f, -2},
                   {-2.5f, -2},
                   {2.4f, 2},
                   {2.6f, 3},
                   {-2.6f, -3}}) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    }
}

TEST(Mathf, AngleHelpersTakeTheShortWay) {
    // The raw difference is -340, and a full turn added makes it 20.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.f, 10.f), 20.f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.f, 350.f), -20.f);
    // 540 is one and a half turns; the half turn left over is reported as +180, not -180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.f, 540.f), 180.f);
    // The result is not wrapped back into a single turn: 350 + 20 * 0.5 stays 360 instead of
    // becoming 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.f, 10.f, 0.5f), 360.f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.f, 350.f, 0.25f), 5.f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(0.f, 90.f, 2.f), 90.f);  // t clamped
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.f, 10.f, 5.f), 355.f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.f, 360.f), 359.f);
    // PingPong rises to 2 and then falls, so 3 is one unit into the way back and gives 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.f, 2.f), 1.f);
}

TEST(Mathf, ScalarInterpolation) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.f, 4.f, 1.5f), 4.f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.f, 4.f, 3.f), 0.5f);
    // Equal ends give 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.f, 2.f, 3.f), 0.f);
    // The range may run downwards: (5 - 4) / (2 - 4) is -0.5, which clamps to 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4.f, 2.f, 5.f), 0.f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.f, 1.f, 0.25f), 0.25f);
    // A step longer than the distance lands on the target, whichever direction it lies in.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.f, -1.f, 5.f), -1.f);
    // Zero counts as positive.
    EXPECT_FLOAT_EQ(Mathf::Sign(0.f), 1.f);
}

TEST(Mathf, SmoothDampFirstStepAndConvergence) {
    // One step of 0.1 s towards 10 with smooth time 1: omega 2, x 0.2.
    float v = 0.f;
    float out = Mathf::SmoothDamp(0.f, 10.f, v, 1.f, 0.1f);
    // The factors 0.04 and 0.008 are x squared and x cubed, giving a decay of about 0.819. With
    // change -10 and temp -2, the position comes to 10 - 12 * 0.819, about 0.17, and the velocity
    // to about 3.28.
    float decay = 1.f / (1.f + 0.2f + 0.48f * 0.04f + 0.235f * 0.008f);
    float change = -10.f, temp = (0.f + 2.f * change) * 0.1f;
    EXPECT_NEAR(out, -10.f + 10.f + (change + temp) * decay + 10.f, 1e-4f);
    EXPECT_NEAR(v, (0.f - 2.f * temp) * decay, 1e-4f);

    float pos = 0.f;
    // SmoothDamp keeps its speed in v between calls, so each new run has to start from a cleared
    // one.
    v = 0.f;
    // Ten seconds of frames, twenty times the smooth time, is ample for settling within 0.001.
    for (int i = 0; i < 600; ++i) {
        pos = Mathf::SmoothDamp(pos, 10.f, v, 0.5f, 1.f / 60.f);
        ASSERT_LE(pos, 10.f);  // never overshoots
    }
    EXPECT_NEAR(pos, 10.f, 1e-3f);

    // The speed cap limits the step.
    v = 0.f;
    // Uncapped, the same step would leave v near 32.8, by the formula above with a change of -100.
    Mathf::SmoothDamp(0.f, 100.f, v, 1.f, 0.1f, 1.f);
    EXPECT_LE(v, 1.01f);

    Vector3 vel;
    Vector3 p = Vector3::SmoothDamp({}, {0, 0, 5}, vel, 0.3f, 0.02f);
    EXPECT_GT(p.z, 0.f);
    EXPECT_LT(p.z, 5.f);
}

TEST(Vector, CrossIsLeftHanded) {
    // The order of the operands matters: swapping them would flip the sign and give back.
    ExpectNear(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    ExpectNear(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
}

TEST(Vector, SignedAngles) {
    // Positive angles about up run from forward to right, which is clockwise seen from above.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.f,
                1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.f,
                1e-4f);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1, 0}), 45.f, 1e-4f);
    // A zero vector has no direction; the angle is 0 rather than NaN.
    EXPECT_EQ(Vector3::Angle({}, {1, 0, 0}), 0.f);
    // In 2D, positive means counterclockwise, from x towards y.
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, 1}), 90.f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle({0, 1}, {1, 0}), -90.f, 1e-4f);
    // A turn by the signed angle about the axis lands on the target.
    Vector3 from{1, 0, 2}, to{-3, 0, 1};
    float a = Vector3::SignedAngle(from, to, Vector3::up());
    // The two vectors differ in length, so both are normalized to compare direction alone.
    ExpectNear((Quaternion::AngleAxis(a, Vector3::up()) * from).normalized(), to.normalized());
}

TEST(Vector, MoveTowardsAndClamp) {
    ExpectNear(Vector3::MoveTowards({}, {10, 0, 0}, 3.f), {3, 0, 0});
    ExpectNear(Vector3::MoveTowards({}, {1, 0, 0}, 3.f), {1, 0, 0});
    ExpectNear(Vector3::ClampMagnitude({0, 10, 0}, 2.f), {0, 2, 0});
    ExpectNear(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::up()), {1, 0, 3});
    // Normalizing zero returns zero instead of dividing by its length.
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
}

TEST(Quaternion, EulerAxesTurnTheWayTheGameExpects) {
    // Yaw 90 turns forward to right; pitch 90 turns forward to down; roll 90 turns right to up.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    Quaternion q = Quaternion::Euler(30, 40, 50);
    // The rightmost factor acts first on a vector, so the product reads in reverse: roll 50, then
    // pitch 30, then yaw 40.
    Quaternion manual = Quaternion::AngleAxis(40, Vector3::up()) *
                        Quaternion::AngleAxis(30, Vector3::right()) *
                        Quaternion::AngleAxis(50, Vector3::forward());
    EXPECT_TRUE(q == manual);
    Vector3 v{0.3f, -1.f, 2.f};
    // Applies the same three turns to the vector one at a time, which checks that multiplying
    // quaternions agrees with applying them in turn.
    Vector3 stepwise = Quaternion::AngleAxis(40, Vector3::up()) *
                       (Quaternion::AngleAxis(30, Vector3::right()) *
                        (Quaternion::AngleAxis(50, Vector3::forward()) * v));
    ExpectNear(q * v, stepwise);
}

TEST(Quaternion, CompositionOnTheRightTurnsAboutLocalAxes) {
    // Yawed 90 (facing +x), then a local pitch of 90 about the new right (-z): nose goes down.
    Quaternion yaw = Quaternion::Euler(0, 90, 0);
    Quaternion q = yaw * Quaternion::Euler(90, 0, 0);
    ExpectNear(q * Vector3::forward(), Vector3::down());
    // A turn about the object's own right axis leaves that axis where the yaw put it.
    ExpectNear(q * Vector3::right(), yaw * Vector3::right());
    // Composed on the left the pitch is about the world x axis instead.
    Quaternion world = Quaternion::Euler(90, 0, 0) * yaw;
    // The yaw has already brought forward onto world x, so turning about that axis does not move
    // it.
    ExpectNear(world * Vector3::forward(), Vector3::right());
}

TEST(Quaternion, EulerRoundTrips) {
    struct Case {
        Vector3 in, out;
    };
    // Angles come back in the range from 0 up to 360, so -10 returns as 350. A pitch of 100 is
    // past vertical and returns as 80 with yaw and roll turned by 180.
    for (Case c : {Case{{10, 20, 30}, {10, 20, 30}},
                   {{-10, -20, -30}, {350, 340, 330}},
                   {{0, 370, 0}, {0, 10, 0}},
                   {{80, 200, 300}, {80, 200, 300}},
                   {{100, 0, 0}, {80, 180, 180}}}) {
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        ExpectNear(e, c.out, 2e-3f);
        // Different triples can describe one rotation, so the rotations are compared as well as
        // the angles.
        EXPECT_TRUE(Quaternion::Euler(e) == Quaternion::Euler(c.in));
    }
    // Straight down: the roll folds into yaw but the rotation is the same.
    Quaternion down = Quaternion::Euler(90, 30, 20);
    // At pitch 90, yaw and roll share an axis and only their difference counts: yaw 30 with roll
    // 20 equals yaw 10 with roll 0. Comparing the angles themselves would therefore fail.
    EXPECT_TRUE(Quaternion::Euler(down.eulerAngles()) == down);
}

TEST(Quaternion, LookRotationAndFromTo) {
    // The direction need not have unit length.
    Quaternion q = Quaternion::LookRotation({1, 0, 1});
    ExpectNear(q * Vector3::forward(), Vector3{1, 0, 1}.normalized());
    ExpectNear(q * Vector3::up(), Vector3::up());
    ExpectNear(q.eulerAngles(), {0, 45, 0}, 1e-3f);
    // Up parallel to forward still gives a valid rotation.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
    // A zero direction gives the identity.
    EXPECT_TRUE(Quaternion::LookRotation({}) == Quaternion::identity());
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {0, 0, 1}) * Vector3::right(),
               Vector3::forward());
    // Opposite vectors have a zero cross product, so no single axis is defined; the test asks only
    // that the turn lands on the target.
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3::right(),
               Vector3::left());
}

TEST(Quaternion, InterpolationAndAngles) {
    Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 0.5f) == Quaternion::Euler(0, 45, 0));
    // The factor 2 is clamped to 1, so Slerp does not run past b.
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2.f) == b);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30.f)), 30.f, 1e-3f);
    EXPECT_TRUE(Quaternion::RotateTowards(a, b, 100.f) == b);
    // Lerp takes the short arc even when b's sign is flipped.
    Quaternion nb{-b.x, -b.y, -b.z, -b.w};
    // Negating all four components leaves the rotation unchanged. Without a sign correction, the
    // halfway point would lie at yaw -135 instead of 45.
    EXPECT_TRUE(Quaternion::Lerp(a, nb, 0.5f) == Quaternion::Euler(0, 45, 0));
    ExpectNear(Quaternion::Inverse(b) * (b * Vector3{1, 2, 3}), {1, 2, 3});
    float angle;
    Vector3 axis;
    // Angle and axis come back as given, not as -70 about up.
    Quaternion::AngleAxis(70, {0, -1, 0}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.f, 1e-3f);
    ExpectNear(axis, {0, -1, 0});
}

TEST(Matrix, TrsMatchesQuaternionAndInverts) {
    Vector3 t{1, 2, 3}, s{2, 2, 2};
    Quaternion r = Quaternion::Euler(10, 20, 30);
    Matrix4x4 m = Matrix4x4::TRS(t, r, s);
    Vector3 p{0.5f, -1.f, 4.f};
    // The order is scale, then rotate, then translate.
    ExpectNear(m.MultiplyPoint3x4(p), t + r * Vector3::Scale(s, p));
    // A direction takes the scale and rotation but not the translation.
    ExpectNear(m.MultiplyVector(p), r * Vector3::Scale(s, p));
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    Matrix4x4 id = m * m.inverse();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(id.m[i], Matrix4x4::identity().m[i], 1e-5f);
    EXPECT_EQ(m(0, 3), 1.f);  // column-major: translation in the last column
    // Row 0 of column 3 is stored at 3 * 4 + 0 = 12, the x of the translation.
    EXPECT_EQ(m.m[12], 1.f);
}

TEST(Matrix, PerspectiveMapsNearAndFarToClipRange) {
    Matrix4x4 p = Matrix4x4::Perspective(60.f, 16.f / 9.f, 0.3f, 1000.f);
    // Depth runs from -1 at the near plane to 1 at the far one, with positive z ahead of the
    // camera. MultiplyPoint includes the divide by w.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 0.3f}).z, -1.f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 1000.f}).z, 1.f, 1e-4f);
    // Top edge of the view at distance d is at d * tan(30 deg).
    EXPECT_NEAR(p.MultiplyPoint({0, 10.f * std::tan(30.f * Mathf::Deg2Rad), 10.f}).y, 1.f, 1e-4f);
}

TEST(Shapes, RectAndBounds) {
    Rect r{0, 0, 10, 5};
    // The lower edges belong to the rectangle and the upper ones do not, so x = 10 is outside.
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({10, 2}));
    EXPECT_TRUE(r.Overlaps({9, 4, 2, 2}));
    // Rectangles that only share an edge do not overlap.
    EXPECT_FALSE(r.Overlaps({10, 0, 2, 2}));
    // The arguments are centre and full size, so this box reaches from -1 to 1 on each axis.
    Bounds b({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Vector3{3, 0, 0});
    ExpectNear(b.min(), {-1, -1, -1});
    ExpectNear(b.max(), {3, 1, 1});
    // Inside only because Encapsulate moved the x limit from 1 to 3.
    EXPECT_TRUE(b.Contains({2.5f, 0, 0}));
    // The other box begins at x = 9.5, well past 3.
    EXPECT_FALSE(b.Intersects(Bounds({10, 0, 0}, {1, 1, 1})));
    EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 0.5f) == Color(0.5f, 0.5f, 0.5f, 1));
}

}  // namespace
}  // namespace lintas
