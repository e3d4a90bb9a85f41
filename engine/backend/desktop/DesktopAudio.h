#pragma once
// The window's sound: opens the default SDL audio device (16-bit stereo) and feeds it from a software
// mixer attached to the runtime's audio system, so what the game plays is heard. Without a device
// it warns once and the game goes on silent. Output pauses while the window is out of focus.

#include "engine/audio/SoftwareMixer.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

class Runtime;

class DesktopAudio
{
public:
    static constexpr int FREQUENCY = 44100;
    static constexpr int BUFFER_FRAMES = 512;

    DesktopAudio() = default;
    ~DesktopAudio();
    DesktopAudio(const DesktopAudio&) = delete;
    DesktopAudio& operator=(const DesktopAudio&) = delete;

    // Opens the device and attaches the mixer to the runtime; false, with a warning, when no device
    // can be opened (the runtime then stays without an output).
    bool Open(Runtime& runtime);
    bool isOpen() const { return _device != 0; }
    // Holds or resumes the device; the mixer's table goes on being published meanwhile.
    void SetPaused(bool paused);

    // Null while closed.
    SoftwareMixer* mixer() const { return _mixer.get(); }

private:
    static void Callback(void* self, Uint8* stream, int bytes);
    void Close();

    Runtime* _runtime = nullptr;
    std::unique_ptr<SoftwareMixer> _mixer;
    SDL_AudioDeviceID _device = 0;
    bool _subsystemStarted = false;
};

} // namespace engine
