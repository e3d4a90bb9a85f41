/*
 * Registers the component with the engine and ties its sprite list to the archive field "images".
 */
#include "screens/LevelChapterImg.h"

#include "engine/assets/Archive.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAsset.h"

ENGINE_REGISTER_COMPONENT(LevelChapterImg);

void LevelChapterImg::Fields(engine::Archive& a)
{
    a("images", images);
}
