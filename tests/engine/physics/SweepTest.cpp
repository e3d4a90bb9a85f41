#include "PhysicsTestKit.h"

#include <map>
#include <set>

using namespace physics_test;

namespace {

// Keeps the set of names each object is touching, from the enters and exits it hears.
class Touching : public engine::Component
{
public:
    std::set<std::string> names;

protected:
    void OnTriggerEnter(engine::Collider& o) override { Add(o.gameObject().name); }
    void OnTriggerExit(engine::Collider& o) override { names.erase(o.gameObject().name); }
    void OnCollisionEnter(const engine::Collision& c) override { Add(c.collider->gameObject().name); }
    void OnCollisionExit(const engine::Collision& c) override { names.erase(c.collider->gameObject().name); }

private:
    void Add(const std::string& n) { EXPECT_TRUE(names.insert(n).second) << name() << " entered " << n << " twice"; }
};

struct Item
{
    SceneObject* object;
    Vector3 size;
    bool hasBody;
};

bool Overlap(const Item& a, const Item& b)
{
    const Vector3 p = a.object->transform().position(), q = b.object->transform().position();
    auto axis = [](float pa, float sa, float pb, float sb) {
        return pa - sa / 2 <= pb + sb / 2 && pb - sb / 2 <= pa + sa / 2;
    };
    return axis(p.x, a.size.x, q.x, b.size.x) && axis(p.y, a.size.y, q.y, b.size.y) &&
           axis(p.z, a.size.z, q.z, b.size.z);
}

// Objects are moved by teleports only (nothing is swept), so the contacts after each step must be
// exactly the pairs a check of every pair against every other finds.
TEST(PhysicsSweep, FindsTheSamePairsAsCheckingEveryPair)
{
    engine::testing::TestRuntime rt(OneStepPerFrame());
    engine::RandomGenerator random(3);
    std::vector<Item> items;
    auto place = [&](Item& it) {
        // Half the objects crowd one spot, like parked pool items; the others spread along the road.
        const bool parked = random.Value() < 0.3f;
        it.object->transform().localPosition =
            parked ? Vector3{0, 0, -666}
                   : Vector3{random.Range(-6.0f, 6.0f), random.Range(0.0f, 2.0f), random.Range(0.0f, 120.0f)};
    };
    for (int i = 0; i < 90; ++i) {
        Item it{SceneObject::Create("Obj" + std::to_string(i)),
                {random.Range(0.5f, 3.0f), random.Range(0.5f, 2.0f), random.Range(0.1f, 12.0f)},
                i % 3 != 0};
        auto* box = it.object->AddComponent<BoxCollider>();
        box->size = it.size;
        box->isTrigger = i % 2 == 0;
        it.object->AddComponent<Touching>();
        if (it.hasBody) {
            auto* body = it.object->AddComponent<Rigidbody>();
            body->isKinematic = true;
        }
        place(it);
        items.push_back(it);
    }
    std::size_t contacts = 0;
    for (int step = 0; step < 40; ++step) {
        for (Item& it : items)
            if (random.Value() < 0.25f)
                place(it);
        rt.Step();
        for (const Item& a : items) {
            std::set<std::string> expected;
            for (const Item& b : items)
                if (&a != &b && (a.hasBody || b.hasBody) && Overlap(a, b))
                    expected.insert(b.object->name);
            ASSERT_EQ(a.object->GetComponent<Touching>()->names, expected) << a.object->name << " at step " << step;
            contacts += expected.size();
        }
    }
    EXPECT_GT(contacts, 400u); // the scene really crowds
}

} // namespace
