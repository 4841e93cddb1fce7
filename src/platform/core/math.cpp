// The non-trivial parts of math.h: angle helpers, smoothing, quaternion conversions and
// matrix inversion. Depends on the standard library and fmt.
#include "platform/core/math.h"

#include <fmt/format.h>

namespace lintas {

// ---- Mathf -------------------------------------------------------------------------------

float Mathf::Round(float v) {
    float r = std::round(v);  // halves away from zero
    // Exact halves go to the even neighbour: 2.5 gives 2 * round(1.25) = 2 and 3.5 gives 2 *
    // round(1.75) = 4, where std::round alone would give 3 and 4.
    if (std::fabs(v - std::trunc(v)) == 0.5f) r = 2.f * std::round(v * 0.5f);
    return r == 0.f ? 0.f : r;  // no negative zero
}

float Mathf::InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero below. Reversed ends work: a = 20, b = 10, v = 15 gives -5 /
    // -10 = 0.5.
    if (a == b) return 0.f;
    return Clamp01((v - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target here prevents overshoot: from 8 to 10 by 3 gives 10, not 11. A
    // negative maxDelta never passes this test and moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the values but not below that for 1: about 0.001 near 1000, and
    // 1e-6 for values near zero.
    float scale = Max(Max(std::fabs(a), std::fabs(b)), 1.f);
    return std::fabs(b - a) < scale * 1e-6f;
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The curve is flat at both ends: t = 0.25 becomes 0.0625 * 2.5 = 0.15625, and 0.5 stays 0.5.
    t = t * t * (3.f - 2.f * t);
    return from + (to - from) * t;
}

float Mathf::Repeat(float t, float length) {
    // floor rather than fmod makes negatives wrap upwards: Repeat(-30, 360) = -30 + 360 = 330.
    // Rounding can make a tiny negative t come out as exactly `length`, so the upper end is not
    // strictly excluded.
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

float Mathf::PingPong(float t, float length) {
    // Rises to `length`, then falls back over the next `length`: PingPong(7, 5) = 5 - |7 - 5| = 3.
    return length - std::fabs(Repeat(t, length * 2.f) - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.f);
    // The shorter way round, above -180 and up to 180: from 350 to 10 gives 20, from 10 to 350
    // wraps to 340 and gives -20. A half turn comes out as +180.
    return delta > 180.f ? delta - 360.f : delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Close enough returns `target` as it was given. Otherwise the value runs on from `current`:
    // 350 towards 10 by 5 aims at 370 and gives 355, so results can leave 0 to 360.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// Critically damped spring solved with a rational approximation of exp(-omega * dt), as in
// the classic game-programming formulation; it never overshoots the target.
float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float deltaTime, float maxSpeed) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Shortening the gap is what limits the speed: from 0 to 100 with maxSpeed 10 and smoothTime
    // 0.5, the gap is cut to 5 and the spring aims at 5 for this step.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Tested against the caller's target, not the shortened one. Both sides are true when a higher
    // target was passed, both false when a lower one was reached or passed.
    if ((originalTarget - current > 0.f) == (output > originalTarget)) {
        output = originalTarget;
        // The numerator is 0 after the line above, so the velocity becomes 0 either way; the check
        // on deltaTime avoids 0 / 0.
        currentVelocity = deltaTime > 0.f ? (output - originalTarget) / deltaTime : 0.f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float deltaTime, float maxSpeed) {
    // Restates the target as the nearest equal angle, 10 seen from 350 becoming 370, so the spring
    // takes the short way and the result may pass 360.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, deltaTime, maxSpeed);
}

// ---- Vector2 -----------------------------------------------------------------------------

Vector2 Vector2::normalized() const {
    float len = magnitude();
    return len > 1e-5f ? *this / len : zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    Vector2 d = target - current;
    float len = d.magnitude();
    // The zero test matters for a negative maxDistance, where equal points would otherwise reach
    // the division by len.
    if (len <= maxDistance || len == 0.f) return target;
    return current + d / len * maxDistance;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN; hence
    // the clamp. The result is unsigned, 0 to 180.
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.f, 1.f)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // Positive from +x towards +y: (1, 0) to (0, 1) has cross 1 and gives +90. Exactly opposite
    // vectors have cross 0 and give +180.
    float cross = from.x * to.y - from.y * to.x;
    return Angle(from, to) * (cross >= 0.f ? 1.f : -1.f);
}

// ---- Vector3 -----------------------------------------------------------------------------

Vector3 Vector3::normalized() const {
    float len = magnitude();
    // Too short a vector gives exact zero rather than a direction made of rounding noise.
    // AngleAxis, LookRotation and FromToRotation test for that zero.
    return len > 1e-5f ? *this / len : zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    // t outside 0 to 1 runs past the ends: t = 2 lands as far beyond b as b is from a.
    return a + (b - a) * t;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    Vector3 d = target - current;
    float len = d.magnitude();
    if (len <= maxDistance || len == 0.f) return target;
    return current + d / len * maxDistance;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 originalTarget = target;
    // The same spring as Mathf::SmoothDamp, but the limit applies to the length of the gap, not to
    // each axis, so a limited move still heads straight for the target.
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    Vector3 temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Passed the target this step: stop on it.
    if (Dot(originalTarget - current, output - originalTarget) > 0.f) {
        output = originalTarget;
        currentVelocity = zero();
    }
    return output;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.f;
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.f, 1.f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The sign tells on which side of the plane of the two vectors `axis` lies: positive when it
    // agrees with from x to. Opposite or parallel vectors have a zero cross product and count as
    // positive.
    float sign = Dot(axis, Cross(from, to)) >= 0.f ? 1.f : -1.f;
    return Angle(from, to) * sign;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqr = onNormal.sqrMagnitude();
    if (sqr < 1e-15f) return zero();
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) on (2, 0,
    // 0) is 6 / 4 * (2, 0, 0) = (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    // With a near-zero normal, Project gives zero and v comes back unchanged.
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    // Needs a unit normal, unlike Project. (1, -1, 0) off (0, 1, 0) has dot -1 and gives (1, 1,
    // 0).
    return direction - normal * (2.f * Dot(normal, direction));
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sqr = v.sqrMagnitude();
    // Comparing squares avoids a square root in the common case, and a zero vector returns here
    // before the division.
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

// ---- Quaternion --------------------------------------------------------------------------

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.f) return identity();
    // Quaternions carry half the angle: 90 degrees about y is (0, 0.707, 0, 0.707).
    float half = angleDeg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts first, so a vector turns about z, then x, then y. eulerAngles()
    // takes apart this same order, and the two must change together.
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) *
           AngleAxis(zDeg, Vector3::forward());
}

namespace {

// Rotation from an orthonormal basis given as the matrix columns.
Quaternion FromBasis(Vector3 c0, Vector3 c1, Vector3 c2) {
    // For a rotation the trace is 4w² - 1, so above zero w is over 0.5. The other branches pick
    // the largest diagonal entry instead. In each case s is four times the chosen component, which
    // keeps the divisions away from zero.
    float trace = c0.x + c1.y + c2.z;
    Quaternion q;
    if (trace > 0.f) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(c1.z - c2.y) / s, (c2.x - c0.z) / s, (c0.y - c1.x) / s, 0.25f * s};
    } else if (c0.x > c1.y && c0.x > c2.z) {
        float s = std::sqrt(1.f + c0.x - c1.y - c2.z) * 2.f;
        q = {0.25f * s, (c1.x + c0.y) / s, (c2.x + c0.z) / s, (c1.z - c2.y) / s};
    } else if (c1.y > c2.z) {
        float s = std::sqrt(1.f + c1.y - c0.x - c2.z) * 2.f;
        q = {(c1.x + c0.y) / s, 0.25f * s, (c2.y + c1.z) / s, (c2.x - c0.z) / s};
    } else {
        float s = std::sqrt(1.f + c2.z - c0.x - c1.y) * 2.f;
        q = {(c2.x + c0.z) / s, (c2.y + c1.z) / s, 0.25f * s, (c0.y - c1.x) / s};
    }
    return q.normalized();
}

float WrapDegrees360(float deg) {
    float r = Mathf::Repeat(deg, 360.f);
    // An angle a hair below zero wraps to almost 360; reporting 0 keeps rounding noise from
    // reading as a full turn.
    return r >= 360.f - 1e-4f ? 0.f : r;
}

}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.f) return identity();
    Vector3 r = Vector3::Cross(up, f).normalized();
    if (r.sqrMagnitude() == 0.f) {
        // Up parallel to forward: any right perpendicular to forward will do.
        r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::forward(), f)
                .normalized();
    }
    // Recomputed because the given `up` need not be perpendicular to forward; FromBasis requires
    // three unit axes at right angles.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.f || b.sqrMagnitude() == 0.f) return identity();
    float d = Vector3::Dot(a, b);
    // For opposite directions the cross product and 1 + d both vanish, so the general formula has
    // no axis. A half turn about any perpendicular does it: one built from right, or from up when
    // `a` lies along right.
    if (d < -1.f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // Gives the half angle without trigonometry: the cross product has length sin θ and 1 + d is 1
    // + cos θ, in the ratio tan(θ/2). At 90 degrees both are 1, and normalizing gives 0.707 each.
    return Quaternion{c.x, c.y, c.z, 1.f + d}.normalized();
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (n < 1e-20f) return identity();
    // Dividing by the squared length makes this a true inverse for quaternions that are not unit
    // length as well.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::fabs(Dot(a.normalized(), b.normalized()));
    // Angles below roughly 0.16 degrees read as 0, since acos is mostly rounding noise this close
    // to 1. RotateTowards then jumps straight to its target.
    if (d > 1.f - 1e-6f) return 0.f;
    return 2.f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // Flipping the sign keeps the rotation b stands for but makes the blend take the shorter way.
    if (Dot(a, b) < 0.f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = a.normalized();
    b = b.normalized();
    float d = Dot(a, b);
    if (d < 0.f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    if (d > 0.9995f) {  // nearly equal: linear is exact enough and avoids dividing by ~0
        wa = 1.f - t;
        wb = t;
    } else {
        float theta = std::acos(d);
        float s = std::sin(theta);
        // Weights that turn at constant speed: with 60 degrees between the quaternions and t =
        // 0.5, both are sin 30 / sin 60 = 0.577.
        wa = std::sin((1.f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                      a.w * wa + b.w * wb}
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.f) return to;
    // Turns the step into a fraction of the way: 30 of 90 degrees is t = 1/3. Only the top is
    // capped, so a negative maxDegrees turns away from `to`.
    return SlerpUnclamped(from, to, Mathf::Min(1.f, maxDegrees / angle));
}

Quaternion Quaternion::normalized() const {
    float n = std::sqrt(Dot(*this, *this));
    // A zero quaternion stands for no rotation here, so callers need not guard the division.
    if (n < 1e-20f) return identity();
    return {x / n, y / n, z / n, w / n};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    Quaternion q = normalized();
    // Picks the form with w at or above zero, so the angle comes out between 0 and 180.
    if (q.w < 0.f) q = {-q.x, -q.y, -q.z, -q.w};
    angleDeg = 2.f * std::acos(Mathf::Clamp(q.w, -1.f, 1.f)) * Mathf::Rad2Deg;
    float s = std::sqrt(Mathf::Max(0.f, 1.f - q.w * q.w));
    // s is the sine of the half angle; near zero there is no turn to take an axis from, and right
    // stands in.
    axis = s < 1e-6f ? Vector3::right() : Vector3{q.x / s, q.y / s, q.z / s};
}

// With R = Ry * Rx * Rz: m12 = -sin x, m02 / m22 give y, m10 / m11 give z.
Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    float m02 = 2.f * (q.x * q.z + q.w * q.y);
    float m12 = 2.f * (q.y * q.z - q.w * q.x);
    float m22 = 1.f - 2.f * (q.x * q.x + q.y * q.y);
    float m10 = 2.f * (q.x * q.y + q.w * q.z);
    float m11 = 1.f - 2.f * (q.x * q.x + q.z * q.z);
    float sx = Mathf::Clamp(-m12, -1.f, 1.f);
    float ex, ey, ez;
    // Beyond this, x is within about 0.26 degrees of ±90, and the terms fed to atan2 below shrink
    // towards 0, leaving y and z to rounding. Such a pitch is reported as exactly ±90.
    if (std::fabs(sx) < 0.99999f) {
        ex = std::asin(sx);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: z and y turn about the same axis, put it all in y.
        float m00 = 1.f - 2.f * (q.y * q.y + q.z * q.z);
        float m20 = 2.f * (q.x * q.z - q.w * q.y);
        ex = sx > 0.f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        // With z taken as 0, the first matrix column holds cos y in m00 and -sin y in m20.
        ey = std::atan2(-m20, m00);
        ez = 0.f;
    }
    // asin and atan2 give signed angles, so -30 is reported as 330.
    return {WrapDegrees360(ex * Mathf::Rad2Deg), WrapDegrees360(ey * Mathf::Rad2Deg),
            WrapDegrees360(ez * Mathf::Rad2Deg)};
}

Vector3 operator*(Quaternion q, Vector3 v) {
    // v' = v + 2w (u x v) + 2 u x (u x v), u the vector part.
    Vector3 u{q.x, q.y, q.z};
    // Assumes a unit quaternion and does not normalize, to stay cheap; another length would
    // distort the vector instead of just turning it.
    Vector3 t = Vector3::Cross(u, v) * 2.f;
    return v + t * q.w + Vector3::Cross(u, t);
}

// ---- Color -------------------------------------------------------------------------------

Color Color::Lerp(Color from, Color to, float t) {
    t = Mathf::Clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

bool operator==(Color x, Color y) {
    // Equality with a tolerance is not transitive, so colours compared this way should not serve
    // as hash or sort keys.
    auto near = [](float a, float b) { return std::fabs(a - b) < 1e-5f; };
    return near(x.r, y.r) && near(x.g, y.g) && near(x.b, y.b) && near(x.a, y.a);
}

// ---- Matrix4x4 ---------------------------------------------------------------------------

Matrix4x4 Matrix4x4::zero() {
    Matrix4x4 r;
    std::fill(std::begin(r.m), std::end(r.m), 0.f);
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    // Only the entries that differ from the identity are written here, in Scale and in Ortho, so
    // they count on a default Matrix4x4 being the identity.
    Matrix4x4 r;
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // The terms below hold only for unit length. Each column of the result is where one axis ends
    // up, the layout FromBasis reads.
    q = q.normalized();
    Matrix4x4 r;
    r(0, 0) = 1.f - 2.f * (q.y * q.y + q.z * q.z);
    r(0, 1) = 2.f * (q.x * q.y - q.w * q.z);
    r(0, 2) = 2.f * (q.x * q.z + q.w * q.y);
    r(1, 0) = 2.f * (q.x * q.y + q.w * q.z);
    r(1, 1) = 1.f - 2.f * (q.x * q.x + q.z * q.z);
    r(1, 2) = 2.f * (q.y * q.z - q.w * q.x);
    r(2, 0) = 2.f * (q.x * q.z - q.w * q.y);
    r(2, 1) = 2.f * (q.y * q.z + q.w * q.x);
    r(2, 2) = 1.f - 2.f * (q.x * q.x + q.y * q.y);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r = Rotate(q);
    for (int row = 0; row < 3; ++row) {
        // Scaling the columns equals multiplying by Scale on the right: scale first, then rotate,
        // then move. (1, 0, 0) with scale 2, 90 degrees about y and a move of (0, 5, 0) ends at
        // (0, 5, -2).
        r(row, 0) *= s.x;
        r(row, 1) *= s.y;
        r(row, 2) *= s.z;
    }
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    float f = 1.f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r = zero();
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // Depth divided by w runs from -1 at zNear to 1 at zFar. With 1 and 3 these entries are 2 and
    // -3: z = 1 gives -1 / 1, z = 3 gives 3 / 3, and z = 2 already gives 0.5.
    r(2, 2) = (zFar + zNear) / (zFar - zNear);
    r(2, 3) = -2.f * zFar * zNear / (zFar - zNear);
    // Copies z into w, so the view looks along +z and the divide shrinks distant things.
    r(3, 2) = 1.f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    Matrix4x4 r;
    // Maps the box to -1..1 on all three axes: left 0 and right 10 give a factor of 0.2 and an
    // offset of -1. Equal opposite sides would divide by zero.
    r(0, 0) = 2.f / (right - left);
    r(1, 1) = 2.f / (top - bottom);
    r(2, 2) = 2.f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Vector4 Matrix4x4::GetColumn(int col) const {
    // Storage runs column by column: a column is four neighbours, a row takes every fourth entry,
    // and a translation sits in m[12] to m[14].
    return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
}

Vector4 Matrix4x4::GetRow(int row) const {
    return {m[row], m[4 + row], m[8 + row], m[12 + row]};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    return r;
}

// Cofactor expansion; a singular matrix gives the zero matrix.
Matrix4x4 Matrix4x4::inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first column times the matching row of cofactors gives the determinant. Scale by 2 on
    // three axes has det 8 and inv[0] = 4, so the entry becomes 0.5.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The determinant falls with the cube of a uniform scale, so the limit is reached only near a
    // scale of 1e-10.
    if (std::fabs(det) < 1e-30f) return zero();
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 v = *this * Vector4(p, 1.f);
    // The divide makes this right for projections too. A point whose w is 0 has no finite image;
    // it is returned undivided rather than as infinities.
    float w = v.w != 0.f ? v.w : 1.f;
    return {v.x / w, v.y / w, v.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    const Matrix4x4& a = *this;
    // Ignores the bottom row, so it matches MultiplyPoint only when that row is 0, 0, 0, 1, as in
    // TRS, and not for Perspective.
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    // Leaves out the fourth column: directions turn and scale but do not move.
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // Must start from zero, since the loops add into it. The product applies b first, then a.
    Matrix4x4 r = Matrix4x4::zero();
    for (int col = 0; col < 4; ++col)
        for (int k = 0; k < 4; ++k) {
            float bk = b(k, col);
            for (int row = 0; row < 4; ++row) r(row, col) += a(row, k) * bk;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

// ---- Bounds ------------------------------------------------------------------------------

bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    // Points on the faces count as inside.
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    // Boxes that only touch count as intersecting.
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
           a1.z >= b0.z;
}

void Bounds::SetMinMax(Vector3 mn, Vector3 mx) {
    // extents is half the size: 0 to 4 gives extents 2 and center 2. mn must not exceed mx, or the
    // extents turn negative.
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
}

void Bounds::Encapsulate(Vector3 p) {
    // The box only grows, so fitting one to a set of points has to start from a box on one of
    // those points.
    SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p));
}

void Bounds::Encapsulate(const Bounds& o) {
    // Two opposite corners are enough, because the sides of both boxes run along the axes.
    Encapsulate(o.center - o.extents);
    Encapsulate(o.center + o.extents);
}

// ---- Text --------------------------------------------------------------------------------

std::string ToString(Vector2 v) {
    return fmt::format("({:.2f}, {:.2f})", v.x, v.y);
}
std::string ToString(Vector3 v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}
std::string ToString(Quaternion q) {
    // More decimals than the vectors get, since components stay within ±1 for a unit quaternion.
    // All these texts are rounded and do not restore the exact value.
    return fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", q.x, q.y, q.z, q.w);
}
std::string ToString(Color c) {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a);
}

}  // namespace lintas
