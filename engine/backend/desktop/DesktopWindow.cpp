/*
 * Opens an SDL window with an OpenGL context and translates SDL's events into the engine's input.
 * PollEvents drains the queue, offers each event to eventFilter, and passes what is left to Feed,
 * which maps keys, buttons and positions and pushes them to the runtime's input. The left mouse
 * button plays a finger of its own next to real touches, so _mouseFingerDown and _fingers must
 * stay in step with the touch events already pushed. Open reports failure as text and closes what
 * it had started.
 */
#include "engine/backend/desktop/DesktopWindow.h"

#include "engine/runtime/Runtime.h"
#include "engine/input/Input.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace engine {

namespace {

const char* HEADLESS_HINT = "run with --headless, or install and start a display server (X11 or Wayland)";

// Builds the message for failures after the display itself was found; detail carries the specific
// cause.
std::string GlError(const std::string& detail)
{
    std::string version = std::to_string(DesktopWindow::GL_MAJOR) + "." + std::to_string(DesktopWindow::GL_MINOR);
    return "cannot make an OpenGL " + version + " core context (" + detail +
           "); run with --headless, or install a GL driver that offers OpenGL " + version +
           " core (Mesa: libgl1-mesa-dri)";
}

// Keys without an engine counterpart give nullopt, and Feed drops them.
std::optional<KeyCode> MapKey(SDL_Keycode k)
{
    // The three ranges rely on KeyCode listing letters, digits and function keys consecutively, in
    // SDL's order: SDLK_c is two past SDLK_a, so it becomes A + 2.
    if (k >= SDLK_a && k <= SDLK_z)
        return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return KeyCode(int(KeyCode::Digit0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    default:
        return std::nullopt;
    }
}

// Engine button numbers differ from SDL's: left is 0, right 1, middle 2. Other buttons are
// dropped.
std::optional<int> MapButton(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return std::nullopt;
    }
}

} // namespace

DesktopWindow::~DesktopWindow()
{
    Close();
}

// Works from any stage of Open, since each step is undone only if it was reached. The context goes
// before its window and the video subsystem last; resetting the fields makes a second call do
// nothing.
void DesktopWindow::Close()
{
    if (_context)
        SDL_GL_DeleteContext(_context);
    if (_window)
        SDL_DestroyWindow(_window);
    if (_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _context = nullptr;
    _window = nullptr;
    _videoStarted = false;
}

std::string DesktopWindow::Open(int width, int height, const std::string& title)
{
    // Opening again replaces the earlier window and context.
    Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return std::string("cannot open a window: no display (") + SDL_GetError() + "); " + HEADLESS_HINT;
    _videoStarted = true;
    // Without a display SDL falls back to its off-screen driver, which shows nothing; that one is
    // only for a caller who asks for it by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // An SDL_VIDEODRIVER that is set but empty counts as not asked for.
    if (driver && !(asked && *asked) && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        Close();
        return std::string("cannot open a window: no display (only the '") + driver + "' video driver works); " +
               HEADLESS_HINT;
    }

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, GL_MAJOR);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, GL_MINOR);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        // The message is composed before Close, whose SDL calls could replace the error text.
        std::string error = GlError(std::string("no window with GL: ") + SDL_GetError());
        Close();
        return error;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        std::string error = GlError(SDL_GetError());
        Close();
        return error;
    }
    // epoxy reports a version as major * 10 + minor, so 3.3 is 33 and a 3.2 driver's 32 is
    // refused. The query needs a current context, which SDL_GL_CreateContext has just provided.
    if (epoxy_gl_version() < GL_MAJOR * 10 + GL_MINOR) {
        std::string error = GlError("the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                                    std::to_string(epoxy_gl_version() % 10));
        Close();
        return error;
    }
    // Frames are paced by the caller, not by the display.
    SDL_GL_SetSwapInterval(0);
    return {};
}

int DesktopWindow::drawableWidth() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return w;
}

int DesktopWindow::drawableHeight() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return h;
}

// Mouse positions come in window points, which are fewer than pixels on a high-DPI display: in a
// window 800 points wide with 1600 pixels, x = 100 becomes 200. A window of zero width leaves x
// unscaled.
float DesktopWindow::PixelX(float x) const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return w > 0 ? x * float(drawableWidth()) / float(w) : x;
}

// Scales like PixelX, then flips, because SDL counts y downward from the top: with 600 points over
// 1200 pixels, y = 100 scales to 200 and becomes 1000.
float DesktopWindow::PixelY(float y) const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    float pixels = h > 0 ? y * float(drawableHeight()) / float(h) : y;
    return float(drawableHeight()) - pixels;
}

// Gives a touch the same small number from press to release. Only a press may allocate one; a move
// or release of an unknown touch, such as one whose press the filter kept, answers -1.
int DesktopWindow::FingerFor(SDL_FingerID id, bool allocate)
{
    if (auto found = _fingers.find(id); found != _fingers.end())
        return found->second;
    if (!allocate)
        return -1;
    // Takes the lowest number not in use, starting above the mouse's finger: with 1 and 3 held, a
    // new touch gets 2.
    int free = MOUSE_FINGER + 1;
    while (std::any_of(_fingers.begin(), _fingers.end(), [&](const auto& f) { return f.second == free; }))
        ++free;
    _fingers[id] = free;
    return free;
}

bool DesktopWindow::PollEvents(Runtime& runtime)
{
    if (!_window)
        return false;
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Checked before the filter, so a filter that takes the event cannot hide the closing. The
        // loop still drains the remaining events.
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
            open = false;
        if (eventFilter && eventFilter(e))
            continue;
        Feed(runtime, e);
    }
    // Refreshed on every poll, after the events, so a resize reaches the engine without handling
    // its event. The size is in the same pixels as the pointer positions.
    Screen& screen = runtime.screen();
    screen.width = drawableWidth();
    screen.height = drawableHeight();
    return open;
}

void DesktopWindow::Feed(Runtime& runtime, const SDL_Event& e)
{
    Input& input = runtime.input();
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is dropped, so a held key yields a single KeyDown.
        if (e.key.repeat)
            break;
        if (std::optional<KeyCode> key = MapKey(e.key.keysym.sym))
            input.Push(
                InputEvent::ForKey(e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp, *key));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID)
            break; // the touch event itself is fed
        std::optional<int> button = MapButton(e.button.button);
        if (!button)
            break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        Vector2 p{PixelX(float(e.button.x)), PixelY(float(e.button.y))};
        input.Push(InputEvent::ForMouse(down ? InputEventType::MouseDown : InputEventType::MouseUp, *button, p));
        // Touch events go out only when the state changes. After a focus loss has cancelled the
        // drag, the late button release sends MouseUp but no second end for the finger.
        if (*button == 0 && down != _mouseFingerDown) {
            input.Push(
                InputEvent::ForTouch(down ? InputEventType::TouchDown : InputEventType::TouchUp, MOUSE_FINGER, p));
            _mouseFingerDown = down;
        }
        break;
    }
    case SDL_MOUSEMOTION: {
        // SDL also reports touches as mouse motion; those are skipped here so that one touch does
        // not arrive twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            break;
        Vector2 p{PixelX(float(e.motion.x)), PixelY(float(e.motion.y))};
        input.Push(InputEvent::ForMouse(InputEventType::MouseMove, 0, p));
        if (_mouseFingerDown)
            input.Push(InputEvent::ForTouch(InputEventType::TouchMove, MOUSE_FINGER, p));
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives touch positions as 0..1 of the window from the top left, so they scale
        // straight to pixels without PixelX: y = 0.25 on 1000 pixels becomes 750.
        Vector2 p{e.tfinger.x * float(drawableWidth()), (1.0f - e.tfinger.y) * float(drawableHeight())};
        int finger = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (finger < 0)
            break;
        InputEventType type = e.type == SDL_FINGERDOWN ? InputEventType::TouchDown
                              : e.type == SDL_FINGERUP ? InputEventType::TouchUp
                                                       : InputEventType::TouchMove;
        input.Push(InputEvent::ForTouch(type, finger, p));
        // The number is released only after TouchUp has been pushed with it; the next press may
        // reuse it.
        if (e.type == SDL_FINGERUP)
            _fingers.erase(e.tfinger.fingerId);
        break;
    }
    case SDL_WINDOWEVENT:
        // A drag that leaves with the focus would otherwise stay down.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && _mouseFingerDown) {
            // The event carries no pointer position, so the cancel uses the last one the input
            // knows.
            input.Push(InputEvent::ForTouch(InputEventType::TouchCancel, MOUSE_FINGER, input.mousePosition()));
            _mouseFingerDown = false;
        }
        break;
    default:
        break;
    }
}

void DesktopWindow::SwapBuffers()
{
    if (_window)
        SDL_GL_SwapWindow(_window);
}

} // namespace engine
