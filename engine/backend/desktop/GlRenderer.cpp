/*
 * Turns the components of the active and persistent scenes into GL draws, one frame for each
 * Render. Init has to succeed first, as it builds the programs and the buffers that Render fills
 * and draws from. Render gathers renderers, particles and a sun once; DrawCamera then clears,
 * picks what its camera sees, sorts it and draws meshes, ground, particles and flat quads, and
 * DrawPost finishes the picture in the window. SetFrameUniforms gives the programs one view, bend
 * and fog, so that different kinds of object line up. Colour mask, depth mask and blending carry
 * over from step to step, so the order of the calls matters.
 */
#include "engine/backend/desktop/GlRenderer.h"

#include "engine/assets/Assets.h"
#include "engine/backend/desktop/PrimitiveGeometry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/WorldBend.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/SpriteAsset.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace engine {

namespace {

// The bend is WorldBend::BendPoint, the fog RenderSettings::FogFactor, both per vertex or pixel.
const char* WORLD_VERTEX_COMMON = R"(#version 330 core
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uBend; // pivot z, horizontal, vertical, bend distance (not above 0: no bend)

vec4 ToView(mat4 model, vec3 local)
{
    vec3 world = (model * vec4(local, 1.0)).xyz;
    if (uBend.w > 0.0) {
        float ahead = (world.z - uBend.x) / uBend.w;
        float k = ahead * ahead;
        world.x += uBend.y * k;
        world.y += uBend.z * k;
    }
    return uView * vec4(world, 1.0);
}
)";

// The result is the share of the object's own colour that is left: 1 is no fog, 0 is fog alone.
// Linear fog from 50 to 250 gives (250 - 100) / 200 = 0.75 at distance 100. When end is not beyond
// start the fog becomes a hard edge at start, which avoids a division by zero.
const char* FOG_COMMON = R"(#version 330 core
uniform int uFogMode; // -1 none, 0 linear, 1 exponential, 2 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams; // start, end, density

float FogFactor(float d)
{
    if (uFogMode < 0)
        return 1.0;
    float f;
    if (uFogMode == 0) {
        float start = uFogParams.x, end = uFogParams.y;
        f = end > start ? (end - d) / (end - start) : (d < start ? 1.0 : 0.0);
    } else {
        float x = uFogParams.z * d;
        f = uFogMode == 1 ? exp(-x) : exp(-x * x);
    }
    return clamp(f, 0.0, 1.0);
}
)";

// One instance a drawn object: its model and normal matrices and its colour (InstancedMeshes).
// Lit and fogged per vertex: the shapes are flat-faced or smooth and small (long ones are cut along
// their depth), and the software renderer spends its time on pixels.
const char* LIT_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec3 aEmission;
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform int uAmbientFlat;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
out vec4 vLit;
out float vFog;

void main()
{
    vec4 view = ToView(aModel, aPosition);
    vFog = FogFactor(length(view.xyz));
    vec3 n = normalize(aNormalMatrix * aNormal);
    vec3 ambient = uAmbientFlat != 0 ? uAmbientSky
                 : n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
    vLit = vec4(aColor.rgb * (ambient + uLightColor * max(dot(n, uTowardLight), 0.0)) + aEmission, aColor.a);
    gl_Position = uProjection * view;
}
)";

// Carries its own version line because Init compiles it without a head. The fog share comes
// interpolated from the vertices, so nothing but the mix is left for each pixel.
const char* LIT_FRAGMENT = R"(#version 330 core
uniform vec3 uFogColor;
in vec4 vLit;
in float vFog;
out vec4 fragColor;

void main()
{
    fragColor = vec4(mix(uFogColor, vLit.rgb, vFog), vLit.a);
}
)";

// Has no version line, as it is joined behind WORLD_VERTEX_COMMON, which also declares uProjection
// and ToView. The view position is passed on so that the fog can be worked out per pixel: a quad
// has only its corners to interpolate from.
const char* TEXT_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
out vec2 vUv;
out vec3 vViewPosition;

void main()
{
    vec4 view = ToView(uModel, aPosition);
    vViewPosition = view.xyz;
    vUv = aUv;
    gl_Position = uProjection * view;
}
)";

// Joined behind FOG_COMMON, which brings the version line, uFogColor and FogFactor; declaring them
// here again would not compile. Fog changes the colour but not the alpha, so transparent parts of
// a glyph stay transparent.
const char* TEXT_FRAGMENT = R"(
in vec2 vUv;
in vec3 vViewPosition;
uniform sampler2D uAtlas;
uniform vec4 uColor;
out vec4 fragColor;

void main()
{
    // Glyph pages sample white with their coverage in alpha, sprites their own colours.
    vec4 texel = texture(uAtlas, vUv);
    fragColor = vec4(mix(uFogColor, uColor.rgb * texel.rgb, FogFactor(length(vViewPosition))), uColor.a * texel.a);
}
)";

const char* POST_FRAGMENT = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform float uAberration;  // 0..1
uniform float uSaturation;  // -100..100
uniform float uExposure;    // EV steps
uniform vec3 uVignetteColor;
uniform float uVignetteIntensity;
uniform float uVignetteSmoothness;
uniform int uOver; // 1: the scene is in the window already, only the vignette is blended over it
out vec4 fragColor;

float VignetteAmount(vec2 fromCentre)
{
    float r = length(fromCentre) * 1.41421; // 0 at the centre, 1 in the corners
    float inner = 1.0 - uVignetteIntensity;
    float amount = uVignetteIntensity * smoothstep(inner - uVignetteSmoothness, inner + uVignetteSmoothness, r);
    return clamp(amount, 0.0, 1.0);
}

void main()
{
    vec2 fromCentre = vUv - 0.5;
    if (uOver != 0) {
        fragColor = vec4(uVignetteColor, VignetteAmount(fromCentre));
        return;
    }
    vec3 c;
    if (uAberration > 0.0) {
        vec2 shift = fromCentre * uAberration * 0.04;
        c = vec3(texture(uScene, vUv - shift).r, texture(uScene, vUv).g, texture(uScene, vUv + shift).b);
    } else {
        c = texture(uScene, vUv).rgb;
    }
    // The scene's alpha is the share of the colour adjustments this pixel takes.
    vec3 adjusted = c * exp2(uExposure);
    float luma = dot(adjusted, vec3(0.2126, 0.7152, 0.0722));
    adjusted = mix(vec3(luma), adjusted, 1.0 + uSaturation / 100.0);
    c = mix(c, adjusted, texture(uScene, vUv).a);
    fragColor = vec4(mix(c, uVignetteColor, VignetteAmount(fromCentre)), 1.0);
}
)";

// The first part has to be the one with the version line, since GLSL accepts nothing but blanks
// and comments before it.
std::string Join(const char* a, const char* b, const char* c = "")
{
    return std::string(a) + b + c;
}

// Drops alpha, for uniforms that take three components; the scale carries a light's intensity or
// the ambient strength.
Vector3 Rgb(Color c, float scale = 1.0f)
{
    return Vector3{c.r, c.g, c.b} * scale;
}

// An axis flattened to nothing answers 1 instead of infinity, which keeps the normal matrix
// finite. A scale of 2 gives 0.5, a scale of 0 gives 1.
float SafeInverse(float v)
{
    return std::fabs(v) > 1e-6f ? 1.0f / v : 1.0f;
}

// Model and normal matrices of an object's world pose; answers the pose.
Transform::Pose PoseMatrices(const Transform& t, Matrix4x4& model, Matrix4x4& normal)
{
    Transform::Pose pose = t.WorldPose();
    model = Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
    // Normals take the inverse scale before the rotation, otherwise a stretched object would tilt
    // them the wrong way: under scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0). The
    // length is no longer 1, so the lit shader normalizes it.
    normal = Matrix4x4::Rotate(pose.rotation) *
             Matrix4x4::Scale({SafeInverse(pose.scale.x), SafeInverse(pose.scale.y), SafeInverse(pose.scale.z)});
    return pose;
}

} // namespace

GlRenderer::GlRenderer() = default;

// The context has to be current still. GL ignores the name 0 in these calls, so this also works
// when Init stopped early and some objects were never made.
GlRenderer::~GlRenderer()
{
    for (GlMesh* m : {&_meshes[0], &_meshes[1], &_meshes[2], &_meshes[3], &_meshes[4], &_longBox}) {
        glDeleteVertexArrays(1, &m->vao);
        glDeleteBuffers(1, &m->vbo);
        glDeleteBuffers(1, &m->ibo);
    }
    glDeleteVertexArrays(1, &_textVao);
    glDeleteBuffers(1, &_textVbo);
    glDeleteVertexArrays(1, &_emptyVao);
}

// Stops at the first program or helper that fails and returns its message; the meshes and buffers
// are made only after all of them are built.
std::string GlRenderer::Init()
{
    // The fog's functions follow the vertex head, without a second version line.
    std::string vertex = Join(WORLD_VERTEX_COMMON, std::strchr(FOG_COMMON, '\n') + 1, LIT_VERTEX);
    std::string fragment = LIT_FRAGMENT;
    if (std::string e = _lit.Build("lit", vertex.c_str(), fragment.c_str()); !e.empty())
        return e;
    // Here the fog functions go to the fragment stage, unlike in the lit program, where they are
    // joined into the vertex stage.
    vertex = Join(WORLD_VERTEX_COMMON, TEXT_VERTEX);
    fragment = Join(FOG_COMMON, TEXT_FRAGMENT);
    if (std::string e = _text.Build("text", vertex.c_str(), fragment.c_str()); !e.empty())
        return e;
    if (std::string e = _post.Build("post", GlFullScreenPasses::TRIANGLE_VERTEX, POST_FRAGMENT); !e.empty())
        return e;
    if (std::string e = _passes.Init(); !e.empty())
        return e;
    if (std::string e = _particles.Init(WORLD_VERTEX_COMMON, FOG_COMMON); !e.empty())
        return e;
    if (std::string e = _sky.Init(); !e.empty())
        return e;

    // The enum's value is the index into _meshes, and GeometryOf relies on the same numbers when
    // it picks a shape.
    for (PrimitiveMesh kind : {PrimitiveMesh::Box, PrimitiveMesh::Plane, PrimitiveMesh::Quad, PrimitiveMesh::Cylinder,
                               PrimitiveMesh::Sphere})
        _meshes[std::size_t(kind)] = Upload(PrimitiveGeometry::Build(kind));
    // The bend moves vertices only, so a long box without cuts along its sides would stay straight
    // between its corners.
    _longBox = Upload(PrimitiveGeometry::Box(PrimitiveGeometry::LONG_BOX_CELLS));

    // Layout shared by sprites and texts: five floats a vertex, x y z then u v. The attribute
    // pointers remember the buffer bound at this moment, so later draws can refill _textVbo
    // without setting them again.
    glGenVertexArrays(1, &_textVao);
    glBindVertexArray(_textVao);
    glGenBuffers(1, &_textVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _textVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    // Core profile refuses to draw without a bound vertex array, even when the vertex shader reads
    // no attributes; DrawPost binds this one.
    glGenVertexArrays(1, &_emptyVao);
    glBindVertexArray(0);

    return {};
}

GlRenderer::GlMesh GlRenderer::Upload(const MeshData& data)
{
    GlMesh m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    // This binding belongs to the bound vertex array, so the index buffer must not be unbound
    // before the array is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    m.indexCount = GLsizei(data.indices.size());
    glBindVertexArray(0);
    return m;
}

void GlRenderer::Render(Runtime& runtime, int width, int height)
{
    // Counts afresh each frame, so drawCalls() answers for the latest Render.
    _drawCalls = 0;
    // A window of no size still gets a target and viewport of one pixel.
    width = std::max(1, width);
    height = std::max(1, height);
    const Camera* main = Camera::main();
    // Without a main camera the first usable one in the list stands in. It only decides where the
    // post-process volumes are evaluated; each enabled camera is drawn in any case. With no camera
    // at all the default values are used.
    for (Camera* camera : Camera::allCameras())
        if (!main && !camera->IsMarkedForDestroy() && camera->isActiveAndEnabled())
            main = camera;
    const PostProcessValues post =
        main ? PostProcessVolume::Evaluate(main->transform().position()) : PostProcessValues{};
    // Only the colour changes and the full-screen passes (which read the scene's depth) need the
    // picture as a texture; without them the scene is drawn into the window at once and a vignette
    // blended over it.
    const bool throughTexture = NeedsSceneTexture(post) || _passes.Draws(runtime.renderSettings());
    if (throughTexture) {
        _target.Ensure(width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, _target.framebuffer());
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, width, height);
    // Alpha 1 marks each pixel as taking the full colour adjustments in the post pass.
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With culling off, planes and quads show from both sides and mirrored scales do not make
    // faces vanish.
    glDisable(GL_CULL_FACE);

    // What the scenes hold, once for every camera.
    std::vector<const Renderer*> renderers;
    std::vector<const ParticleSystem*> particles;
    const Light* sun = nullptr;
    // The active scene comes first, so its directional light wins over one in the persistent
    // scene.
    for (Scene* scene : {&runtime.scenes().ActiveScene(), &runtime.scenes().PersistentScene()})
        for (const auto& object : scene->Objects()) {
            if (!object->activeInHierarchy() || object->IsMarkedForDestroy())
                continue;
            for (const auto& component : object->Components()) {
                // Renderers go in without an enabled check here, as IsVisibleTo is asked for each
                // camera in DrawCamera.
                if (const auto* r = dynamic_cast<const Renderer*>(component.get()))
                    renderers.push_back(r);
                else if (const auto* p = dynamic_cast<const ParticleSystem*>(component.get()))
                    particles.push_back(p);
                else if (const auto* l = dynamic_cast<const Light*>(component.get());
                         l && !sun && l->type == LightType::Directional && l->isActiveAndEnabled())
                    sun = l;
            }
        }
    SceneLights lights;
    if (sun) {
        // A light shines along its forward axis, while the shader takes the dot product with the
        // direction back to the light, hence the minus.
        lights.towardLight = (-sun->transform().forward()).Normalized();
        lights.color = Rgb(sun->color, sun->intensity);
    } else {
        // No light in the scene: a white sun from above, behind the camera's usual side.
        lights.towardLight = Vector3{0.3f, 1.0f, -0.5f}.Normalized();
        lights.color = {0.85f, 0.85f, 0.85f};
    }

    // The cameras draw in list order into one framebuffer, so a later one covers or keeps the
    // earlier picture according to its clear flags.
    for (Camera* camera : Camera::allCameras()) {
        if (camera->IsMarkedForDestroy() || !camera->isActiveAndEnabled())
            continue;
        DrawCamera(*camera, runtime, {renderers, particles}, lights, throughTexture);
        if (throughTexture)
            _drawCalls += _passes.Draw(runtime.renderSettings(), *camera, _target.framebuffer(), _target.colorTexture(),
                                       width, height, lights.towardLight);
    }

    if (throughTexture || post.vignette.active)
        DrawPost(post, throughTexture, width, height);
    // Comes after the last camera, when no more sprites or glyph pages will be bound in this
    // frame.
    _glyphPages.EndFrame();
}

// glClear obeys the colour and depth masks, so both must be fully open here. DrawCamera clears
// before it closes alpha, and DrawFlat opens the depth mask again for the next camera.
void GlRenderer::Clear(const Camera& camera, Runtime& runtime)
{
    switch (camera.clearFlags) {
    case CameraClearFlags::Skybox: {
        const auto& sky = runtime.renderSettings().skybox;
        // A skybox camera without a sky falls back to black; DrawCamera then leaves out the ground
        // as well.
        if (!sky) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        SkyBackdrop::Clear(*sky);
        break;
    }
    case CameraClearFlags::SolidColor:
        glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    // The colours already drawn stay, and this camera's objects land on top of them whatever their
    // distance.
    case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
}

// Makes the program current and leaves it so; the callers set their remaining uniforms and draw
// right after it. It is called again for each camera, since view and projection change.
void GlRenderer::SetFrameUniforms(GlProgram& program, const Camera& camera, Runtime& runtime)
{
    program.Use();
    program.Set("uView", camera.worldToCameraMatrix());
    program.Set("uProjection", camera.projectionMatrix());
    // A last component of 0 switches the bend off in the shader. With pivot 0, vertical -5 and
    // bend distance 100, a point at z = 200 has ahead = 2 and k = 4 and sinks by 20.
    Vector4 bend{0, 0, 0, 0};
    if (const WorldBend* active = WorldBend::Active()) {
        WorldBendParameters p = active->Parameters();
        bend = {p.origin.z, p.horizontal, p.vertical, p.bendDistance};
    }
    program.Set("uBend", bend);

    // The shader makes the same replacements for unusable fog values as FogFactor, called here to log them.
    const RenderSettings& rs = runtime.renderSettings();
    rs.FogFactor(0.0f);
    float start = rs.fogStartDistance, end = rs.fogEndDistance;
    // One bad distance replaces both, so that start and end remain a matching pair.
    if (!std::isfinite(start) || !std::isfinite(end)) {
        start = 0.0f;
        end = 300.0f;
    }
    // Density 0 gives exp(0) = 1, which is no fog.
    float density = std::isfinite(rs.fogDensity) && rs.fogDensity >= 0.0f ? rs.fogDensity : 0.0f;
    // The enum's number goes straight to the shader, so its order has to match the modes listed in
    // FOG_COMMON.
    program.Set("uFogMode", rs.fog ? int(rs.fogMode) : -1);
    program.Set("uFogColor", Rgb(rs.fogColor));
    program.Set("uFogParams", Vector3{start, end, density});
}

void GlRenderer::DrawCamera(const Camera& camera, Runtime& runtime, const SceneContent& content,
                            const SceneLights& lights, bool graded)
{
    // Has to run before alpha is masked below, or the clear could not reset the share of the
    // colour adjustments.
    Clear(camera, runtime);
    Matrix4x4 view = camera.worldToCameraMatrix();

    std::vector<MeshDraw> meshes;
    std::vector<const TextMesh*> texts;
    std::vector<const SpriteRenderer*> sprites;
    for (const Renderer* r : content.renderers) {
        if (!r->IsVisibleTo(camera))
            continue;
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(r)) {
            const std::shared_ptr<Material> material = mesh->sharedMaterial();
            MeshDraw d;
            d.renderer = mesh;
            // A mesh without a material is drawn white in the ordinary geometry queue.
            d.color = material ? material->color() : Color::White();
            d.queue = material ? material->renderQueue : Shader::GEOMETRY_QUEUE;
            if (material && material->IsKeywordEnabled(EMISSION_KEYWORD))
                d.emission = material->GetColor(EMISSION_COLOR);
            const Transform::Pose pose = PoseMatrices(mesh->transform(), d.model, d.normal);
            // View space looks down negative z, so an object 12 units ahead has z = -12 and depth
            // 12. The object's position is what counts, not its nearest face, and the bend is left
            // out.
            d.depth = -view.MultiplyPoint3x4(pose.position).z;
            d.geometry = GeometryOf(mesh->mesh, pose.scale);
            meshes.push_back(d);
        } else if (const auto* text = dynamic_cast<const TextMesh*>(r); text && !text->text.empty()) {
            texts.push_back(text);
        } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(r); sprite && !sprite->sprite.empty()) {
            sprites.push_back(sprite);
        }
    }
    SortForDrawing(meshes);

    const RenderSettings& rs = runtime.renderSettings();
    SetFrameUniforms(_lit, camera, runtime);
    _lit.Set("uTowardLight", lights.towardLight);
    _lit.Set("uLightColor", lights.color);
    _lit.Set("uAmbientFlat", rs.ambientMode == AmbientMode::Flat ? 1 : 0);
    // A strength that is not finite counts as 1, a negative one as 0, so ambient light cannot
    // darken the picture.
    float ambient = std::isfinite(rs.ambientIntensity) ? std::max(0.0f, rs.ambientIntensity) : 1.0f;
    // In flat mode the shader reads only the sky colour, so the single ambient colour travels in
    // that uniform.
    _lit.Set("uAmbientSky", Rgb(rs.ambientMode == AmbientMode::Flat ? rs.ambientLight : rs.ambientSkyColor, ambient));
    _lit.Set("uAmbientEquator", Rgb(rs.ambientEquatorColor, ambient));
    _lit.Set("uAmbientGround", Rgb(rs.ambientGroundColor, ambient));

    // Alpha keeps the share of the colour adjustments each pixel takes (all of it, from the clear);
    // only the particles that ignore them write it.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    // A surface at exactly the depth already stored still passes, so of two coinciding opaque
    // surfaces the one drawn later shows.
    glDepthFunc(GL_LEQUAL);
    DrawMeshes(meshes);
    if (camera.clearFlags == CameraClearFlags::Skybox && rs.skybox) {
        _sky.DrawGround(camera, *rs.skybox, rs);
        ++_drawCalls;
    }

    // Particles get the same view, bend and fog as the meshes, otherwise they would drift off the
    // bent ground they belong to.
    SetFrameUniforms(_particles.program(), camera, runtime);
    _drawCalls += _particles.Draw(camera, content.particles, graded);

    DrawFlat(camera, runtime, sprites, texts);
    // The next camera's clear has to write alpha again.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Sprites come before texts, each in the order they were collected and not by distance, so a text
// covers a sprite it overlaps even when it is farther away.
void GlRenderer::DrawFlat(const Camera& camera, Runtime& runtime, const std::vector<const SpriteRenderer*>& sprites,
                          const std::vector<const TextMesh*>& texts)
{
    if (!sprites.empty() || !texts.empty()) {
        SetFrameUniforms(_text, camera, runtime);
        _text.Set("uAtlas", 0);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Depth is still tested, so opaque meshes hide what lies behind them, but quads do not cut
        // holes into each other with their transparent edges.
        glDepthMask(GL_FALSE);
        for (const SpriteRenderer* sprite : sprites)
            DrawSprite(*sprite, camera.worldToCameraMatrix());
        for (const TextMesh* t : texts)
            DrawText(*t);
    }
    // Done even when there was nothing to draw: transparent meshes may have left depth writes off,
    // and the next depth clear would then do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// The pointer stays owned by _sprites. A failed load is kept as a null entry, so it is not tried
// again each frame.
const Sprite* GlRenderer::SpriteNamed(const std::string& name)
{
    auto it = _sprites.find(name);
    if (it == _sprites.end()) {
        // A name with a slash is taken as a complete address, any other gets the Sprites folder in
        // front.
        const bool address = name.find('/') != std::string::npos;
        // A sprite that cannot be loaded is reported by the asset manager once and drawn as nothing.
        it = _sprites.emplace(name, Assets::Load<Sprite>(address ? name : "Sprites/" + name)).first;
    }
    return it->second && it->second->texture ? it->second.get() : nullptr;
}

// Measures along the view direction rather than in a straight line. At 8 units the result is (8 -
// 6) / (10 - 6) = 0.5; a sprite behind the camera has a negative distance and gets 0.
float GlRenderer::NearFade(const Matrix4x4& view, Vector3 position)
{
    const float distance = -view.MultiplyPoint3x4(position).z;
    return std::clamp((distance - SPRITE_GONE) / (SPRITE_WHOLE - SPRITE_GONE), 0.0f, 1.0f);
}

void GlRenderer::DrawSprite(const SpriteRenderer& renderer, const Matrix4x4& view)
{
    const Sprite* sprite = SpriteNamed(renderer.sprite);
    const float fade = NearFade(view, renderer.transform().position());
    if (!sprite || fade <= 0.0f)
        return;
    // Turns pixels into world units: a rect 128 pixels wide at 64 pixels per unit is 2 units wide,
    // so half.x is 1. A value of 0 or less counts as 1 to keep the division valid.
    const float ppu = sprite->pixelsPerUnit > 0.0f ? sprite->pixelsPerUnit : 1.0f;
    const Vector2 half{0.5f * sprite->rect.width / ppu, 0.5f * sprite->rect.height / ppu};
    Vector2 uvLo = sprite->UvAt({0, 0}), uvHi = sprite->UvAt({sprite->rect.width, sprite->rect.height});
    // Flipping swaps the texture coordinates and leaves the corners alone, so the sprite stays
    // centred on its object.
    if (renderer.flipX)
        std::swap(uvLo.x, uvHi.x);
    if (renderer.flipY)
        std::swap(uvLo.y, uvHi.y);
    // Two triangles in the x y z u v layout that Init gave _textVao.
    const float corners[6][5] = {{-half.x, -half.y, 0, uvLo.x, uvLo.y}, {half.x, -half.y, 0, uvHi.x, uvLo.y},
                                 {half.x, half.y, 0, uvHi.x, uvHi.y},   {-half.x, -half.y, 0, uvLo.x, uvLo.y},
                                 {half.x, half.y, 0, uvHi.x, uvHi.y},   {-half.x, half.y, 0, uvLo.x, uvHi.y}};
    Matrix4x4 model, normal;
    PoseMatrices(renderer.transform(), model, normal);
    _text.Set("uModel", model);
    // The fade only lowers alpha, on top of the transparency the renderer asks for.
    _text.Set("uColor", Color{renderer.color.r, renderer.color.g, renderer.color.b, renderer.color.a * fade});
    glActiveTexture(GL_TEXTURE0);
    _glyphPages.Bind(sprite->texture.get());
    glBindVertexArray(_textVao);
    glBindBuffer(GL_ARRAY_BUFFER, _textVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof corners), corners, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++_drawCalls;
}

int GlRenderer::GeometryOf(PrimitiveMesh mesh, Vector3 size)
{
    if (mesh != PrimitiveMesh::Box)
        return int(mesh);
    // Absolute values let a mirrored box count by its true length. A scale of (1, 1, 12) reaches
    // LONG_BOX and takes the cut box, (1, 1, 9) the plain one.
    bool longBox = std::max({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}) >= LONG_BOX;
    return longBox ? LONG_BOX_GEOMETRY : int(PrimitiveMesh::Box);
}

void GlRenderer::SortForDrawing(std::vector<MeshDraw>& meshes)
{
    // Opaque queues first, grouped by shape so that each group is one instanced draw, and front to
    // back within a group; transparent ones back to front, where only neighbours of one shape merge.
    std::stable_sort(meshes.begin(), meshes.end(), [](const MeshDraw& a, const MeshDraw& b) {
        // Queue and sorting order come before distance and shape, so an explicit order holds even
        // when it costs extra draws.
        if (a.queue != b.queue)
            return a.queue < b.queue;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        // Both queues are equal by now, so testing one is enough. Full ties keep the order of
        // collection, because the sort is stable.
        bool transparent = a.queue > Material::OPAQUE_QUEUE_LAST;
        if (transparent)
            return a.depth > b.depth;
        if (a.geometry != b.geometry)
            return a.geometry < b.geometry;
        return a.depth < b.depth;
    });
}

// Instances are added in the order of the list, so a position in the list is also the index of its
// instance; the draws below depend on that.
void GlRenderer::DrawMeshes(const std::vector<MeshDraw>& meshes)
{
    _instances.Begin();
    for (const MeshDraw& d : meshes) {
        Color c = d.color;
        if (d.queue <= Material::OPAQUE_QUEUE_LAST)
            c.a = 1.0f;
        _instances.Add(d.model, d.normal, c, d.emission);
    }
    // One upload serves all the runs, so it has to follow the last Add and come before the first
    // Draw.
    _instances.Upload();
    // Opaque shapes 0, 0, 1, 5, 5 make three draws: instances 0 to 1, 2, and 3 to 4. A run may
    // cross queues or sorting orders, which is fine because instances within one draw keep their
    // order.
    for (std::size_t first = 0; first < meshes.size();) {
        const bool transparent = meshes[first].queue > Material::OPAQUE_QUEUE_LAST;
        std::size_t end = first + 1;
        while (end < meshes.size() && meshes[end].geometry == meshes[first].geometry &&
               (meshes[end].queue > Material::OPAQUE_QUEUE_LAST) == transparent)
            ++end;
        // Transparent surfaces write no depth, so they do not block what is blended after them.
        glDepthMask(transparent ? GL_FALSE : GL_TRUE);
        if (transparent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        const int geometry = meshes[first].geometry;
        // LONG_BOX_GEOMETRY lies one past the end of _meshes and must never be used as an index
        // into it.
        const GlMesh& m = geometry == LONG_BOX_GEOMETRY ? _longBox : _meshes[std::size_t(geometry)];
        _instances.Draw(m.vao, m.indexCount, int(first), int(end - first));
        ++_drawCalls;
        first = end;
    }
    glBindVertexArray(0);
}

void GlRenderer::DrawText(const TextMesh& text)
{
    // The layout object is reused from text to text, so the quads are valid only until the next
    // text is laid out.
    LayoutWorldText(*Font::Named(text.font), text, _textLayout);
    const std::vector<TextQuad>& quads = _textLayout.quads();
    float size = std::isfinite(text.characterSize) ? text.characterSize : 1.0f;
    Matrix4x4 model, normal;
    PoseMatrices(text.transform(), model, normal);
    _text.Set("uModel", model);
    _text.Set("uColor", text.color);
    glBindVertexArray(_textVao);
    glBindBuffer(GL_ARRAY_BUFFER, _textVbo);
    // Quads come grouped by glyph page: one draw for each.
    for (std::size_t first = 0; first < quads.size();) {
        // Starts at first itself, whose page matches its own, so each round takes at least one
        // quad and the outer loop moves on.
        std::size_t end = first;
        _textVertices.clear();
        for (; end < quads.size() && quads[end].page == quads[first].page; ++end) {
            const TextQuad& g = quads[end];
            // Character size scales the layout in the text's own space; the object's scale comes
            // on top through uModel.
            Vector2 lo = g.min * size, hi = g.max * size;
            const float corners[6][4] = {{lo.x, lo.y, g.uvMin.x, g.uvMin.y}, {hi.x, lo.y, g.uvMax.x, g.uvMin.y},
                                         {hi.x, hi.y, g.uvMax.x, g.uvMax.y}, {lo.x, lo.y, g.uvMin.x, g.uvMin.y},
                                         {hi.x, hi.y, g.uvMax.x, g.uvMax.y}, {lo.x, hi.y, g.uvMin.x, g.uvMax.y}};
            // Widens each corner from four numbers to the five of the vertex layout, with z = 0.
            for (const auto& c : corners)
                _textVertices.insert(_textVertices.end(), {c[0], c[1], 0.0f, c[2], c[3]});
        }
        glActiveTexture(GL_TEXTURE0);
        _glyphPages.Bind(quads[first].page);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_textVertices.size() * sizeof(float)), _textVertices.data(),
                     GL_STREAM_DRAW);
        // Ten glyphs on one page are 300 floats, which makes 60 vertices.
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(_textVertices.size() / 5));
        ++_drawCalls;
        first = end;
    }
}

// Effects at their neutral values do not count, so switching one on without strength does not cost
// the detour through the texture. The vignette is left out because it can be blended straight over
// the window.
bool GlRenderer::NeedsSceneTexture(const PostProcessValues& post)
{
    const ColorAdjustments& adjust = post.colorAdjustments;
    return (adjust.active && (adjust.saturation != 0.0f || adjust.postExposure != 0.0f)) ||
           (post.chromaticAberration.active && post.chromaticAberration.intensity > 0.0f);
}

// Runs once a frame after all cameras, and always ends in the window's framebuffer.
void GlRenderer::DrawPost(const PostProcessValues& post, bool throughTexture, int width, int height)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // The window's depth buffer may hold the scene just drawn, which must not reject the
    // full-screen triangle; DrawCamera turns the test on again.
    glDisable(GL_DEPTH_TEST);
    _post.Use();
    _post.Set("uScene", 0);
    _post.Set("uOver", throughTexture ? 0 : 1);
    if (throughTexture) {
        // The shader has already mixed everything, so its output replaces the window's pixels.
        glDisable(GL_BLEND);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _target.colorTexture());
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    const ColorAdjustments& adjust = post.colorAdjustments;
    // Uniforms keep their values between frames, so an inactive effect has to be set back to
    // neutral and cannot just be skipped.
    _post.Set("uSaturation", adjust.active ? adjust.saturation : 0.0f);
    _post.Set("uExposure", adjust.active ? adjust.postExposure : 0.0f);
    _post.Set("uAberration", post.chromaticAberration.active ? post.chromaticAberration.intensity : 0.0f);
    const Vignette& vignette = post.vignette;
    _post.Set("uVignetteColor", Rgb(vignette.color));
    _post.Set("uVignetteIntensity", vignette.active ? vignette.intensity : 0.0f);
    _post.Set("uVignetteSmoothness", vignette.smoothness);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    ++_drawCalls;
}

} // namespace engine
