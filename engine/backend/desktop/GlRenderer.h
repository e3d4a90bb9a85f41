#pragma once
// Draws what the loaded scenes hold through every enabled camera: the sky with its ground below the
// horizon, primitive meshes lit by the first directional light, the ambient light and their own
// emission, fogged, bent by the active world bend, instanced by shape (transparent ones blended back
// to front), particles, world-space sprites and texts, each camera's full-screen passes, then the post-process
// look of the volumes at the main camera (colour adjustments, chromatic aberration, vignette) on the
// way to the window.

#include "engine/backend/desktop/GlFrameTarget.h"
#include "engine/backend/desktop/GlFullScreenPasses.h"
#include "engine/backend/desktop/GlProgram.h"
#include "engine/backend/desktop/GlTextureCache.h"
#include "engine/backend/desktop/InstancedMeshes.h"
#include "engine/backend/desktop/ParticleBillboards.h"
#include "engine/backend/desktop/PrimitiveGeometry.h"
#include "engine/backend/desktop/SkyBackdrop.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/text/TextLayout.h"

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class ParticleSystem;
class Runtime;
class Sprite;
class SpriteRenderer;
class TextMesh;

class GlRenderer
{
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Needs a current GL 3.3 core context. The error is for what leaves nothing to draw with. Empty
    // on success.
    std::string Init();

    // Draws into the window's framebuffer of this size in pixels.
    void Render(Runtime& runtime, int width, int height);

    int drawCalls() const { return _drawCalls; }

private:
    struct GlMesh
    {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    struct MeshDraw
    {
        const MeshRenderer* renderer = nullptr;
        Color color;
        int queue = 0;
        float depth = 0.0f; // along the camera's view, for back-to-front blending
        int geometry = 0;   // a PrimitiveMesh, or LONG_BOX_GEOMETRY
        Matrix4x4 model, normal;
        Color emission{0, 0, 0, 0}; // light of its own, added whatever the scene's light
    };
    struct SceneContent
    {
        const std::vector<const Renderer*>& renderers;
        const std::vector<const ParticleSystem*>& particles;
    };
    struct SceneLights
    {
        Vector3 towardLight;
        Vector3 color;
    };

    void Clear(const Camera& camera, Runtime& runtime);
    void SetFrameUniforms(GlProgram& program, const Camera& camera, Runtime& runtime);
    // `graded`: the picture goes through the post pass, which reads the target's alpha.
    void DrawCamera(const Camera& camera, Runtime& runtime, const SceneContent& content, const SceneLights& lights,
                    bool graded);
    static int GeometryOf(PrimitiveMesh mesh, Vector3 size);
    static void SortForDrawing(std::vector<MeshDraw>& meshes);
    // One instanced draw for each run of one shape and blending in the sorted list.
    void DrawMeshes(const std::vector<MeshDraw>& meshes);
    void DrawText(const TextMesh& text);
    // Sprites and texts: blended over the scene in the text program, without writing depth.
    void DrawFlat(const Camera& camera, Runtime& runtime, const std::vector<const SpriteRenderer*>& sprites,
                  const std::vector<const TextMesh*>& texts);
    void DrawSprite(const SpriteRenderer& sprite, const Matrix4x4& view);
    // A world sprite fades out as it comes near the camera (a rival's badge passing under it would
    // fill the picture and hide the player's car): whole from SPRITE_WHOLE units, gone at SPRITE_GONE.
    static float NearFade(const Matrix4x4& view, Vector3 position);
    static constexpr float SPRITE_WHOLE = 10.0f;
    static constexpr float SPRITE_GONE = 6.0f;
    // The sprite a renderer names ("Place1" is "Sprites/Place1"), loaded once; null when there is none.
    const Sprite* SpriteNamed(const std::string& name);
    static bool NeedsSceneTexture(const PostProcessValues& post);
    // The full-screen pass: the colour changes over the scene's texture, or only the vignette over the
    // picture already in the window.
    void DrawPost(const PostProcessValues& post, bool throughTexture, int width, int height);

    GlProgram _lit, _text, _post;
    static constexpr float LONG_BOX = 10.0f; // world units along a side from which a box bends in cells
    static constexpr int LONG_BOX_GEOMETRY = 5;
    // A material glows with this colour while the keyword is on (lamps, lit windows).
    static constexpr const char* EMISSION_KEYWORD = "_EMISSION";
    static constexpr const char* EMISSION_COLOR = "_EmissionColor";

    GlMesh Upload(const MeshData& data);

    std::array<GlMesh, 5> _meshes{}; // by PrimitiveMesh
    GlMesh _longBox;
    InstancedMeshes _instances;
    ParticleBillboards _particles;
    SkyBackdrop _sky;
    GLuint _textVao = 0, _textVbo = 0;
    GLuint _emptyVao = 0;
    GlFrameTarget _target{true, GlFrameTarget::Depth::Buffer, GL_LINEAR}; // the scene, when passes follow
    GlFullScreenPasses _passes;
    GlTextureCache _glyphPages; // and the world sprites' textures
    std::unordered_map<std::string, std::shared_ptr<Sprite>> _sprites;
    TextLayout _textLayout;
    std::vector<float> _textVertices;
    int _drawCalls = 0;
};

} // namespace engine
