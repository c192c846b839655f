// Ray casts: shapes, layers, distance limits and transforms.
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "support/headless_world.h"

namespace engine {
namespace {

class PhysicsTest : public testing_support::HeadlessWorld {
  protected:
    // The collider keeps its default size: a box is 1 unit wide and a sphere has radius 0.5, so
    // the front of either lies 0.5 before its position.
    template <class C>
    C* Make(const char* name, Vector3 pos, int layer) {
        Object* o = Object::Create(name);
        o->layer = layer;
        o->transform()->SetPosition(pos);
        return o->AddComponent<C>();
    }
    // Starts at z = -10 and looks along +z, so the distance of a hit is its z plus 10.
    Ray Down(float x, float y) { return Ray{{x, y, -10}, {0, 0, 1}}; }
};

TEST_F(PhysicsTest, NearestHitOnTheMaskedLayersOnly) {
    // The names must exist before the table below is built, because GetMask looks them up.
    Layers::SetName(8, "Board");
    Layers::SetName(9, "Pen");
    auto* board = Make<PlaneCollider>("board", {0, 0, 5}, 8);
    auto* pen = Make<BoxCollider>("pen", {0, 0, 0}, 9);
    // The nearest of the three, on the layer that the default mask leaves out. It is hit only when
    // the mask includes layer 2.
    Make<SphereCollider>("ignored", {0, 0, -5}, 2);

    struct Case {
        const char* name;
        uint32_t mask;
        const char* object;  // nullptr: no hit
        float distance;
    } cases[] = {
        {"default layers skip Ignore Raycast", Physics::DefaultRaycastLayers, "pen", 9.5f},
        {"board only", Layers::GetMask({"Board"}), "board", 15},
        {"pen only", Layers::GetMask({"Pen"}), "pen", 9.5f},
        {"all layers", Physics::AllLayers, "ignored", 4.5f},
        {"unnamed layer", 1u << 20, nullptr, 0},
    };
    // Distances follow from the front faces: the box at z = -0.5 gives 9.5, the plane at 5 gives
    // 15, and the sphere at -5.5 gives 4.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        bool got = Physics::Raycast(Down(0, 0), hit, Mathf::Infinity, c.mask);
        ASSERT_EQ(got, c.object != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.gameObject()->name, c.object);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_EQ(hit.point, Vector3(0, 0, -10 + c.distance));
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Down(0, 0), hit, Mathf::Infinity, Layers::GetMask({"Board"})));
    EXPECT_EQ(hit.collider, board);
    // The normal points back towards the origin of the ray.
    EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
    // Without a mask the default layers apply, so the pen is found and the nearer sphere is passed
    // over.
    ASSERT_TRUE(Physics::Raycast(Down(0, 0), hit));
    EXPECT_EQ(hit.collider, pen);
}

TEST_F(PhysicsTest, MaximumDistanceDisabledAndTriggers) {
    auto* box = Make<BoxCollider>("box", {0, 0, 0}, 0);
    RaycastHit hit;
    // The front face is 9.5 away: a limit of 9 falls short and 9.6 reaches it.
    EXPECT_FALSE(Physics::Raycast(Down(0, 0), hit, 9.0f));
    EXPECT_TRUE(Physics::Raycast(Down(0, 0), hit, 9.6f));
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Down(0, 0), hit));
    // Enabled again first, so that the next miss is due to the trigger flag alone.
    box->SetEnabled(true);
    box->isTrigger = true;
    EXPECT_FALSE(Physics::Raycast(Down(0, 0), hit));
    // Triggers are hit only when the query asks for them.
    EXPECT_TRUE(Physics::Raycast(Down(0, 0), hit, 100, Physics::AllLayers, QueryTriggerInteraction::Collide));
    // An inactive object is left out even by the query that has just hit it.
    box->gameObject()->SetActive(false);
    EXPECT_TRUE(
        Physics::RaycastAll(Down(0, 0), 100, Physics::AllLayers, QueryTriggerInteraction::Collide).empty());
}

TEST_F(PhysicsTest, ShapesFollowTheirTransform) {
    auto* box = Make<BoxCollider>("box", {10, 0, 0}, 0);
    box->transform()->SetLocalScale({4, 4, 4});
    box->transform()->SetLocalEulerAngles({0, 0, 45});
    auto* sphere = Make<SphereCollider>("sphere", {-10, 0, 0}, 0);
    // At 1.9 from the centre the surface lies at z = -sqrt(4 - 3.61) = -0.6245, and at 2.1 the ray
    // passes by.
    sphere->radius = 2;
    auto* plane = Make<PlaneCollider>("plane", {0, 20, 3}, 0);
    // Reaches 1 to each side of (0, 20), so an offset of 0.9 hits and 1.1 misses.
    plane->size = {2, 2};
    struct Case {
        Vector2 at;
        const char* object;
        float z;  // z of the hit point
    } cases[] = {
        {{10, 2.7f}, "box", 0},  // a rotated 4x4 box reaches 2.83 along its diagonal
        {{10, 2.9f}, nullptr, 0},  {{-10, 0}, "sphere", -2},    {{-10, 1.9f}, "sphere", -0.6245f},
        {{-10, 2.1f}, nullptr, 0}, {{0.9f, 20.9f}, "plane", 3}, {{1.1f, 20}, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        RaycastHit hit;
        bool got = Physics::Raycast(Down(c.at.x, c.at.y), hit);
        ASSERT_EQ(got, c.object != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.gameObject()->name, c.object);
        // The box rows test only whether the ray hits; their z of 0 is a filler, as the scaled
        // front face lies at -2.
        if (std::string(c.object) != "box") {
            EXPECT_NEAR(hit.point.z, c.z, 1e-3f);
        }
    }
}

TEST_F(PhysicsTest, RaycastAllIsSortedAndOriginInsideHitsAtZero) {
    // Created before the nearer box, so the order of the result must come from the distance and
    // not from creation.
    Make<BoxCollider>("far", {0, 0, 8}, 0);
    Make<BoxCollider>("near", {0, 0, 2}, 0);
    auto hits = Physics::RaycastAll(Down(0, 0));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject()->name, "near");
    EXPECT_EQ(hits[1].gameObject()->name, "far");
    RaycastHit hit;
    // Begins at the centre of the near box, which counts as a hit without any travel.
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 2}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.gameObject()->name, "near");
    EXPECT_FLOAT_EQ(hit.distance, 0);
}

TEST_F(PhysicsTest, ScreenPointRayFromTheCameraPicksTheObjectUnderTheFinger) {
    Object* co = Object::Create("Camera");
    co->transform()->SetPosition({0, 0, -10});
    Camera* cam = co->AddComponent<Camera>();
    cam->orthographicSize = 3;  // the default screen is as tall as 6 world units
    auto* left = Make<BoxCollider>("left", {-2, 0, 0}, 0);
    Make<BoxCollider>("right", {2, 0, 0}, 0);
    // The screen point is computed from a world point, so the test holds for any screen size. A
    // height of 0.3 stays inside the box, which reaches 0.5.
    Vector3 screen = cam->WorldToScreenPoint({-2, 0.3f, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay(screen), hit));
    EXPECT_EQ(hit.collider, left);
    EXPECT_NEAR(hit.point.x, -2, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.3f, 1e-3f);
    // The ray returns to the x and y it was made from, but it stops at the front face of the box.
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-3f);
}

}  // namespace
}  // namespace engine
