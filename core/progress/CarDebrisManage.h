#pragma once
// Car fragments: adds and deducts them, assembles the displayed car from them, raises its star
// with them, and looks up the per-level fragment rewards and the chest contents.

#include "core/progress/CarDebrisType.h"
#include "engine/core/Event.h"

#include <memory>
#include <mutex>

class LevelCarDebrisContent;
class ChestTreasureContent;

class CarDebrisManage
{
public:
    static CarDebrisManage* Instance();
    static void ClearToNull();

    const LevelCarDebrisContent* debrisContent = nullptr;  // the reward row looked up last
    const ChestTreasureContent* treasureContent = nullptr; // the chest row looked up last

    engine::Event<> onAddCarDebris; // after every gain, even of 0

    // False, with nothing changed, for a negative value or a count past the int range.
    bool AddCarDebris(CarDebrisType carDebrisType, int value);
    // False, with nothing changed, when fewer fragments are held than asked for.
    bool CutCarDebris(CarDebrisType carDebrisType, int value);

    // Assembles the displayed car when its kind's fragments cover CompoundDebrisNum. A car that is
    // owned already, or fragments of another car's kind, leave everything as it was.
    bool CompoundCar(CarDebrisType carDebrisType);
    // Raises the displayed (owned) car's star by one, paying EveryStarLevelDebris[star].
    bool UpCarLevelStar(CarDebrisType carDebrisType);

    // Rows of the reward tables; a ConfigError naming the id when there is none.
    const LevelCarDebrisContent& GetDebrisConfig(int levelId);
    const ChestTreasureContent& GetChestTreasureConfig(int index);

private:
    CarDebrisManage() = default;

    static inline std::unique_ptr<CarDebrisManage> _instance;
    static inline std::mutex _lock;
};
