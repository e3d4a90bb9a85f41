#pragma once
// The game's window: an SDL window with an OpenGL 3.3 core context, whose mouse, touch and keys
// become the engine's input (the left mouse button is also finger 0, so a drag is a swipe) and
// whose drawable size is the engine's screen size.

#include <SDL.h>

#include <functional>
#include <map>
#include <string>

namespace engine {

class Runtime;

class DesktopWindow
{
public:
    static constexpr int GL_MAJOR = 3;
    static constexpr int GL_MINOR = 3;
    static constexpr int MOUSE_FINGER = 0;

    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens the window and makes its GL context current. Without a display, or without a GL 3.3 core
    // driver, the error says so and that --headless runs without a window. Empty on success.
    std::string Open(int width, int height, const std::string& title);
    bool isOpen() const { return _window != nullptr; }

    // Hands the pending events to the runtime's input and its screen size; false once the window
    // was closed.
    bool PollEvents(Runtime& runtime);
    void SwapBuffers();

    // Sees every event first; true keeps it from the game (the debug overlay over its panel).
    std::function<bool(const SDL_Event&)> eventFilter;

    int drawableWidth() const;
    int drawableHeight() const;
    SDL_Window* sdlWindow() const { return _window; }
    SDL_GLContext glContext() const { return _context; }

private:
    void Close();
    void Feed(Runtime& runtime, const SDL_Event& e);
    // Window points to engine pixels, origin bottom-left.
    float PixelX(float x) const;
    float PixelY(float y) const;
    int FingerFor(SDL_FingerID id, bool allocate);

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    bool _videoStarted = false;
    bool _mouseFingerDown = false;
    std::map<SDL_FingerID, int> _fingers; // touch-screen fingers by their engine finger id
};

} // namespace engine
