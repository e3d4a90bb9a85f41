#pragma once
// The UI phase of a frame. After LateUpdate it lays out every enabled root canvas (layout elements
// children first, then rects and layout controllers parents first) and builds the frame's draw list:
// canvases by sorting order, each in sibling order, with canvas-group alpha multiplied in, subtrees
// at alpha 0 left out and masks clipping. Beside it goes the list of raycast targets as drawn, which
// the event system hit-tests on the next frame: what the player saw is what a tap reaches.
//
// The flattened tree of each canvas is cached and rebuilt only when the canvas's tree changes shape
// (Transform::treeVersion), so an unchanged screen is laid out and drawn without allocating. A
// subtree that shows nothing and catches nothing (its groups give it alpha 0 and no raycasts) is
// not laid out either: screens kept hidden beside the shown one cost the frame nothing.

#include "engine/core/Ref.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class Component;
class Graphic;
class RectMask2D;
class RectTransform;
class ILayoutElement;
class ILayoutController;
class EventSystem;

// A graphic that pointers can hit, as it was drawn.
struct UiRaycastTarget
{
    Ref<Graphic> graphic;
    Affine2D screenToLocal;
    Rect rect; // local
    ClipRect clip;
    int canvasOrder = 0;
};

class UiSystem
{
public:
    UiSystem();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Canvases join while enabled.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);

    // The UI phase.
    void Update();

    // The pointer events over what this system drew; the runtime runs it after the input poll.
    EventSystem& eventSystem() { return *_events; }

    const DrawList& drawList() const { return _drawList; }
    // Topmost first.
    const std::vector<UiRaycastTarget>& raycastTargets() const { return _targets; }
    // The graphics under a screen point as drawn last, topmost first, into `out` (emptied first).
    void Raycast(Vector2 screen, std::vector<Graphic*>& out) const;
    // The topmost graphic under a screen point; null when none.
    Graphic* RaycastTop(Vector2 screen) const;
    // How many times the cached trees were rebuilt, for tests of the cache.
    std::uint64_t rebuildCount() const { return _rebuilds; }

private:
    struct Node
    {
        RectTransform* rect = nullptr;
        int parent = -1;
        int end = 0; // one past the last node of the subtree
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        RectMask2D* mask = nullptr;
        Canvas* canvas = nullptr; // a root, or a nested canvas that sorts by itself
        int firstElement = 0, elementCount = 0;
        int firstController = 0, controllerCount = 0;
        // Worked out each frame.
        Vector2 size;
        Affine2D toScreen;
        float alpha = 1.0f;
        bool visible = true;
        bool blocksRaycasts = true;
        bool culled = false; // the root of a subtree left out this frame
        ClipRect clip;
    };
    // Nodes [begin, end) laid out and drawn this frame.
    struct Span
    {
        int begin, end;
    };
    struct Root
    {
        Canvas* canvas;
        std::uint64_t treeVersion;
    };
    struct SortGroup
    {
        int node;
        int order;
    };
    // The component beside each interface, so that a frame asks `enabled` without casting.
    struct Element
    {
        ILayoutElement* element;
        Component* component;
    };
    struct Controller
    {
        ILayoutController* controller;
        Component* component;
    };

    bool TreesChanged() const;
    void Rebuild();
    int AddNode(RectTransform& rect, int parent);
    void CombineGroups();
    bool Cullable(int index) const;
    bool InCulledSubtree(int index) const;
    void CalculateLayoutInputs();
    void Layout();
    void PlaceNode(int index);
    void Emit();
    void EmitNode(const Node& node, int canvasOrder);

    std::vector<Canvas*> _canvases;
    bool _canvasesChanged = true;
    std::vector<Root> _roots;
    std::vector<Node> _nodes;
    std::vector<Element> _elements;
    std::vector<Controller> _controllers;
    std::vector<SortGroup> _groups;
    std::vector<Span> _live;
    DrawList _drawList;
    std::vector<UiRaycastTarget> _targets;
    std::uint64_t _rebuilds = 0;
    std::unique_ptr<EventSystem> _events;
};

} // namespace engine
