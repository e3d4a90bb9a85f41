/*
 * Resolves element paths to scene objects, turns gestures on them into injected touches, and reads
 * the screen back as text. Click builds on ScheduleClick; that and Drag make sure a frame has been
 * drawn, then ask Refusal for both the centre to touch and any reason to stop. An empty reason
 * lets the touch go in. Click and Drag step the frames it spans, while ScheduleClick leaves that
 * to its caller.
 */
#include "engine/backend/headless/UiDriver.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/PathSegments.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <cstdio>
#include <typeindex>

namespace engine::testing {

namespace {

// Roots marked for destruction are skipped, so a dying object does not hide a replacement of the
// same name. Among duplicates the first in root order wins.
SceneObject* FindRoot(Scene& scene, std::string_view name)
{
    for (SceneObject* root : scene.RootObjects())
        if (root->name == name && !root->IsMarkedForDestroy())
            return root;
    return nullptr;
}

std::string Quoted(std::string_view path)
{
    return "'" + std::string(path) + "'";
}

} // namespace

SceneObject* UiDriver::Find(std::string_view path) const
{
    std::string_view rest = path;
    std::string_view first = PopPathSegment(rest);
    SceneManager& scenes = _runtime.runtime().scenes();
    SceneObject* root = FindRoot(scenes.ActiveScene(), first);
    // The persistent scene is tried when the active one has no such root. A root found in the
    // active scene settles the choice, even if the rest of the path then fails below it.
    if (!root)
        root = FindRoot(scenes.PersistentScene(), first);
    if (!root)
        return nullptr;
    Transform* found = root->transform().Find(rest);
    return found ? &found->gameObject() : nullptr;
}

bool UiDriver::IsShown(std::string_view path) const
{
    SceneObject* object = Find(path);
    if (!object || !object->activeInHierarchy())
        return false;
    Canvas* canvas = nullptr;
    // Starts at the object itself and stops at the nearest canvas. If that one is disabled the
    // element counts as hidden, whatever canvases lie further up.
    for (Transform* t = &object->transform(); t && !canvas; t = t->parent())
        canvas = t->gameObject().GetComponent<Canvas>();
    return canvas && canvas->isActiveAndEnabled() && CanvasGroup::Of(object->transform()).alpha > 0.0f;
}

std::string UiDriver::TextOf(std::string_view path) const
{
    SceneObject* object = Find(path);
    const Text* text = object ? object->GetComponentInChildren<Text>(true) : nullptr;
    // A missing element, one without text and one whose text is empty all give the same result.
    return text ? text->text : std::string();
}

float UiDriver::FillOf(std::string_view path) const
{
    SceneObject* object = Find(path);
    const Image* image = object ? object->GetComponent<Image>() : nullptr;
    // Clamping keeps a real fill in 0..1, so -1 cannot be mistaken for one. A path that finds no
    // element gives -1 too.
    return image ? Mathf::Clamp01(image->fillAmount) : -1.0f;
}

void UiDriver::EnsureDrawn()
{
    // Hits are tested against what the last UI phase drew: a run that has not drawn yet draws once.
    if (_runtime.runtime().time().frameCount == 0)
        _runtime.Step();
}

// The checks are ordered so that the most specific reason is given: IsShown would also reject an
// inactive object, but with a vaguer message. `centre` is written once the rect is known, so use
// it only when the result is empty.
std::string UiDriver::Refusal(std::string_view path, Vector2& centre) const
{
    SceneObject* object = Find(path);
    if (!object)
        return "no element " + Quoted(path);
    if (!object->activeInHierarchy())
        return Quoted(path) + " is hidden (inactive)";
    if (!IsShown(path))
        return Quoted(path) + " is hidden (not on an enabled canvas, or faded out)";
    const auto* selectable = object->GetComponent<Selectable>();
    // Either the canvas group or the element's own Selectable can block it. An element with no
    // Selectable depends on the group alone.
    if (!CanvasGroup::Of(object->transform()).interactable || (selectable && !selectable->IsInteractable()))
        return Quoted(path) + " is not interactable";
    auto* rect = object->GetComponent<RectTransform>();
    if (!rect)
        return Quoted(path) + " has no rect transform";
    Vector2 corners[4];
    rect->GetWorldCorners(corners);
    // The midpoint of a diagonal is the centre even for a rotated rect: (100, 50) and (300, 150)
    // give (200, 100).
    centre = (corners[0] + corners[2]) * 0.5f;
    Graphic* top = _runtime.runtime().ui().RaycastTop(centre);
    if (!top)
        return "nothing at the centre of " + Quoted(path) + " takes a tap";
    // A hit on a descendant counts as a hit on the element, so a button's own label does not cover
    // it.
    if (!top->transform().IsChildOf(&object->transform()))
        return Quoted(path) + " is covered at its centre by '" + top->transform().Path() + "'";
    return {};
}

std::string UiDriver::Click(std::string_view path)
{
    int frames = 0;
    if (std::string why = ScheduleClick(path, &frames); !why.empty())
        return why;
    _runtime.Step(frames);
    return {};
}

std::string UiDriver::ScheduleClick(std::string_view path, int* frames)
{
    // This may step one frame, even if the tap is then refused.
    EnsureDrawn();
    Vector2 centre;
    if (std::string why = Refusal(path, centre); !why.empty())
        return why;
    const int spans = _runtime.Tap(centre.x, centre.y);
    if (frames)
        *frames = spans;
    return {};
}

std::string UiDriver::Drag(std::string_view path, Vector2 delta, double seconds)
{
    EnsureDrawn();
    Vector2 centre;
    if (std::string why = Refusal(path, centre); !why.empty())
        return why;
    // One point a frame, and n intervals need n + 1 points: 0.5 s at 0.02 s a frame is 25
    // intervals, so 26 points. The minimum of 2 gives a start and an end for a zero duration and
    // keeps the divisor below from being zero.
    const int frames = std::max(2, int(std::lround(seconds / _runtime.frameTime())) + 1);
    std::vector<Vector2> points;
    points.reserve(std::size_t(frames));
    for (int i = 0; i < frames; ++i)
        points.push_back(centre + delta * (float(i) / float(frames - 1)));
    _runtime.Step(_runtime.TouchPath(points));
    return {};
}

std::string UiDriver::Dump() const
{
    std::string out;
    // Holds just the type, rect and colour, and snprintf cuts whatever does not fit. The path and
    // description go straight into `out`, so their length is not bound by it.
    char line[160];
    for (const DrawItem& item : _runtime.runtime().ui().drawList().items) {
        const Graphic* g = item.graphic.get();
        if (!g)
            continue;
        const std::string_view type = ComponentRegistry::Instance().NameOf(typeid(*g));
        // Grows a box from the first corner, so a rotated graphic is listed by its axis-aligned
        // bounds.
        float x0 = item.corners[0].x, y0 = item.corners[0].y, x1 = x0, y1 = y0;
        for (const Vector2& c : item.corners) {
            x0 = std::min(x0, c.x);
            y0 = std::min(y0, c.y);
            x1 = std::max(x1, c.x);
            y1 = std::max(y1, c.y);
        }
        const Color c = g->DrawColor();
        // Clamped before scaling so that each channel stays two hex digits: 1.5 gives FF, and 0.5
        // rounds from 127.5 to 128, or 80.
        auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        std::snprintf(line, sizeof line, " %.*s [%ld %ld %ld %ld] #%02X%02X%02X%02X", int(type.size()), type.data(),
                      std::lround(x0), std::lround(y0), std::lround(x1), std::lround(y1), byte(c.r), byte(c.g),
                      byte(c.b), byte(c.a));
        out += g->transform().Path();
        out += line;
        std::string what;
        g->Describe(what);
        if (!what.empty())
            out += " " + what;
        out += '\n';
    }
    return out;
}

std::uint64_t UiDriver::Hash() const
{
    // 64-bit FNV-1a over the dump's bytes: xor first, then multiply, wrapping on overflow. The
    // unsigned char keeps bytes above 127 from being sign-extended into the hash.
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char ch : Dump()) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace engine::testing
