#include "engine/backend/desktop/DebugOverlay.h"

#include "engine/backend/desktop/DesktopWindow.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

namespace engine {

DebugOverlay::DebugOverlay(DesktopWindow& window)
{
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // no layout file next to the game
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

DebugOverlay::~DebugOverlay()
{
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DebugOverlay::HandleEvent(const SDL_Event& e)
{
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == TOGGLE_KEY && !e.key.repeat) {
        visible = !visible;
        return true;
    }
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (!visible)
        return false;
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
        return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        return io.WantCaptureKeyboard;
    default:
        return false;
    }
}

void DebugOverlay::Draw(Runtime& runtime, double frameMs, int drawCalls)
{
    if (!visible)
        return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    DrawPanel(runtime, frameMs, drawCalls);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugOverlay::DrawPanel(Runtime& runtime, double frameMs, int drawCalls)
{

    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.7f);
    if (ImGui::Begin("Debug (F1)", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        const TimeState& time = runtime.time();
        int live = 0;
        for (Scene* scene : {&runtime.scenes().ActiveScene(), &runtime.scenes().PersistentScene()})
            for (const auto& object : scene->Objects())
                live += object->IsMarkedForDestroy() ? 0 : 1;
        ImGui::Text("frame %.2f ms  (%.0f fps)", frameMs, frameMs > 0.0 ? 1000.0 / frameMs : 0.0);
        ImGui::Text("simulation %.2f s  frame %llu", double(time.timeNs) * 1e-9,
                    static_cast<unsigned long long>(time.frameCount));
        ImGui::Text("time scale %.2f", double(time.timeScale));
        ImGui::Text("objects %d  draw calls %d", live, drawCalls);
        ImGui::Text("scene %s", runtime.scenes().ActiveSceneName().c_str());
        if (panel) {
            ImGui::Separator();
            panel();
        }
    }
    ImGui::End();
}

} // namespace engine
