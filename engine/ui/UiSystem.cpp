/*
 * Turns the active canvases into one draw list and a list of raycast targets on each Update. The
 * object trees are flattened into a node array in pre-order, parents before children, and this is
 * rebuilt only when a tree or the set of canvases changes. The passes then run over that array:
 * group alpha and culling going down, layout inputs going up, placement going down, and drawing by
 * canvas order. Raycasts read the targets left by the last Update.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Guard.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

UiSystem::UiSystem() : _events(std::make_unique<EventSystem>(*this)) {}
UiSystem::~UiSystem() = default;

void UiSystem::AddCanvas(Canvas* canvas)
{
    if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) {
        _canvases.push_back(canvas);
        _canvasesChanged = true;
    }
}

void UiSystem::RemoveCanvas(Canvas* canvas)
{
    if (std::erase(_canvases, canvas) > 0)
        _canvasesChanged = true;
}

bool UiSystem::TreesChanged() const
{
    // This is tested first because the roots may still list a canvas that has since been removed.
    if (_canvasesChanged)
        return true;
    for (const Root& root : _roots)
        if (root.canvas->transform().treeVersion() != root.treeVersion)
            return true;
    return false;
}

// Appends the object and then its active children, so a parent's index is lower than its
// children's and a subtree is the unbroken range from index to end. The passes rely on both. For a
// root 0 with children 1 and 2, and 3 under 2, the ends are 4, 2, 4 and 4.
int UiSystem::AddNode(RectTransform& rect, int parent)
{
    const int index = int(_nodes.size());
    _nodes.push_back({});
    Node& node = _nodes.back();
    node.rect = &rect;
    node.parent = parent;
    // The node's elements and controllers are gathered before any child is visited, so each set is
    // one unbroken run described by a start and a count.
    node.firstElement = int(_elements.size());
    node.firstController = int(_controllers.size());
    for (const auto& owned : rect.gameObject().Components()) {
        Component* c = owned.get();
        if (c->IsMarkedForDestroy())
            continue;
        // The first graphic, group and mask found are the ones used. A nested canvas is noted only
        // if it overrides sorting, since a noted canvas starts a sort group of its own.
        if (auto* g = dynamic_cast<Graphic*>(c); g && !node.graphic)
            node.graphic = g;
        else if (auto* group = dynamic_cast<CanvasGroup*>(c); group && !node.group)
            node.group = group;
        else if (auto* mask = dynamic_cast<RectMask2D*>(c); mask && !node.mask)
            node.mask = mask;
        else if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && (parent < 0 || canvas->overrideSorting))
            node.canvas = canvas;
        // Tested apart from the chain above because one component can have several roles; a Text
        // is both a graphic and a layout element.
        if (auto* element = dynamic_cast<ILayoutElement*>(c))
            _elements.push_back({element, c});
        if (auto* controller = dynamic_cast<ILayoutController*>(c))
            _controllers.push_back({controller, c});
    }
    node.elementCount = int(_elements.size()) - node.firstElement;
    node.controllerCount = int(_controllers.size()) - node.firstController;
    if (node.canvas)
        _groups.push_back({index, 0});
    for (Transform* child : rect.transform().children()) {
        SceneObject& o = child->gameObject();
        if (!o.activeSelf() || o.IsMarkedForDestroy())
            continue;
        if (auto* childRect = o.GetComponent<RectTransform>())
            AddNode(*childRect, index);
    }
    // The node is looked up again by index because adding children may have moved the array and
    // left the earlier reference dangling.
    _nodes[std::size_t(index)].end = int(_nodes.size());
    return index;
}

void UiSystem::Rebuild()
{
    ++_rebuilds;
    _nodes.clear();
    _elements.clear();
    _controllers.clear();
    _groups.clear();
    _roots.clear();
    for (Canvas* canvas : _canvases) {
        // Nested canvases are skipped here, as AddNode reaches them from their root; starting from
        // them too would add their nodes twice.
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas())
            continue;
        _roots.push_back({canvas, canvas->transform().treeVersion()});
        AddNode(RectTransform::Of(canvas->gameObject()), -1);
    }
    _canvasesChanged = false;
}

// Works out each node's alpha, raycast blocking and visibility from its parent, which pre-order
// has already finished. A group at 0.5 inside another at 0.5 gives 0.25. Subtrees that can be
// culled are jumped over, and the ranges between them go into _live for the layout passes.
void UiSystem::CombineGroups()
{
    _live.clear();
    int begin = 0;
    for (int i = 0; i < int(_nodes.size()); ++i) {
        Node& node = _nodes[std::size_t(i)];
        node.alpha = 1.0f;
        node.blocksRaycasts = true;
        node.visible = true;
        if (node.parent >= 0) {
            const Node& parent = _nodes[std::size_t(node.parent)];
            node.alpha = parent.alpha;
            node.blocksRaycasts = parent.blocksRaycasts;
            node.visible = parent.visible;
        }
        if (node.group && node.group->enabled()) {
            // Ignoring parents resets alpha and blocking but not visible, which keeps the value
            // taken from the parent.
            if (node.group->ignoreParentGroups) {
                node.alpha = 1.0f;
                node.blocksRaycasts = true;
            }
            node.alpha *= node.group->alpha;
            node.blocksRaycasts = node.blocksRaycasts && node.group->blocksRaycasts;
        }
        // Below a group at alpha 0 nothing shows, not even under a group that ignores its parents.
        node.visible = node.visible && node.alpha > 0.0f;
        node.culled = Cullable(i);
        if (node.culled) {
            // With ten nodes and a culled subtree from 3 to 6, the live spans are 0 to 3 and 6 to
            // 10. Setting i to end - 1 lets the loop's own step land on the first node after the
            // subtree, whose nodes keep whatever flags they had.
            if (begin < i)
                _live.push_back({begin, i});
            begin = node.end;
            i = node.end - 1;
        }
    }
    if (begin < int(_nodes.size()))
        _live.push_back({begin, int(_nodes.size())});
}

bool UiSystem::Cullable(int index) const
{
    // A hidden node that still blocks raycasts stays live, and so does one whose parent has a
    // layout controller, enabled or not.
    const Node& node = _nodes[std::size_t(index)];
    // A layout group above sizes its children by what they ask for, hidden or not.
    return !node.visible && !node.blocksRaycasts &&
           (node.parent < 0 || _nodes[std::size_t(node.parent)].controllerCount == 0);
}

// Needed because CombineGroups does not visit nodes below a culled root, so their own flags cannot
// show that they are culled.
bool UiSystem::InCulledSubtree(int index) const
{
    // A flag left from an earlier frame lies inside a subtree culled now, whose root is on the way up.
    for (int i = index; i >= 0; i = _nodes[std::size_t(i)].parent)
        if (_nodes[std::size_t(i)].culled)
            return true;
    return false;
}

void UiSystem::CalculateLayoutInputs()
{
    // Reverse pre-order visits every child before its parent.
    for (auto span = _live.rbegin(); span != _live.rend(); ++span)
        for (int i = span->end - 1; i >= span->begin; --i) {
            const Node& node = _nodes[std::size_t(i)];
            for (int e = 0; e < node.elementCount; ++e) {
                const Element& element = _elements[std::size_t(node.firstElement + e)];
                // Whether a component is enabled is read on each pass, since the lists also hold
                // disabled ones.
                if (element.component->enabled())
                    Guarded("layout input", [&] { element.element->CalculateLayoutInput(); });
            }
        }
}

// Sets one node's size, screen transform and clip. The parent must have been placed already, as
// all three build on its values. Controllers run in two rounds: those that size their own node
// before it is placed, and those that arrange children afterwards, when its size is known and the
// children are still to come.
void UiSystem::PlaceNode(int index)
{
    Node& node = _nodes[std::size_t(index)];
    auto runControllers = [&](bool self) {
        for (int k = 0; k < node.controllerCount; ++k) {
            const Controller& controller = _controllers[std::size_t(node.firstController + k)];
            if (controller.component->enabled() && controller.controller->controlsSelf() == self)
                Guarded("layout", [&] { controller.controller->SetLayout(); });
        }
    };
    runControllers(true);
    RectTransform& rect = *node.rect;
    const Transform& t = rect.transform();
    // A root has no parent to take a size from, so the canvas is fitted to the screen first and
    // sizeDelta is read after that.
    if (node.parent < 0) {
        node.canvas->FitToScreen();
        node.size = rect.sizeDelta;
        node.toScreen = node.canvas->RootToScreen();
        node.clip = {};
    } else {
        const Node& parent = _nodes[std::size_t(node.parent)];
        node.size = rect.Place(parent.size, parent.rect->pivot);
        // With x, y and z all zero there is no rotation, so the conversion to angles is skipped.
        // Otherwise only the angle about z enters the 2D transform.
        const Quaternion& q = t.localRotation;
        const float degrees = (q.x == 0 && q.y == 0 && q.z == 0) ? 0.0f : t.localEulerAngles().z;
        node.toScreen = parent.toScreen * Affine2D::TRS({t.localPosition.x, t.localPosition.y}, degrees,
                                                        {t.localScale.x, t.localScale.y});
        node.clip = parent.clip;
    }
    if (node.mask && node.mask->enabled()) {
        const Rect r = rect.rect();
        // A negative scale can swap the two corners, so they are sorted: x values of 100 and 20
        // become a clip from 20 to 100. Intersecting with the inherited clip means a nested mask
        // can narrow the area but not widen it.
        const Vector2 a = node.toScreen.Apply(r.min()), b = node.toScreen.Apply(r.max());
        ClipRect own{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), true};
        node.clip = node.clip.Intersect(own);
    }
    runControllers(false);
}

void UiSystem::Layout()
{
    // Spans and their nodes are taken in rising order, which places parents before children.
    for (const Span& span : _live)
        for (int i = span.begin; i < span.end; ++i)
            PlaceNode(i);
}

// Adds one graphic to the raycast targets and the draw list. A node that is hidden, has no enabled
// graphic or is clipped to nothing adds to neither.
void UiSystem::EmitNode(const Node& node, int canvasOrder)
{
    Graphic* graphic = node.graphic;
    if (!node.visible || !graphic || !graphic->enabled() || node.clip.IsEmpty())
        return;
    const Vector2 size = node.size;
    const Vector2 pivot = node.rect->pivot;
    // The rect is relative to the pivot: a size of 100 by 40 with the pivot at (0.5, 0.5) starts
    // at (-50, -20).
    const Rect rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // This comes before the drawsGeometry test so that a graphic which draws nothing can still
    // receive hits.
    if (graphic->raycastTarget && node.blocksRaycasts) {
        UiRaycastTarget target;
        target.graphic = graphic;
        node.toScreen.Invert(target.screenToLocal);
        target.rect = rect;
        target.clip = node.clip;
        target.canvasOrder = canvasOrder;
        _targets.push_back(std::move(target));
    }
    if (!graphic->drawsGeometry())
        return;
    const UiMesh& mesh = graphic->Mesh(rect);
    Color tint = graphic->DrawColor();
    // Group alpha goes into the tint applied to the copied vertices, so the graphic's own mesh is
    // left as it was built.
    tint.a *= node.alpha;
    DrawItem item;
    item.graphic = Ref<const Graphic>(graphic);
    item.corners[0] = node.toScreen.Apply({rect.xMin(), rect.yMin()});
    item.corners[1] = node.toScreen.Apply({rect.xMin(), rect.yMax()});
    item.corners[2] = node.toScreen.Apply({rect.xMax(), rect.yMax()});
    item.corners[3] = node.toScreen.Apply({rect.xMax(), rect.yMin()});
    item.clip = node.clip;
    item.firstVertex = std::uint32_t(_drawList.vertices.size());
    item.firstIndex = std::uint32_t(_drawList.indices.size());
    item.canvasOrder = canvasOrder;
    for (const UiMesh::Segment& segment : mesh.segments) {
        if (segment.indexCount == 0)
            continue;
        // The segment's own vertices, mapped and tinted, as one run of the draw list.
        const auto base = std::uint32_t(_drawList.vertices.size());
        // The lowest and highest index give the vertex range to copy. For indices 4, 5, 6, 4, 6, 7
        // and base 20, vertices 4 to 7 are copied to 20 to 23, and index 6 becomes 20 + 6 - 4 =
        // 22.
        std::uint32_t lowest = UINT32_MAX, highest = 0;
        for (std::uint32_t k = 0; k < segment.indexCount; ++k) {
            const std::uint32_t v = mesh.indices[segment.firstIndex + k];
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        for (std::uint32_t v = lowest; v <= highest; ++v) {
            const UiVertex& in = mesh.vertices[v];
            _drawList.vertices.push_back(
                {node.toScreen.Apply(in.position), in.uv,
                 Color{in.color.r * tint.r, in.color.g * tint.g, in.color.b * tint.b, in.color.a * tint.a}});
        }
        const auto first = std::uint32_t(_drawList.indices.size());
        for (std::uint32_t k = 0; k < segment.indexCount; ++k)
            _drawList.indices.push_back(base + mesh.indices[segment.firstIndex + k] - lowest);
        auto& batches = _drawList.batches;
        // Only the last batch may be extended. Its indices end where the new ones begin, so a
        // larger count covers them, and joining an earlier batch would change the order of
        // painting.
        if (!batches.empty() && batches.back().texture == segment.texture && batches.back().clip == node.clip &&
            batches.back().grey == graphic->grey)
            batches.back().indexCount += segment.indexCount;
        else
            batches.push_back({segment.texture, node.clip, graphic->grey, first, segment.indexCount});
    }
    item.vertexCount = std::uint32_t(_drawList.vertices.size()) - item.firstVertex;
    item.indexCount = std::uint32_t(_drawList.indices.size()) - item.firstIndex;
    _drawList.items.push_back(std::move(item));
}

// Draws the sort groups from the lowest order to the highest, each one a canvas with its subtree.
// Targets are gathered in that same order and reversed at the end, so the first one that matches a
// point is the topmost.
void UiSystem::Emit()
{
    _drawList.Clear();
    _targets.clear();
    // Orders are read again on each call, so they are current without a rebuild. The sort moves a
    // group only past a strictly higher order: A 0, B 5, C 0 becomes A, C, B, with A still before
    // C.
    for (SortGroup& group : _groups)
        group.order = _nodes[std::size_t(group.node)].canvas->EffectiveSortingOrder();
    // Stable and in place: std::stable_sort would take a buffer from the heap every frame, and
    // there are only a few canvases.
    for (std::size_t i = 1; i < _groups.size(); ++i)
        for (std::size_t j = i; j > 0 && _groups[j].order < _groups[j - 1].order; --j)
            std::swap(_groups[j], _groups[j - 1]);
    for (const SortGroup& group : _groups) {
        if (InCulledSubtree(group.node))
            continue;
        const int end = _nodes[std::size_t(group.node)].end;
        for (int i = group.node; i < end; ++i) {
            const Node& node = _nodes[std::size_t(i)];
            // A nested sort group is left out here, since drawing it with its parent as well would
            // show it twice. Setting i to end - 1 skips its whole subtree.
            if (node.culled || (i != group.node && node.canvas)) {
                i = node.end - 1; // nothing to draw, or drawn as a group of its own
                continue;
            }
            EmitNode(node, group.order);
        }
    }
    // Hits go to what was drawn last.
    std::reverse(_targets.begin(), _targets.end());
}

// The order matters: CombineGroups makes the live spans both layout passes walk, controllers need
// the measured inputs, and Emit needs final sizes and transforms.
void UiSystem::Update()
{
    if (TreesChanged())
        Rebuild();
    CombineGroups();
    CalculateLayoutInputs();
    Layout();
    Emit();
}

// Fills out with the graphics under the point, topmost first, replacing its old contents. The clip
// is tested in screen space, the rect and the graphic's own test in local space.
void UiSystem::Raycast(Vector2 screen, std::vector<Graphic*>& out) const
{
    out.clear();
    for (const UiRaycastTarget& target : _targets) {
        // The target list outlives the frame's objects, so a graphic that has gone since the last
        // Emit reads as null and is skipped.
        Graphic* graphic = target.graphic.get();
        if (!graphic || !target.clip.Contains(screen))
            continue;
        const Vector2 local = target.screenToLocal.Apply(screen);
        if (target.rect.Contains(local) && graphic->IsRaycastLocationValid(local))
            out.push_back(graphic);
    }
}

// Applies the same tests as Raycast in the same order but stops at the first hit and needs no
// list. The two must stay in step, or the top graphic would differ from the first one in Raycast's
// list.
Graphic* UiSystem::RaycastTop(Vector2 screen) const
{
    for (const UiRaycastTarget& target : _targets) {
        Graphic* graphic = target.graphic.get();
        if (!graphic || !target.clip.Contains(screen))
            continue;
        const Vector2 local = target.screenToLocal.Apply(screen);
        if (target.rect.Contains(local) && graphic->IsRaycastLocationValid(local))
            return graphic;
    }
    return nullptr;
}

} // namespace engine
