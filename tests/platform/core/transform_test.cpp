// Transform: world and local placement under parents, parenting that keeps or resets the
// world placement, rotation about own axes, look-at, sibling order and change counting.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace lintas {
namespace {

// Checks how a child transform derives its world placement from a parent, and what parenting,
// rotating, aiming and reordering do to it. The fixture gives each test a fresh world with an
// unmoved child and a parent that is moved, yawed and doubled, so a mistake in translation,
// rotation or scale shows up in different coordinates. Tests attach the child themselves, because
// the way it is attached is often what they examine. Points are compared per component within
// 1e-4, which absorbs float rounding in the rotations.
void ExpectSamePoint(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Members initialise in declaration order, so the world exists before either Create call runs. The
// two objects start unparented.
struct TransformTest : ::testing::Test {
    World world;
    Transform& parent = GameObject::Create("Parent")->transform();
    Transform& child = GameObject::Create("Child")->transform();
    void SetUp() override {
        parent.SetPosition({10, 0, 0});
        // This yaw turns local +z into world +x and local +x into world -z; the expected values
        // below follow from that.
        parent.SetRotation(Quaternion::Euler(0, 90, 0));
        parent.SetLocalScale({2, 2, 2});
    }
};

TEST_F(TransformTest, ChildFollowsParentPlacement) {
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, 1});
    ExpectSamePoint(child.position(), {12, 0, 0});  // forward of a yawed, doubled parent
    ExpectSamePoint(child.forward(), Vector3::right());
    ExpectSamePoint(child.lossyScale(), {2, 2, 2});
    parent.SetPosition({0, 0, 0});
    ExpectSamePoint(child.position(), {2, 0, 0});
    // Setting a world position solves for the local one: the offset (0,0,4) turned back by the yaw
    // is (-4,0,0), and halved by the scale it is (-2,0,0).
    child.SetPosition({0, 0, 4});
    ExpectSamePoint(child.localPosition(), {-2, 0, 0});
    ExpectSamePoint(parent.TransformPoint({0, 0, 1}), {2, 0, 0});
    ExpectSamePoint(parent.InverseTransformPoint({2, 0, 0}), {0, 0, 1});
    // A direction is only rotated and keeps its length, while the vector on the next line is
    // scaled too and comes out as 2.
    ExpectSamePoint(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectSamePoint(parent.TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectSamePoint(parent.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, SetParentKeepsOrResetsWorldPlacement) {
    child.SetPosition({10, 0, 5});
    child.SetParent(&parent, true);
    ExpectSamePoint(child.position(), {10, 0, 5});
    // World offset (0,0,5) becomes (-5,0,0) in the parent's axes, then -2.5 after dividing by the
    // scale 2.
    ExpectSamePoint(child.localPosition(), {-2.5f, 0, 0});
    ExpectSamePoint(child.localScale(), {0.5f, 0.5f, 0.5f});
    child.SetParent(nullptr, true);
    ExpectSamePoint(child.position(), {10, 0, 5});
    ExpectSamePoint(child.localScale(), {1, 1, 1});
    child.SetLocalPosition({1, 0, 0});
    // Passing false keeps the local values, so the world position jumps: local x 1 doubles to 2
    // and points along -z, giving (10,0,-2).
    child.SetParent(&parent, false);
    ExpectSamePoint(child.localPosition(), {1, 0, 0});
    ExpectSamePoint(child.position(), {10, 0, -2});
}

TEST_F(TransformTest, RefusesParentingIntoItsOwnTree) {
    LogCapture log;
    child.SetParent(&parent);
    parent.SetParent(&child);
    EXPECT_EQ(parent.parent(), nullptr);
    parent.SetParent(&parent);
    // One error comes from the cycle through the child and one from naming itself as parent.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(TransformTest, RotateAboutOwnAxesOrWorldAxes) {
    Transform& t = child;
    t.SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x
    t.Rotate({90, 0, 0}, Space::Self);           // pitch about its own right (-z)
    ExpectSamePoint(t.forward(), Vector3::down());
    t.SetRotation(Quaternion::Euler(0, 90, 0));
    t.Rotate({90, 0, 0}, Space::World);  // pitch about world x: forward +x stays
    ExpectSamePoint(t.forward(), Vector3::right());
    ExpectSamePoint(t.up(), Vector3::forward());
    t.SetRotation({});
    t.Rotate(Vector3::up(), 90.f);
    ExpectSamePoint(t.forward(), Vector3::right());
    t.SetPosition({1, 0, 0});
    // Turning about the origin carries the position along: +x goes to -z under a 90 degree yaw.
    t.RotateAround({0, 0, 0}, Vector3::up(), 90.f);
    ExpectSamePoint(t.position(), {0, 0, -1});
}

TEST_F(TransformTest, LookAtAndTranslate) {
    child.SetPosition({0, 0, 0});
    child.LookAt({0, 0, -5});
    ExpectSamePoint(child.forward(), Vector3::back());
    ExpectSamePoint(child.up(), Vector3::up());
    child.Translate({0, 0, 2});  // along its own forward
    ExpectSamePoint(child.position(), {0, 0, -2});
    child.Translate({0, 0, 2}, Space::World);
    ExpectSamePoint(child.position(), {0, 0, 0});
    child.LookAt(parent);
    ExpectSamePoint(child.forward(), Vector3::right());
}

TEST_F(TransformTest, ChildrenByIndexAndSiblingOrder) {
    Transform& second = GameObject::Create("Second")->transform();
    child.SetParent(&parent);
    second.SetParent(&parent);
    EXPECT_EQ(parent.GetChild(0), &child);
    // An index past the end or below zero gives null instead of failing.
    EXPECT_EQ(parent.GetChild(2), nullptr);
    EXPECT_EQ(parent.GetChild(-1), nullptr);
    second.SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0), &second);
    EXPECT_EQ(child.GetSiblingIndex(), 1);
    EXPECT_TRUE(child.IsChildOf(parent));
    EXPECT_EQ(&child.root(), &parent);
}

TEST_F(TransformTest, ChangeCountGrowsWhenAnyParentMoves) {
    child.SetParent(&parent);
    std::uint64_t seen = child.changeCount();
    // Reading a position must not count as a change.
    child.position();
    EXPECT_EQ(child.changeCount(), seen);
    parent.SetPosition({0, 1, 0});
    EXPECT_GT(child.changeCount(), seen);
    seen = child.changeCount();
    parent.SetPosition({0, 2, 0});  // moved again before anyone read the child
    EXPECT_GT(child.changeCount(), seen);
    // SetParent without the flag kept the child at the world origin, 10 units behind the parent on
    // x, and that offset follows the parent to (0,2,0).
    ExpectSamePoint(child.position(), {-10, 2, 0});
}

}  // namespace
}  // namespace lintas
