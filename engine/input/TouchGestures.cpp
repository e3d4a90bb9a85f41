/*
 * Follows contacts from touch-down to lift and raises finger and swipe events. Each Update ages
 * the tracked fingers, gathers the frame's touches and the mouse as contacts, and matches them to
 * fingers by index. Lifted fingers are then removed and the public list rebuilt before any handler
 * runs, so handlers already see the new state. Events go out by kind: downs, updates, swipes, then
 * ups. Only the component held in instance does this work, and the one enabled last takes that
 * place.
 */
#include "engine/input/TouchGestures.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(TouchGestures);

Ref<TouchGestures> TouchGestures::instance;
Event<const Finger&> TouchGestures::onFingerDown;
Event<const Finger&> TouchGestures::onFingerUpdate;
Event<const Finger&> TouchGestures::onFingerUp;
Event<const Finger&, const Swipe&> TouchGestures::onSwipe;
std::function<bool(Vector2)> TouchGestures::isOverGui;

static StaticReset s_reset([] {
    TouchGestures::instance.reset();
    TouchGestures::onFingerDown.Clear();
    TouchGestures::onFingerUpdate.Clear();
    TouchGestures::onFingerUp.Clear();
    TouchGestures::onSwipe.Clear();
    TouchGestures::isOverGui = nullptr;
});

// Frames are whole nanoseconds, so a swipe lasting exactly swipeTime may come out a few nanoseconds
// longer; this much slack keeps it inside the window.
static constexpr std::int64_t WINDOW_SLACK_NS = 1000;

// The threshold is in pixels and follows the screen's density; with no runtime to ask, it is 100.
TouchGestures::TouchGestures()
    : swipeThreshold(Runtime::HasCurrent() ? Runtime::Current().screen().dpi * SWIPE_INCHES : 100.0f)
{}

void TouchGestures::Fields(Archive& a)
{
    a("swipeThreshold", swipeThreshold);
    a("swipeTime", swipeTime);
    a("swipeOnRelease", swipeOnRelease);
    a("useMouse", useMouse);
}

// The reference is to the live list, which Update and DropAll change; copy it to keep the fingers
// of one moment.
const std::vector<FingerPtr>& TouchGestures::Fingers()
{
    static const std::vector<FingerPtr> none;
    TouchGestures* g = instance.get();
    return g ? g->_fingers : none;
}

Vector2 TouchGestures::GetScreenCenter(const std::vector<FingerPtr>& fingers)
{
    Vector2 sum;
    for (const auto& f : fingers)
        sum += f->screenPosition;
    return fingers.empty() ? Vector2{} : sum / float(fingers.size());
}

Vector2 TouchGestures::GetStartScreenCenter(const std::vector<FingerPtr>& fingers)
{
    Vector2 sum;
    for (const auto& f : fingers)
        sum += f->startScreenPosition;
    return fingers.empty() ? Vector2{} : sum / float(fingers.size());
}

void TouchGestures::OnEnable()
{
    instance = this;
}

void TouchGestures::OnDisable()
{
    DropAll();
    // Another component may have taken over since, and its place must not be cleared.
    if (instance.get() == this)
        instance.reset();
}

// The fingers are marked as up but onFingerUp is not raised, so holders learn of it only from
// isDown.
void TouchGestures::DropAll()
{
    for (auto& t : _tracked)
        t.finger->isDown = false;
    _tracked.clear();
    _fingers.clear();
}

void TouchGestures::GatherContacts(std::vector<Contact>& contacts) const
{
    contacts.clear();
    const int touches = Input::touchCount();
    for (int i = 0; i < touches; ++i) {
        const Touch t = Input::GetTouch(i);
        contacts.push_back({t.fingerId, t.position, t.phase == TouchPhase::Began, t.phase == TouchPhase::Ended,
                            t.phase == TouchPhase::Canceled});
    }
    if (!useMouse)
        return;
    // The mouse starts a finger only on a fresh press with no touches present. Once tracked, it is
    // followed to its release even if touches arrive meanwhile.
    const bool tracking = std::any_of(_tracked.begin(), _tracked.end(),
                                      [](const Tracked& t) { return t.finger->index == Finger::MOUSE_INDEX; });
    const Vector2 pointer = Input::mousePosition();
    if (!tracking && touches == 0 && Input::GetMouseButtonDown(0))
        contacts.push_back({Finger::MOUSE_INDEX, pointer, true, false, false});
    else if (tracking && Input::GetMouseButtonUp(0))
        contacts.push_back({Finger::MOUSE_INDEX, pointer, false, true, false});
    else if (tracking && Input::GetMouseButton(0))
        contacts.push_back({Finger::MOUSE_INDEX, pointer, false, false, false});
}

void TouchGestures::Update()
{
    if (instance.get() != this)
        return;
    const std::int64_t dtNs = Runtime::Current().time().unscaledDeltaNs;
    // A negative or non-finite time counts as 0, which keeps the rounding below well defined and
    // leaves only the slack as the window.
    const float time = std::isfinite(swipeTime) ? std::max(swipeTime, 0.0f) : 0.0f;
    const std::int64_t windowNs = std::llround(double(time) * double(TimeState::NS)) + WINDOW_SLACK_NS;

    // Done before contacts are read, so lastScreenPosition holds the previous frame's position,
    // and a finger still unseen afterwards has lost its touch.
    for (auto& t : _tracked) {
        t.ageNs += dtNs;
        t.finger->age = TimeState::Seconds(t.ageNs);
        t.finger->lastScreenPosition = t.finger->screenPosition;
        t.seen = false;
    }

    auto lift = [&](Tracked& t) {
        t.finger->isDown = false;
        _lifted.push_back(t.finger);
    };

    GatherContacts(_contacts);
    for (const Contact& c : _contacts) {
        // Lifted fingers stay in _tracked until the end of the matching, so isDown is tested to
        // keep a new contact from picking one up.
        auto it = std::find_if(_tracked.begin(), _tracked.end(),
                               [&](const Tracked& t) { return t.finger->isDown && t.finger->index == c.index; });
        if (c.began) {
            if (it != _tracked.end())
                lift(*it); // its end was missed; this is a new touch
            auto f = std::make_shared<Finger>();
            f->index = c.index;
            f->startScreenPosition = f->screenPosition = f->lastScreenPosition = c.position;
            // Asked once, at touch-down; sliding on or off the UI later does not change the
            // answer.
            f->startedOverGui = isOverGui && isOverGui(c.position);
            _tracked.push_back(Tracked{f, TakePath(), 0, true});
            _tracked.back().path.push_back({0, c.position});
            _downs.push_back(f);
            continue;
        }
        if (it == _tracked.end())
            continue; // touched down before this layer was running
        // Tracked before it is lifted, so the final position still counts towards a swipe.
        Track(*it, c, windowNs);
        if (c.ended || c.canceled)
            lift(*it);
    }
    for (auto& t : _tracked)
        if (!t.seen && t.finger->isDown)
            lift(t); // the touch vanished without an end

    // The sample buffers of lifted fingers are kept for TakePath to hand to later ones, which
    // saves allocations.
    std::erase_if(_tracked, [this](Tracked& t) {
        if (t.finger->isDown)
            return false;
        _sparePaths.push_back(std::move(t.path));
        return true;
    });
    _fingers.assign(_tracked.size(), nullptr);
    std::transform(_tracked.begin(), _tracked.end(), _fingers.begin(), [](const Tracked& t) { return t.finger; });

    // Handlers may change the layer (or disable it); raise from copies.
    _updated.assign(_fingers.begin(), _fingers.end());
    for (const auto& f : _downs)
        onFingerDown.Raise(*f);
    for (const auto& f : _updated)
        onFingerUpdate.Raise(*f);
    for (const auto& [f, swipe] : _swipes)
        onSwipe.Raise(*f, swipe);
    for (const auto& f : _lifted)
        onFingerUp.Raise(*f);
    // Emptied, not freed: the fingers are let go and the room kept.
    _downs.clear();
    _updated.clear();
    _swipes.clear();
    _lifted.clear();
}

std::vector<TouchGestures::Sample> TouchGestures::TakePath()
{
    if (_sparePaths.empty())
        return {};
    std::vector<Sample> path = std::move(_sparePaths.back());
    _sparePaths.pop_back();
    path.clear();
    return path;
}

void TouchGestures::Track(Tracked& t, const Contact& c, std::int64_t windowNs)
{
    t.seen = true;
    Finger& f = *t.finger;
    f.screenPosition = c.position;
    t.path.push_back({t.ageNs, c.position});
    // The oldest position within the window stays first.
    auto kept = t.path.begin();
    // With a window of 200 ms and samples at 0, 100, 250 and 350 ms, the cutoff is about 150, so
    // 250 becomes the first. The newest sample is never dropped, so front() below has an element.
    while (kept + 1 != t.path.end() && kept->ageNs < t.ageNs - windowNs)
        ++kept;
    t.path.erase(t.path.begin(), kept);
    const Sample& from = t.path.front();

    // With swipeOnRelease a swipe can fire only on a proper end, not on a cancel; otherwise it
    // fires as soon as the movement is long enough.
    const bool mayFire = swipeOnRelease ? c.ended : true;
    if (f.swiped || !mayFire)
        return;
    const Vector2 delta = c.position - from.position;
    const float length = delta.Magnitude();
    // The test for a length above 0 keeps a resting finger from swiping when the threshold is 0 or
    // less.
    if (length > 0 && length >= std::max(swipeThreshold, 0.0f)) {
        // Stays set for the finger's life, so one touch gives at most one swipe.
        f.swiped = true;
        _swipes.push_back({t.finger, Swipe{Swipe::DirectionOf(delta), delta}});
    }
}

} // namespace engine
