#pragma once
// What the offer screens and tips share: their texts by id, the UI sounds, a car's picture (the
// plain sports car where the catalogue names a picture the sprites lack) and the row of lit star
// icons that the trial and video car panels show, one a star level.

#include "core/audio/UIAudio.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class Sprite;
class Transform;
} // namespace engine
class CarConfig;

namespace offers {

constexpr const char* STAR_TEMPLATE = "ImageStar";
constexpr const char* STAR_LIT = "ImageStar1";
constexpr const char* FALLBACK_CAR_SPRITE = "Sprites/CarSports";

std::string Text(int id);
std::string Text(int id, const std::string& slot);
// A float as the shortest decimal that reads back the same ("120", "87.5").
std::string Number(float value);
void PlaySound(AudioClipRef UIAudio::*clip);
void SetCarPicture(engine::Image* image, const CarConfig& car);
std::string GradeName(const CarConfig& car);

// The stars of one showing: rebuilt whole each time, so a second showing replaces the first's stars.
class StarRow
{
public:
    // Destroys the icons made so far and makes `count` new ones under `parent`, each with its lit
    // child on; icons arriving for an older rebuild, or after the parent has gone, are dropped.
    void Rebuild(engine::Transform* parent, int count);
    const std::vector<engine::Ref<engine::SceneObject>>& stars() const { return _stars; }

private:
    void Add(engine::SceneObject* star, std::uint32_t generation, const engine::Ref<engine::Transform>& parent,
             int remaining);

    std::vector<engine::Ref<engine::SceneObject>> _stars;
    std::uint32_t _generation = 0;
};

} // namespace offers
