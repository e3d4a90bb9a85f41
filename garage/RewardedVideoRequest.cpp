/*
 * Gives each request a serial number that its callback remembers, so a report counts only if no
 * later Play or Cancel has raised the number.
 */
#include "garage/RewardedVideoRequest.h"

#include "services/TarvoAdManager.h"

#include "engine/core/Object.h"

void RewardedVideoRequest::Play(const std::string& page, const engine::Object& owner, std::function<void()> onWatched)
{
    const std::uint32_t serial = ++_serial;
    _pending = true;
    TarvoAdManager::Instance()->PlayVideo(
        1, page,
        [this, serial, onWatched = std::move(onWatched)](int) {
            if (serial != _serial || !_pending)
                return;
            // Cleared before the callback runs, so that a repeated report is dropped and the
            // callback may itself call Cancel or Play.
            _pending = false;
            onWatched();
        },
        owner);
}

void RewardedVideoRequest::Cancel()
{
    ++_serial;
    _pending = false;
}
