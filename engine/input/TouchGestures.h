#pragma once
// The gesture layer of the game's touch controls: follows each finger (and the left mouse button,
// standing in for a finger when no touch is down) from Input, raises finger down, update and up
// events and recognises swipes. The events are static so that controls can subscribe before the
// component is added; the newest enabled component is the one that runs. Gesture time is unscaled:
// a paused game can still be swiped.
//
// Each frame the events go out in this order: onFingerDown for fingers that touched down, onFingerUpdate
// for every finger that is down (including new ones), onSwipe, then onFingerUp for lifted fingers, which
// have already left Fingers(). A lifted finger never produces a swipe afterwards.
//
// A swipe is a movement of at least `swipeThreshold` pixels within `swipeTime` seconds (measured over the
// last `swipeTime` seconds of the finger's path, so a slow drag never counts and a rest followed by a
// flick does). It fires at most once per finger: as soon as the movement qualifies, or, with
// `swipeOnRelease`, only when the finger is lifted (a canceled touch never swipes on release).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/Finger.h"
#include "engine/input/Swipe.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class TouchGestures : public Component
{
public:
    static constexpr int EXECUTION_ORDER = -10000; // before the game's own updates
    static constexpr float SWIPE_INCHES = 0.25f;   // default threshold, as a distance on the glass

    static Ref<TouchGestures> instance;
    static Event<const Finger&> onFingerDown;
    static Event<const Finger&> onFingerUpdate;
    static Event<const Finger&> onFingerUp;
    static Event<const Finger&, const Swipe&> onSwipe;
    // Installed by the UI toolkit: whether a screen position is over an interactive element.
    static std::function<bool(Vector2)> isOverGui;

    float swipeThreshold; // pixels; SWIPE_INCHES at the screen's dpi by default
    float swipeTime = 0.3f;
    bool swipeOnRelease = false;
    bool useMouse = true;

    TouchGestures();

    void Fields(Archive& a) override;

    // Fingers that are down, in touch-down order; empty while no gesture layer runs.
    static const std::vector<FingerPtr>& Fingers();
    // Mean current and mean touch-down positions; zero for no fingers.
    static Vector2 GetScreenCenter(const std::vector<FingerPtr>& fingers);
    static Vector2 GetStartScreenCenter(const std::vector<FingerPtr>& fingers);

    int ExecutionOrder() const override { return EXECUTION_ORDER; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Sample
    {
        std::int64_t ageNs;
        Vector2 position;
    };
    struct Tracked
    {
        std::shared_ptr<Finger> finger;
        std::vector<Sample> path; // positions within the swipe window, oldest first
        std::int64_t ageNs = 0;
        bool seen = false;
    };
    struct Contact
    {
        int index;
        Vector2 position;
        bool began;
        bool ended;
        bool canceled;
    };

    void GatherContacts(std::vector<Contact>& contacts) const;
    void Track(Tracked& t, const Contact& c, std::int64_t windowNs);
    // An empty path, with the room of a lifted finger's when there is one.
    std::vector<Sample> TakePath();
    void DropAll();

    std::vector<Tracked> _tracked;
    std::vector<FingerPtr> _fingers;
    // Scratch of Update, kept from frame to frame for its room.
    std::vector<Contact> _contacts;
    std::vector<FingerPtr> _downs, _updated, _lifted;
    std::vector<std::pair<FingerPtr, Swipe>> _swipes;
    std::vector<std::vector<Sample>> _sparePaths;
};

} // namespace engine
