#pragma once
// Drives the UI of a headless run the way a player would: finds elements by path, reads what they
// show, and taps or drags them through the normal input path, refusing (with the reason) what a
// player could not tap: a hidden element, one that is not interactable, or one covered at its centre.
// A dump lists what is on screen in draw order, one line a graphic, so a screen can be compared as
// text or by its hash.

#include "engine/backend/headless/TestRuntime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

namespace engine::testing {

class UiDriver
{
public:
    explicit UiDriver(TestRuntime& runtime) : _runtime(runtime) {}

    // "Root/Child/Grandchild": a root object of a loaded scene by name, then children by name
    // (inactive ones too). Null when there is none.
    SceneObject* Find(std::string_view path) const;
    // Active, on an enabled canvas and not faded out by a canvas group.
    bool IsShown(std::string_view path) const;
    // The string of the element's text (its own, or the first below it); empty when it has none.
    std::string TextOf(std::string_view path) const;
    // How full the element's image is (0..1); -1 when it has no image.
    float FillOf(std::string_view path) const;

    // Empty when the tap was delivered (and the frames it spans were stepped); otherwise the reason.
    std::string Click(std::string_view path);
    // The same tap for a caller that steps its own frames: empty when it has been injected for the
    // coming frames (`frames` gets how many it spans), otherwise the reason and nothing injected.
    std::string ScheduleClick(std::string_view path, int* frames = nullptr);
    // Presses at the element's centre, moves by `delta` pixels over `seconds` and lifts. Empty on
    // success; otherwise the reason, as for Click.
    std::string Drag(std::string_view path, Vector2 delta, double seconds);

    // What is on screen as drawn by the last UI phase: "path Type [x0 y0 x1 y1] #RRGGBBAA what", one
    // line a graphic, with the rect rounded to whole pixels.
    std::string Dump() const;
    std::uint64_t Hash() const;

private:
    // Why the element at `path` cannot be touched, or empty; `centre` gets its centre in pixels.
    std::string Refusal(std::string_view path, Vector2& centre) const;
    void EnsureDrawn();

    TestRuntime& _runtime;
};

} // namespace engine::testing
