// Scene objects: components and their search, lookup by name and tag, activation, weak
// references and deferred destruction.

#include "Journal.h"

#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

using namespace engine;
using coretest::Journal;
using coretest::Recorder;
using engine::testing::TestRuntime;

namespace {

// The id tells instances apart, so a test can compare search results by content and order.
class Marker : public Component
{
public:
    explicit Marker(std::string id = {}) : id(std::move(id)) {}
    std::string id;
};

// Matches a search for Marker as well as one for its own type, which lets the tests check lookups
// through a base class.
class DerivedMarker : public Marker
{
public:
    using Marker::Marker;
};

// Never attached to an object here, so a search for it must come back empty.
class Other : public Component
{};

// Keeps the order of the given list. Each entry is dereferenced, so the list must not hold null.
std::vector<std::string> Ids(const std::vector<Marker*>& markers)
{
    std::vector<std::string> ids;
    for (const Marker* m : markers)
        ids.push_back(m->id);
    return ids;
}

TEST(SceneObject, AddAndGetComponents)
{
    TestRuntime rt;
    auto* o = SceneObject::Create("O");
    auto* first = o->AddComponent<Marker>("first");
    auto* derived = o->AddComponent<DerivedMarker>("derived");

    // Both components match Marker; the one attached first wins.
    EXPECT_EQ(o->GetComponent<Marker>(), first);
    EXPECT_EQ(o->GetComponent<DerivedMarker>(), derived);
    EXPECT_EQ(o->GetComponent<Other>(), nullptr);
    EXPECT_EQ(o->GetComponent<Transform>(), &o->transform());
    // Asking a component searches the object it sits on, so one component can find its neighbours.
    EXPECT_EQ(first->GetComponent<DerivedMarker>(), derived);
    EXPECT_EQ(Ids(o->GetComponents<Marker>()), (std::vector<std::string>{"first", "derived"}));
    EXPECT_EQ(&first->gameObject(), o);
    EXPECT_EQ(first->name(), "O");

    // A component marked for destruction is no longer found.
    Destroy(first);
    EXPECT_EQ(o->GetComponent<Marker>(), derived);

    // Attaching null adds nothing: it returns null and logs an error that names the object.
    EXPECT_EQ(o->Attach(nullptr), nullptr);
    EXPECT_TRUE(rt.log().Contains("no component given for 'O'", LogLevel::Error));
}

TEST(SceneObject, ComponentSearchFollowsHierarchyOrder)
{
    TestRuntime rt;
    // root
    //   a            (Marker a)
    //     a1         (Marker a1, inactive)
    //     a2         (Marker a2)
    //   b            (Marker b1, Marker b2)
    auto* root = SceneObject::Create("root");
    auto* a = SceneObject::Create("a", &root->transform());
    auto* a1 = SceneObject::Create("a1", &a->transform());
    auto* a2 = SceneObject::Create("a2", &a->transform());
    auto* b = SceneObject::Create("b", &root->transform());
    // Components are attached in nearly the opposite order to the tree, so a search that followed
    // attachment order would start with b1 instead of a.
    b->AddComponent<Marker>("b1");
    b->AddComponent<Marker>("b2");
    a2->AddComponent<Marker>("a2");
    a1->AddComponent<Marker>("a1");
    a->AddComponent<Marker>("a");
    a1->SetActive(false);

    // The search goes depth first, an object before its children. The inactive a1 is left out
    // unless true is passed.
    EXPECT_EQ(Ids(root->GetComponentsInChildren<Marker>()), (std::vector<std::string>{"a", "a2", "b1", "b2"}));
    EXPECT_EQ(Ids(root->GetComponentsInChildren<Marker>(true)),
              (std::vector<std::string>{"a", "a1", "a2", "b1", "b2"}));
    std::vector<Marker*> kept = root->GetComponentsInChildren<Marker>(true);
    // The vector holds five markers before this call. Without emptying it the result would have
    // seven entries instead of two.
    a->GetComponentsInChildren(kept);
    EXPECT_EQ(Ids(kept), (std::vector<std::string>{"a", "a2"})) << "into a kept vector, emptied first";
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, "a");
    // The search begins at the object itself, and a1 is inactive, so even its own marker is found
    // only when inactive objects are included.
    EXPECT_EQ(a1->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(a1->GetComponentInChildren<Marker>(true)->id, "a1");

    // Sibling order, not creation order, decides.
    b->transform().SetAsFirstSibling();
    // With b now ahead of a, the same search meets b1 first.
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, "b1");

    EXPECT_EQ(a2->GetComponentInParent<Marker>()->id, "a2");
    auto* bare = SceneObject::Create("bare", &a2->transform());
    // The upward search also starts at the object itself and climbs until something matches: bare
    // has no marker, so its parent a2 supplies it.
    EXPECT_EQ(bare->GetComponentInParent<Marker>()->id, "a2");
    // Markers below the root do not count, and there is nothing above it to try.
    EXPECT_EQ(root->GetComponentInParent<Marker>(), nullptr);
}

TEST(SceneObject, FindByNamePathAndTag)
{
    TestRuntime rt;
    auto* ui = SceneObject::Create("UI");
    auto* panel = SceneObject::Create("Panel", &ui->transform());
    auto* button = SceneObject::Create("Button", &panel->transform());
    auto* hidden = SceneObject::Create("Hidden", &ui->transform());
    hidden->SetActive(false);
    auto* player = SceneObject::Create("Car");
    player->tag = "Player";
    // Shares its name with the player, which makes the order of lookup visible and gives Find a
    // second match once the player is destroyed.
    auto* rival1 = SceneObject::Create("Car");
    rival1->tag = "Rival";
    auto* rival2 = SceneObject::Create("Rival2");
    rival2->tag = "Rival";
    // Moves this object to the persistent scene, so the lookups below have to cover both scenes.
    DontDestroyOnLoad(rival2);

    EXPECT_EQ(SceneObject::Find("Button"), button); // any depth
    EXPECT_EQ(SceneObject::Find("UI/Panel/Button"), button);
    EXPECT_EQ(SceneObject::Find("Panel/Button"), nullptr); // a path starts at a root
    EXPECT_EQ(SceneObject::Find("UI/Missing"), nullptr);
    EXPECT_EQ(SceneObject::Find("Hidden"), nullptr); // inactive objects are not found
    EXPECT_EQ(SceneObject::Find("UI/Hidden"), nullptr);
    EXPECT_EQ(SceneObject::Find("Car"), player);    // the first in creation order
    EXPECT_EQ(SceneObject::Find("Rival2"), rival2); // persistent objects too

    EXPECT_EQ(SceneObject::FindWithTag("Player"), player);
    EXPECT_TRUE(player->CompareTag("Player"));
    EXPECT_EQ(SceneObject::FindGameObjectsWithTag("Rival"), (std::vector<SceneObject*>{rival1, rival2}));
    EXPECT_EQ(SceneObject::FindWithTag("Nobody"), nullptr);

    Destroy(player); // marked objects are gone from lookups at once
    // No Step has run since Destroy, so the player still exists; the mark alone hides it and the
    // second Car takes its place.
    EXPECT_EQ(SceneObject::Find("Car"), rival1);
    EXPECT_EQ(SceneObject::FindWithTag("Player"), nullptr);
}

TEST(SceneObject, ActivationFollowsTheHierarchy)
{
    // Declared before the runtime so that it is destroyed after it: Recorder hooks that run during
    // teardown still write here.
    Journal journal;
    TestRuntime rt;
    auto* parent = SceneObject::Create("Parent");
    auto* child = SceneObject::Create("Child", &parent->transform());
    child->AddComponent<Recorder>(&journal);
    // Drops the Awake and OnEnable written when the Recorder was attached, leaving only what the
    // activation changes cause.
    journal.entries.clear();

    parent->SetActive(false);
    // The object's own flag and its effective state are separate: switching the parent off leaves
    // the child's flag set but makes it inactive in the hierarchy.
    EXPECT_FALSE(parent->activeSelf());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    child->SetActive(false); // no change below an inactive parent
    parent->SetActive(true);
    EXPECT_FALSE(child->activeInHierarchy());
    child->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());

    // Moving under an inactive parent deactivates, and back out reactivates.
    auto* off = SceneObject::Create("Off");
    off->SetActive(false);
    child->transform().SetParent(&off->transform());
    EXPECT_FALSE(child->activeInHierarchy());
    child->transform().SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy());

    // The four entries come from switching the parent off, switching the child back on, moving it
    // under Off and moving it out. Switching the child off below an inactive parent, and then the
    // parent on, changed no effective state and ran no hook.
    EXPECT_EQ(journal.Texts(), (std::vector<std::string>{"OnDisable", "OnEnable", "OnDisable", "OnEnable"}));

    // Disabling the component alone runs its hook once; enabling on an inactive object waits.
    auto* recorder = child->GetComponent<Recorder>();
    journal.entries.clear();
    recorder->SetEnabled(false);
    recorder->SetEnabled(false);
    child->SetActive(false);
    recorder->SetEnabled(true);
    EXPECT_TRUE(recorder->enabled());
    EXPECT_FALSE(recorder->isActiveAndEnabled());
    child->SetActive(true);
    EXPECT_TRUE(recorder->isActiveAndEnabled());
    // OnDisable comes from the first SetEnabled(false). The repeat and the object's deactivation
    // find the component already off, and SetEnabled(true) only sets the flag, so OnEnable waits
    // for the object to become active.
    EXPECT_EQ(journal.Texts(), (std::vector<std::string>{"OnDisable", "OnEnable"}));
}

TEST(SceneObject, DestroyIsDeferredToTheEndOfTheFrame)
{
    Journal journal;
    TestRuntime rt;
    auto* parent = SceneObject::Create("Parent");
    auto* child = SceneObject::Create("Child", &parent->transform());
    // Weak references to two objects, a component and a transform. Only the parent is passed to
    // Destroy, yet each of them must become null.
    Ref<SceneObject> parentRef = parent;
    Ref<SceneObject> childRef = child;
    Ref<Recorder> recorder = child->AddComponent<Recorder>(&journal);
    Ref<Transform> childTransform = &child->transform();

    Destroy(parent);
    Destroy(parent); // twice is harmless
    // Still alive until the frame ends: the objects can be read.
    ASSERT_TRUE(parentRef);
    EXPECT_TRUE(childRef);
    EXPECT_TRUE(recorder);
    // The mark spreads to the child at once; only the actual destruction waits.
    EXPECT_TRUE(parent->IsMarkedForDestroy());
    EXPECT_TRUE(child->IsMarkedForDestroy());
    EXPECT_EQ(childRef->name, "Child");

    rt.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorder);
    EXPECT_FALSE(childTransform);
    EXPECT_EQ(parentRef.get(), nullptr);
    EXPECT_TRUE(parentRef == nullptr);
    EXPECT_EQ(journal.Texts().back(), "OnDestroy");
    EXPECT_TRUE(rt.runtime().scenes().ActiveScene().RootObjects().empty());
}

TEST(SceneObject, DestroyingAComponentLeavesItsObject)
{
    Journal journal;
    TestRuntime rt;
    auto* o = SceneObject::Create("O");
    Ref<Recorder> recorder = o->AddComponent<Recorder>(&journal);
    Ref<Marker> marker = o->AddComponent<Marker>();
    Destroy(recorder.get());
    EXPECT_TRUE(recorder);
    rt.Step();
    EXPECT_FALSE(recorder);
    EXPECT_TRUE(marker);
    // The component leaves the list only at the end of the frame, so the size is read after the
    // Step.
    EXPECT_EQ(o->Components().size(), 2u); // transform and marker
    // A frame has run, but there is no Start or Update: the Recorder was marked before its first
    // frame. OnDisable still precedes OnDestroy.
    EXPECT_EQ(journal.Texts(), (std::vector<std::string>{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));

    Destroy(&o->transform()); // refused: destroy the object instead
    rt.Step();
    EXPECT_TRUE(marker);
    EXPECT_TRUE(rt.log().Contains("transform cannot be destroyed", LogLevel::Error));
}

TEST(SceneObject, AChildMovedAwayFromADestroyedParentIsStillDestroyed)
{
    TestRuntime rt;
    auto* parent = SceneObject::Create("Parent");
    auto* keeper = SceneObject::Create("Keeper");
    Ref<SceneObject> child = SceneObject::Create("Child", &parent->transform());
    Destroy(parent);
    // The child was marked together with its parent, and the mark stays with it under the new one.
    // Its destruction also has to take it off the keeper's child list.
    child->transform().SetParent(&keeper->transform());
    rt.Step();
    EXPECT_FALSE(child);
    EXPECT_EQ(keeper->transform().childCount(), 0);
}

TEST(SceneObject, DestructionHooksThatNeverStopDoNotHangTheFrame)
{
    // Each one destroyed leaves a fresh one, marked for destruction, behind.
    struct Hydra : Component
    {
        int* destroyed;
        explicit Hydra(int* d) : destroyed(d) {}
        // Marks the new object straight away, so an OnDestroy that calls this always leaves more
        // work for the pass that is running.
        static void Grow(int* destroyed)
        {
            auto* head = SceneObject::Create("Head");
            head->AddComponent<Hydra>(destroyed);
            Destroy(head);
        }
        void OnDestroy() override
        {
            ++*destroyed;
            Grow(destroyed);
        }
    };
    TestRuntime rt;
    int destroyed = 0;
    Hydra::Grow(&destroyed);
    rt.Step();
    // More than one hook must run in the frame, since destruction goes on through objects marked
    // meanwhile, but it must give up at some point, log an error and let Step return.
    const int firstFrame = destroyed;
    EXPECT_GT(firstFrame, 1);
    EXPECT_TRUE(rt.log().Contains("destruction hooks keep destroying more", LogLevel::Error));
    rt.Step(); // the rest goes on in the next frame
    EXPECT_GT(destroyed, firstFrame);
}

TEST(SceneObject, RefsCompareAndConvert)
{
    TestRuntime rt;
    auto* o = SceneObject::Create("O");
    auto* m = o->AddComponent<DerivedMarker>();
    Ref<DerivedMarker> derived = m;
    // A reference to a derived type converts to one of a base type and still compares equal to it.
    Ref<Component> base = derived;
    Ref<Marker> none;
    EXPECT_TRUE(base == derived);
    EXPECT_TRUE(derived == m);
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == nullptr);
    // Resetting clears this one reference; the component and the other reference to it are
    // untouched.
    base.reset();
    EXPECT_FALSE(base);
    EXPECT_TRUE(derived);
    EXPECT_EQ(derived->gameObject().name, "O");
}

TEST(SceneObject, SendMessageReachesEveryComponent)
{
    struct Listener : Component
    {
        std::vector<std::string> heard;
        bool OnMessage(std::string_view message, const MessageArg& arg) override
        {
            // std::get<int> demands that the argument holds an int, as both messages sent below
            // do.
            heard.push_back(std::string(message) + ":" + std::to_string(std::get<int>(arg)));
            // The return value says whether the message was handled, and SendMessage passes that
            // on: true for Known, false for Unknown.
            return message == "Known";
        }
    };
    TestRuntime rt;
    auto* o = SceneObject::Create("O");
    auto* a = o->AddComponent<Listener>();
    auto* b = o->AddComponent<Listener>();
    EXPECT_TRUE(o->SendMessage("Known", 3));
    EXPECT_FALSE(o->SendMessage("Unknown", 4));
    EXPECT_EQ(a->heard, (std::vector<std::string>{"Known:3", "Unknown:4"}));
    // The second listener heard Known although the first had already handled it, so handling a
    // message does not stop it from reaching the others.
    EXPECT_EQ(b->heard, a->heard);
}

} // namespace
