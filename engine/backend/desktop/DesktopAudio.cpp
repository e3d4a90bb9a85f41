/*
 * Connects the runtime's audio system to an SDL device through a software mixer. Open builds the
 * mixer first, opens the device, attaches the mixer and then starts playback; from there SDL calls
 * Callback on its own whenever it needs samples. Close undoes this in reverse and also cleans up
 * after an Open that stopped halfway.
 */
#include "engine/backend/desktop/DesktopAudio.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

DesktopAudio::~DesktopAudio()
{
    Close();
}

bool DesktopAudio::Open(Runtime& runtime)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no sound output (") + SDL_GetError() + "); the game goes on silent");
        return false;
    }
    _subsystemStarted = true;
    _mixer = std::make_unique<SoftwareMixer>(FREQUENCY);
    SDL_AudioSpec wanted{};
    wanted.freq = FREQUENCY;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = SoftwareMixer::CHANNELS;
    wanted.samples = BUFFER_FRAMES;
    wanted.callback = &DesktopAudio::Callback;
    wanted.userdata = this;
    // SDL converts to whatever the device takes; the mixer always renders this format.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (_device == 0) {
        Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); the game goes on silent");
        Close();
        return false;
    }
    // Close follows this bare pointer to detach the mixer, so the runtime must outlive the open
    // device.
    _runtime = &runtime;
    runtime.audio().SetOutput(_mixer.get());
    // SDL opens a device paused; no sound is pulled until this call.
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void DesktopAudio::SetPaused(bool paused)
{
    if (_device != 0)
        SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

void DesktopAudio::Callback(void* self, Uint8* stream, int bytes)
{
    auto* audio = static_cast<DesktopAudio*>(self);
    // Render counts in frames, not bytes: with two 16-bit channels, 2048 bytes are 512 frames.
    audio->_mixer->Render(reinterpret_cast<std::int16_t*>(stream),
                          bytes / int(sizeof(std::int16_t) * SoftwareMixer::CHANNELS));
}

void DesktopAudio::Close()
{
    // The device goes first because its callback reads _mixer, which is freed below.
    if (_device != 0) {
        SDL_CloseAudioDevice(_device); // waits for the callback to return
        _device = 0;
    }
    // An output that someone else has attached since is left in place.
    if (_runtime && _runtime->audio().output() == _mixer.get())
        _runtime->audio().SetOutput(nullptr);
    _runtime = nullptr;
    _mixer.reset();
    if (_subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _subsystemStarted = false;
    }
}

} // namespace engine
