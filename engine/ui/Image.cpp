/*
 * Builds the mesh of a sprite in one of three ways: one quad, a bordered grid of up to nine quads,
 * or a part of the quad cut by a fill amount. PopulateMesh picks the way, and DrawRect first
 * narrows the rect for simple and filled images that keep their aspect. Radial fills are a fan of
 * triangles whose outline is found by angle. CurrentInputs takes a snapshot of the fields that
 * feed the mesh, and comparing it with the last one built tells the base class when to rebuild.
 */
#include "engine/ui/Image.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAsset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace engine {

ENGINE_REGISTER_COMPONENT(Image);

namespace {

constexpr float ANGLE_EPSILON = 1e-3f; // degrees

// Where a ray from `c` (inside or on the rect) along `d` leaves the rect.
Vector2 RayExit(const Rect& r, Vector2 c, Vector2 d)
{
    // Finds the nearest side the ray reaches by taking the smaller of the two distances. A
    // component close to zero is skipped, as dividing by it would give a huge or undefined
    // distance.
    float t = INFINITY;
    if (std::fabs(d.x) > 1e-6f)
        t = std::min(t, ((d.x > 0 ? r.xMax() : r.xMin()) - c.x) / d.x);
    if (std::fabs(d.y) > 1e-6f)
        t = std::min(t, ((d.y > 0 ? r.yMax() : r.yMin()) - c.y) / d.y);
    // Rounding can put the point slightly outside, so it is clamped back to the rect.
    return {std::clamp(c.x + d.x * t, r.xMin(), r.xMax()), std::clamp(c.y + d.y * t, r.yMin(), r.yMax())};
}

Vector2 Direction(float degrees)
{
    const float rad = degrees * Mathf::DEG2RAD;
    return {std::cos(rad), std::sin(rad)};
}

// The angle swept from `start` to `angle` in the fill's direction, in [0, 360).
float SweptTo(float start, float angle, float direction)
{
    const float swept = std::fmod((angle - start) * direction, 360.0f);
    // fmod keeps the sign of its first operand, so a negative result needs a full turn added: from
    // -90 to 180 clockwise is 270 * -1 = -270, which becomes 90.
    return swept < 0 ? swept + 360.0f : swept;
}

int Wrap(int origin, int count)
{
    // The second step handles negative origins, whose remainder is negative in C++: with a count
    // of 4, -1 becomes 3 and 5 becomes 1.
    return ((origin % count) + count) % count;
}

// Where a radial fill turns about (fractions of the rect), the angle it starts at and how far it goes.
struct RadialFrame
{
    Vector2 center;
    float start;
    float sweep;
};

// Angles are in degrees, counterclockwise from the positive x axis with y up. The start lies half
// a sweep to one side of the direction that points into the rect, so either turn covers the same
// area from opposite ends.
RadialFrame RadialFrameOf(FillMethod method, int origin, bool clockwise)
{
    const float turn = clockwise ? 1.0f : -1.0f;
    switch (method) {
    case FillMethod::Radial90: {
        static constexpr Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static constexpr float inward[4] = {45, -45, -135, 135};
        const int i = Wrap(origin, 4);
        // For origin 0, the bottom left corner, a clockwise fill starts at 45 + 45 = 90 and turns
        // down to 0, while a counterclockwise one starts at 0 and rises to 90.
        return {corners[i], inward[i] + 45 * turn, 90};
    }
    case FillMethod::Radial180: {
        static constexpr Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static constexpr float inward[4] = {90, 0, -90, 180};
        const int i = Wrap(origin, 4);
        return {edges[i], inward[i] + 90 * turn, 180};
    }
    default: {
        // Origins run bottom, right, top, left here, but bottom, left, top, right for the half
        // turn above, so the same number can name a different side.
        static constexpr float starts[4] = {-90, 0, 90, 180};
        return {{0.5f, 0.5f}, starts[Wrap(origin, 4)], 360};
    }
    }
}

// Maps points of the drawn rect to texture coordinates of the sprite (or 0..1 without one).
struct UvMap
{
    // Held by reference, so the map must not outlive the rect it was made with.
    const Rect& rect;
    const Sprite* sprite;

    Vector2 operator()(Vector2 p) const
    {
        const Vector2 t{rect.width > 0 ? (p.x - rect.x) / rect.width : 0,
                        rect.height > 0 ? (p.y - rect.y) / rect.height : 0};
        if (!sprite)
            return t;
        // UvAt is given a position in the sprite's own pixels, hence the scaling of the fraction
        // by the sprite's size.
        return sprite->UvAt({t.x * sprite->rect.width, t.y * sprite->rect.height});
    }
};

} // namespace

void Image::Fields(Archive& a)
{
    Graphic::Fields(a);
    a("sprite", sprite);
    // "type" names the component in a template, so the image type has a key of its own.
    a("imageType", type);
    a("preserveAspect", preserveAspect);
    a("fillCenter", fillCenter);
    a("fillMethod", fillMethod);
    a("fillOrigin", fillOrigin);
    a("fillAmount", fillAmount);
    a("fillClockwise", fillClockwise);
}

void Image::SetNativeSize()
{
    // Without a sprite there is no native size and the rect is left as it is.
    const Sprite* s = activeSprite();
    if (!s)
        return;
    RectTransform& rt = rectTransform();
    rt.SetSizeWithCurrentAnchors(RectAxis::Horizontal, s->rect.width / s->pixelsPerUnit);
    rt.SetSizeWithCurrentAnchors(RectAxis::Vertical, s->rect.height / s->pixelsPerUnit);
    SetVerticesDirty();
}

LayoutSizes Image::layoutSizes() const
{
    LayoutSizes sizes;
    if (const Sprite* s = activeSprite()) {
        sizes.preferredWidth = s->rect.width / s->pixelsPerUnit;
        sizes.preferredHeight = s->rect.height / s->pixelsPerUnit;
    }
    return sizes;
}

Image::MeshInputs Image::CurrentInputs() const
{
    MeshInputs in;
    if (const Sprite* s = activeSprite()) {
        in.sprite = s;
        // The sprite's contents are recorded beside its pointer, so a change made inside the same
        // sprite also triggers a rebuild.
        in.texture = s->texture.get();
        in.spriteRect = s->rect;
        in.border = s->border;
        in.pixelsPerUnit = s->pixelsPerUnit;
    }
    in.type = type;
    in.preserveAspect = preserveAspect;
    in.fillCenter = fillCenter;
    in.fillMethod = fillMethod;
    in.fillOrigin = fillOrigin;
    // Clamped as in PopulateFilled, so moving from 1.2 to 1.5 changes nothing and causes no
    // rebuild.
    in.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    in.fillClockwise = fillClockwise;
    return in;
}

bool Image::MeshInputsChanged() const
{
    return !(CurrentInputs() == _built);
}

void Image::RememberMeshInputs()
{
    _built = CurrentInputs();
}

Rect Image::DrawRect(const Rect& rect) const
{
    const Sprite* s = activeSprite();
    if (!preserveAspect || !s || s->rect.width <= 0 || s->rect.height <= 0 || rect.width <= 0 || rect.height <= 0)
        return rect;
    // The rect is relative to the pivot, so the pivot is where its origin sits; the spare room is
    // shared out as the pivot says.
    const Vector2 pivot{-rect.x / rect.width, -rect.y / rect.height};
    const float spriteAspect = s->rect.width / s->rect.height;
    Rect out = rect;
    // A sprite wider in shape than the rect keeps the full width and loses height; otherwise it
    // keeps the height. A square sprite in a 200 by 100 rect with a central pivot becomes 100
    // wide, and x moves from -100 to -50.
    if (spriteAspect > rect.width / rect.height) {
        out.height = rect.width / spriteAspect;
        out.y += (rect.height - out.height) * pivot.y;
    } else {
        out.width = rect.height * spriteAspect;
        out.x += (rect.width - out.width) * pivot.x;
    }
    return out;
}

void Image::PopulateMesh(UiMesh& mesh, const Rect& rect)
{
    const Sprite* s = activeSprite();
    mesh.SetTexture(s ? s->texture.get() : nullptr);
    switch (type) {
    case ImageType::Sliced:
        // Sliced images get the whole rect, so preserveAspect has no effect on them, even when a
        // missing border makes them fall back to a single quad.
        if (s && s->hasBorder()) {
            PopulateSliced(mesh, rect, *s);
            return;
        }
        PopulateSimple(mesh, rect, s);
        return;
    case ImageType::Filled:
        PopulateFilled(mesh, DrawRect(rect), s);
        return;
    case ImageType::Simple:
        PopulateSimple(mesh, DrawRect(rect), s);
        return;
    }
}

void Image::PopulateSimple(UiMesh& mesh, const Rect& rect, const Sprite* s) const
{
    const UvMap uv{rect, s};
    mesh.AddQuad(rect.min(), rect.max(), uv(rect.min()), uv(rect.max()), Color::White());
}

void Image::PopulateSliced(UiMesh& mesh, const Rect& rect, const Sprite& s) const
{
    // Borders are stored in sprite pixels as left, bottom, right, top, and are divided by
    // pixelsPerUnit to get lengths in the rect.
    float left = s.border.x / s.pixelsPerUnit, bottom = s.border.y / s.pixelsPerUnit;
    float right = s.border.z / s.pixelsPerUnit, top = s.border.w / s.pixelsPerUnit;
    // A rect narrower than its borders shrinks them alike rather than letting them cross.
    if (left + right > rect.width && left + right > 0) {
        // Borders of 30 and 50 in a width of 40 are halved to 15 and 25, which leaves no middle
        // column.
        const float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        const float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const std::array<float, 4> xs{rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
    const std::array<float, 4> ys{rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()};
    // Texture cuts keep the full border sizes even when the drawn ones were shrunk, so a squeezed
    // corner still shows its whole picture.
    const std::array<float, 4> px{0, s.border.x, s.rect.width - s.border.z, s.rect.width};
    const std::array<float, 4> py{0, s.border.y, s.rect.height - s.border.w, s.rect.height};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Skips the centre when it is not wanted, and any cell whose width or height has
            // collapsed.
            if ((row == 1 && col == 1 && !fillCenter) || xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row])
                continue;
            mesh.AddQuad({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, s.UvAt({px[col], py[row]}),
                         s.UvAt({px[col + 1], py[row + 1]}), Color::White());
        }
}

void Image::PopulateFilled(UiMesh& mesh, const Rect& rect, const Sprite* s) const
{
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f)
        return;
    Rect part = rect;
    switch (fillMethod) {
    case FillMethod::Horizontal:
        part.width = rect.width * amount;
        if (Wrap(fillOrigin, 2) == 1)
            part.x = rect.xMax() - part.width;
        break;
    case FillMethod::Vertical:
        part.height = rect.height * amount;
        if (Wrap(fillOrigin, 2) == 1)
            part.y = rect.yMax() - part.height;
        break;
    default:
        PopulateRadial(mesh, rect, s, amount);
        return;
    }
    // Coordinates are mapped over the full rect, so the sprite is cropped, not squeezed. Filling
    // 0.25 of a 200 wide rect from origin 1 draws the last 50 units with the fraction running from
    // 0.75 to 1.
    const UvMap uv{rect, s};
    mesh.AddQuad(part.min(), part.max(), uv(part.min()), uv(part.max()), Color::White());
}

void Image::PopulateRadial(UiMesh& mesh, const Rect& rect, const Sprite* s, float amount) const
{
    // A fan about the centre through the rect's outline from the start ray to the end ray: the
    // rect is convex and the centre on or inside it, so every triangle lies within the fill.
    const RadialFrame frame = RadialFrameOf(fillMethod, fillOrigin, fillClockwise);
    // Angles grow counterclockwise, so a clockwise fill counts them down.
    const float direction = fillClockwise ? -1.0f : 1.0f;
    const float swept = frame.sweep * amount;
    const Vector2 c{rect.x + rect.width * frame.center.x, rect.y + rect.height * frame.center.y};

    // Six places are enough: the start point, at most four corners and the end point.
    std::array<std::pair<float, Vector2>, 6> outline;
    std::size_t count = 0;
    outline[count++] = {0.0f, RayExit(rect, c, Direction(frame.start))};
    for (Vector2 corner :
         {rect.min(), Vector2{rect.xMin(), rect.yMax()}, rect.max(), Vector2{rect.xMax(), rect.yMin()}}) {
        const Vector2 d = corner - c;
        // In a quarter fill the centre is itself a corner, which has no direction and would add an
        // empty triangle.
        if (d.x == 0 && d.y == 0)
            continue;
        const float at = SweptTo(frame.start, std::atan2(d.y, d.x) * Mathf::RAD2DEG, direction);
        // Corners on the start or end ray are left out, because the ray's own exit point already
        // stands there.
        if (at > ANGLE_EPSILON && at < swept - ANGLE_EPSILON)
            outline[count++] = {at, corner};
    }
    // Corners are visited in a fixed order, so they are sorted by swept angle to make the outline
    // run one way. The start point stays first, outside the sort, and the end point is added after
    // it.
    std::sort(outline.begin() + 1, outline.begin() + std::ptrdiff_t(count),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    outline[count++] = {swept, RayExit(rect, c, Direction(frame.start + direction * swept))};

    const UvMap uv{rect, s};
    const std::uint32_t centre = mesh.AddVertex(c, uv(c), Color::White());
    std::uint32_t previous = mesh.AddVertex(outline[0].second, uv(outline[0].second), Color::White());
    // Each triangle joins the centre to two neighbouring outline points. Half of a full-turn fill
    // on a square, starting at the bottom, passes corners at 45 and 135 and ends at 180, which
    // makes three triangles.
    for (std::size_t i = 1; i < count; ++i) {
        const std::uint32_t next = mesh.AddVertex(outline[i].second, uv(outline[i].second), Color::White());
        mesh.AddTriangle(centre, previous, next);
        previous = next;
    }
}

void Image::Describe(std::string& out) const
{
    if (const Sprite* s = activeSprite())
        out += s->name;
    if (type == ImageType::Filled) {
        char fill[32];
        // The separating space depends on whether out already holds text, including text the
        // caller put there.
        std::snprintf(fill, sizeof fill, "%sfill %.3f", out.empty() ? "" : " ", double(Mathf::Clamp01(fillAmount)));
        out += fill;
    }
}

} // namespace engine
