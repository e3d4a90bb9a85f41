// Transform poses and the hierarchy: world and local pose, rotations, paths and sibling order.

#include "engine/core/Transform.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::TestRuntime;

namespace {

// Compares the components as plain numbers. Angles are not wrapped, so 0 and 360 degrees would
// count as different; expected angles must be given in the form the code reports.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation, whichever sign the quaternion has.
void ExpectSameRotation(Quaternion a, Quaternion b)
{
    // For unit quaternions the dot product is 1 when they are equal and -1 when one is the
    // negative of the other. Both mean the same rotation, hence the absolute value.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, 1e-5f);
}

// The transform belongs to the object created here, so the reference holds only while that object
// lives. Each test sets up its TestRuntime before calling this.
Transform& Make(const char* name, Transform* parent = nullptr)
{
    return SceneObject::Create(name, parent)->transform();
}

// Lists direct children only, in sibling order.
std::vector<std::string> ChildNames(const Transform& t)
{
    std::vector<std::string> names;
    for (const Transform* c : t.children())
        names.push_back(c->gameObject().name);
    return names;
}

TEST(Transform, WorldPoseComposesParentPositionRotationAndScale)
{
    TestRuntime rt;
    Transform& parent = Make("Parent");
    Transform& child = Make("Child", &parent);
    parent.localPosition = {10, 0, 0};
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.localScale = {2, 2, 2};
    child.localPosition = {0, 0, 1};
    child.SetLocalEulerAngles({0, 90, 0});

    // The parent's +z, turned 90 degrees about y, points along +x, and is scaled by 2.
    ExpectNear(child.position(), {12, 0, 0});
    // Two turns of 90 degrees about y add up to 180, so the child's forward points along -z.
    ExpectNear(child.eulerAngles(), {0, 180, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(child.forward(), {0, 0, -1});

    // Setting the world pose writes the matching local pose.
    child.SetPosition({10, 4, -2});
    // The offset from the parent is (0, 4, -2). Undoing its 90 degree turn gives (2, 4, 0), and
    // dividing by its scale of 2 gives (1, 2, 0).
    ExpectNear(child.localPosition, {1, 2, 0});
    child.SetEulerAngles({0, 90, 0});
    // The parent already supplies the 90 degrees, so nothing is left for the local rotation.
    ExpectSameRotation(child.localRotation, Quaternion::Identity());

    const Vector3 p{3, -1, 7};
    ExpectNear(child.InverseTransformPoint(child.TransformPoint(p)), p);

    // A zero scale on the way gives zero, not NaN.
    parent.localScale = {0, 2, 2};
    child.SetPosition({5, 5, 5});
    EXPECT_FALSE(std::isnan(child.localPosition.x));
}

TEST(Transform, EulerHelpersRoundTrip)
{
    struct Row
    {
        const char* name;
        Vector3 euler;
    };
    const Row rows[] = {
        {"identity", {0, 0, 0}},  {"yaw", {0, 45, 0}},           {"pitch", {30, 0, 0}},
        {"roll", {0, 0, 60}},     {"all three", {10, 200, 300}}, {"pitch down", {350, 10, 20}},
        {"nose up", {275, 0, 0}}, {"half turn", {0, 180, 0}},
    };
    TestRuntime rt;
    Transform& t = Make("T");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        t.SetLocalEulerAngles(row.euler);
        // Angles come back in the range from 0 up to 360: a pitch of 350 must not return as -10.
        // The rows keep clear of a straight up or down pitch, where the angles are no longer
        // unique.
        ExpectNear(t.localEulerAngles(), row.euler, 1e-2f);
        ExpectSameRotation(Quaternion::Euler(t.eulerAngles()), t.rotation());
    }

    // Gimbal lock: other angles, the same rotation.
    t.SetLocalEulerAngles({90, 30, 40});
    ExpectSameRotation(Quaternion::Euler(t.localEulerAngles()), Quaternion::Euler(90, 30, 40));
}

TEST(Transform, RotateAndTranslateInSelfAndWorldSpace)
{
    TestRuntime rt;
    Transform& parent = Make("Parent");
    Transform& t = Make("T", &parent);
    parent.SetLocalEulerAngles({0, 90, 0});

    t.Translate({0, 0, 1}, Space::Self); // along +x, where the parent turned its forward
    ExpectNear(t.position(), {1, 0, 0});
    t.Translate({0, 0, 1}, Space::World);
    // World space ignores the parent's turn: z grows by 1 and the x from the step before stays.
    ExpectNear(t.position(), {1, 0, 1});

    t.Rotate({0, 0, 90}, Space::Self); // a roll about its own forward leaves forward alone
    ExpectNear(t.forward(), {1, 0, 0});
    // Forward is world +x and the object's right is world -z. The 90 degree roll carries up to the
    // opposite of right, which is +z.
    ExpectNear(t.up(), {0, 0, 1});
    t.Rotate({0, 90, 0}, Space::World);
    // A turn of 90 degrees about the world's y axis takes +x to -z.
    ExpectNear(t.forward(), {0, 0, -1});

    // LookAt takes a point, not a direction, so the object's own position is added to make it face
    // along +z.
    t.LookAt(t.position() + Vector3{0, 0, 5});
    ExpectNear(t.forward(), {0, 0, 1});
}

// The world pose is kept between calls: every way of changing what it depends on must show at once.
TEST(Transform, WorldPoseFollowsEveryChangeAboveAndBelow)
{
    TestRuntime rt;
    Transform& root = Make("Root");
    Transform& middle = Make("Middle", &root);
    Transform& leaf = Make("Leaf", &middle);
    Transform& other = Make("Other");
    other.localPosition = {0, 100, 0};
    leaf.localPosition = {1, 0, 0};
    // Reading the pose here matters, because it gives the transforms something to keep. Without a
    // read before each change a stale pose could go unnoticed.
    ExpectNear(leaf.position(), {1, 0, 0});

    root.localPosition = {5, 0, 0}; // a field written directly, two levels up
    ExpectNear(leaf.position(), {6, 0, 0});
    middle.localRotation = Quaternion::Euler(0, 90, 0);
    // Middle sits at (5, 0, 0), and its turn takes the leaf's offset (1, 0, 0) to (0, 0, -1).
    ExpectNear(leaf.position(), {5, 0, -1});
    root.localScale = {3, 3, 3}; // scales what is below the root, not the root's own place
    ExpectNear(leaf.position(), {5, 0, -3});
    ExpectNear(leaf.lossyScale(), {3, 3, 3});
    leaf.localPosition.x = 2; // one component of the leaf's own field
    // The offset of 2 is scaled by the root's 3, which puts the leaf 6 along -z from x = 5.
    ExpectNear(leaf.position(), {5, 0, -6});

    // Passing false keeps the local (2, 0, 0), so the world position is that offset from the new
    // parent, and later from the origin.
    leaf.SetParent(&other, false);
    ExpectNear(leaf.position(), {2, 100, 0});
    leaf.SetParent(nullptr, false);
    ExpectNear(leaf.position(), {2, 0, 0});
}

TEST(Transform, SetParentKeepsTheWorldPoseOrTheLocalOne)
{
    TestRuntime rt;
    Transform& a = Make("A");
    Transform& b = Make("B");
    Transform& t = Make("T");
    a.localPosition = {5, 0, 0};
    a.localScale = {2, 2, 2};
    b.localPosition = {0, 0, 3};
    t.localPosition = {1, 1, 1};

    t.SetParent(&a); // world pose stays
    ExpectNear(t.position(), {1, 1, 1});
    ExpectNear(t.lossyScale(), {1, 1, 1});
    // From the world position (1, 1, 1): x is (1 - 5) / 2 = -2, while y and z are 1 / 2 = 0.5. The
    // local scale has to shrink too, to keep the world scale at 1.
    ExpectNear(t.localPosition, {-2, 0.5f, 0.5f});

    t.SetParent(&b, false); // local pose stays
    ExpectNear(t.localPosition, {-2, 0.5f, 0.5f});
    // The unchanged local position plus the parent's (0, 0, 3).
    ExpectNear(t.position(), {-2, 0.5f, 3.5f});
    EXPECT_EQ(a.childCount(), 0);
    EXPECT_EQ(b.GetChild(0), &t);
    EXPECT_EQ(t.root(), &b);
    EXPECT_TRUE(t.IsChildOf(&b));
    EXPECT_EQ(t.Path(), "B/T");
}

TEST(Transform, SetParentRefusesACycle)
{
    TestRuntime rt;
    Transform& a = Make("A");
    Transform& b = Make("B", &a);
    Transform& c = Make("C", &b);
    // Parenting to a descendant or to itself would close a loop that walks up or down the tree
    // could not leave. Both calls log an error and leave the hierarchy as it was.
    a.SetParent(&c);
    a.SetParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(c.Path(), "A/B/C");
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 2u);
}

TEST(Transform, FindWalksASlashSeparatedPath)
{
    TestRuntime rt;
    Transform& root = Make("Root");
    Transform& a = Make("A", &root);
    Transform& b = Make("B", &a);
    Transform& c = Make("C", &b);
    // Makes the name C ambiguous, so the path has to be followed through B to reach the right one.
    Make("C", &a); // same name, other branch
    b.gameObject().SetActive(false);

    struct Row
    {
        const char* path;
        const Transform* expected;
    };
    // The path is relative to the start and each part names a direct child, so "B" alone is not
    // found. Empty parts are skipped: doubled or trailing slashes do no harm, and an empty path
    // gives the start itself.
    const Row rows[] = {
        {"A", &a},     {"A/B", &b}, {"A/B/C", &c}, // inactive children are found
        {"A//B/", &b}, {"", &root}, {"B", nullptr}, {"A/X", nullptr}, {"A/B/C/D", nullptr},
    };
    for (const Row& row : rows)
        EXPECT_EQ(root.Find(row.path), row.expected) << row.path;
}

TEST(Transform, SiblingIndexGetSetFirstLast)
{
    TestRuntime rt;
    Transform& parent = Make("P");
    Transform& a = Make("a", &parent);
    Transform& b = Make("b", &parent);
    Transform& c = Make("c", &parent);
    EXPECT_EQ(c.GetSiblingIndex(), 2);

    c.SetAsFirstSibling();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"c", "a", "b"}));
    c.SetAsLastSibling();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"a", "b", "c"}));
    // The index counts in the list after the move: taking a out leaves b, c, and putting it back
    // at 1 gives b, a, c.
    a.SetSiblingIndex(1);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"b", "a", "c"}));
    a.SetSiblingIndex(99); // clamped
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"b", "c", "a"}));
    a.SetSiblingIndex(-3);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    EXPECT_EQ(parent.GetChild(2), &c);
    // Unlike SetSiblingIndex, GetChild does not clamp; an index outside the list gives null.
    EXPECT_EQ(parent.GetChild(3), nullptr);
    EXPECT_EQ(parent.GetChild(-1), nullptr);
}

TEST(Transform, RootObjectsHaveASiblingOrderInTheirScene)
{
    TestRuntime rt;
    Transform& x = Make("x");
    Transform& y = Make("y");
    Transform& z = Make("z");
    // Reads the active scene's list again on each call, so every check sees the order after the
    // latest move.
    auto roots = [&] {
        std::vector<std::string> names;
        for (SceneObject* o : rt.runtime().scenes().ActiveScene().RootObjects())
            names.push_back(o->name);
        return names;
    };
    EXPECT_EQ(z.GetSiblingIndex(), 2);
    z.SetAsFirstSibling();
    EXPECT_EQ(roots(), (std::vector<std::string>{"z", "x", "y"}));
    EXPECT_EQ(x.GetSiblingIndex(), 1);
    x.SetAsLastSibling();
    EXPECT_EQ(roots(), (std::vector<std::string>{"z", "y", "x"}));
    y.SetSiblingIndex(0);
    EXPECT_EQ(roots(), (std::vector<std::string>{"y", "z", "x"}));

    // Leaving a parent makes it the last root.
    Transform& child = Make("child", &y);
    // Its parent y is the first root, yet the child goes to the end of the root list, not next to
    // y.
    child.SetParent(nullptr);
    EXPECT_EQ(roots(), (std::vector<std::string>{"y", "z", "x", "child"}));
    EXPECT_EQ(child.GetSiblingIndex(), 3);
}

} // namespace
