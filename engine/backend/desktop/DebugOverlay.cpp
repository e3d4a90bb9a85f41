/*
 * Draws a debug panel, action buttons and text labels over the game with Dear ImGui, on the
 * window's SDL and OpenGL context. HandleEvent feeds input to the GUI and returns true for events
 * the overlay claims. Draw builds and renders one GUI frame, in which button presses are only
 * noted by index. RunPressed later runs the noted actions, so they do not execute in the middle of
 * a GUI frame.
 */
#include "engine/backend/desktop/DebugOverlay.h"

#include "engine/backend/desktop/DesktopWindow.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DebugGui.h"
#include "engine/runtime/Runtime.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cfloat>

namespace engine {

DebugOverlay::DebugOverlay(DesktopWindow& window)
{
    // The context must exist before the style and the two backends are set up, as all of them
    // store their state in it; the destructor goes in reverse.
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
    // Ignoring key repeats makes a held key toggle the overlay once instead of flickering.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == TOGGLE_KEY && !e.key.repeat) {
        visible = !visible;
        return true;
    }
    // Events reach the GUI even while the overlay is hidden, so its mouse and key state is current
    // when it opens. Hidden, it claims none of them except the toggle key.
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
    // Labels are drawn even with the panel hidden; the GUI frame is skipped only when there is
    // neither.
    if (!visible && DebugGui::Labels().empty())
        return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    DrawLabels(runtime);
    if (visible) {
        DrawPanel(runtime, frameMs, drawCalls);
        DrawActions();
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugOverlay::RunPressed()
{
    std::vector<std::size_t> pressed;
    // Emptying the list first means each press runs once. The index is checked below because the
    // actions may have changed since the button was drawn.
    pressed.swap(_pressed);
    for (std::size_t i : pressed)
        if (i < actions.size() && actions[i].run)
            actions[i].run();
}

void DebugOverlay::DrawActions()
{
    if (actions.empty())
        return;
    // At the right edge, across from the F1 window in the top-left corner and below the frame rate.
    ImGui::SetNextWindowPos(ImVec2(ImGui::GetIO().DisplaySize.x - 8, 52), ImGuiCond_FirstUseEver, ImVec2(1, 0));
    ImGui::SetNextWindowBgAlpha(0.8f);
    if (ImGui::Begin("Debug options", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        for (std::size_t i = 0; i < actions.size(); ++i)
            if (ImGui::Button(actions[i].name.c_str(), ImVec2(200, 0)))
                _pressed.push_back(i);
    }
    // ImGui requires End after every Begin, even when Begin returns false for a collapsed window.
    ImGui::End();
}

void DebugOverlay::DrawLabels(Runtime& runtime)
{
    // Labels are placed in the runtime's screen pixels; the GUI counts in window points.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const Screen& screen = runtime.screen();
    // A screen 1920 wide shown in 960 points gives a scale of 0.5; a screen with no size falls
    // back to 1 to avoid dividing by zero.
    const float sx = screen.width > 0 ? display.x / float(screen.width) : 1.0f;
    const float sy = screen.height > 0 ? display.y / float(screen.height) : 1.0f;
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    for (const DebugLabel& label : DebugGui::Labels()) {
        const Color& c = label.color;
        const float size = float(label.fontSize) * sy;
        const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(size, FLT_MAX, 0.0f, label.text.c_str());
        // The alignment counts row by row through a 3 x 3 grid: 5 gives column 2, row 1, the right
        // edge at mid-height. For a 200-wide box and 50-wide text, column 2 shifts the text by 150
        // x 0.5 x 2 = 150.
        const int column = int(label.alignment) % 3, row = int(label.alignment) / 3;
        const float x = label.rect.x * sx + (label.rect.width * sx - extent.x) * 0.5f * float(column);
        const float y = label.rect.y * sy + (label.rect.height * sy - extent.y) * 0.5f * float(row);
        draw->AddText(ImGui::GetFont(), size, ImVec2(x, y), ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)),
                      label.text.c_str());
    }
}

void DebugOverlay::DrawPanel(Runtime& runtime, double frameMs, int drawCalls)
{
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.7f);
    if (ImGui::Begin("Debug (F1)", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        const TimeState& time = runtime.time();
        int live = 0;
        // Counts the active and persistent scenes together, leaving out objects already marked for
        // destruction but still in the list.
        for (Scene* scene : {&runtime.scenes().ActiveScene(), &runtime.scenes().PersistentScene()})
            for (const auto& object : scene->Objects())
                live += object->IsMarkedForDestroy() ? 0 : 1;
        // A frame of 20 ms shows as 50 fps; a time of zero shows 0 instead of dividing by it.
        ImGui::Text("frame %.2f ms  (%.0f fps)", frameMs, frameMs > 0.0 ? 1000.0 / frameMs : 0.0);
        ImGui::Text("simulation %.2f s  frame %llu", double(time.timeNs) * 1e-9,
                    static_cast<unsigned long long>(time.frameCount));
        ImGui::Text("time scale %.2f", double(time.timeScale));
        ImGui::Text("objects %d  draw calls %d", live, drawCalls);
        ImGui::Text("scene %s", runtime.scenes().ActiveSceneName().c_str());
        if (panel) {
            ImGui::Separator();
            // Called between Begin and End, so the widgets it adds land in this window.
            panel();
        }
    }
    ImGui::End();
}

} // namespace engine
