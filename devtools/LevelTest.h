#pragma once
// An item of the level-test screen: its button starts the item's level directly in the race scene
// "Game". Its start-up and the M key also run a sorting and searching exercise that only logs.

#include "core/config/LevelData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Button;
}

class LevelTest : public engine::Component
{
public:
    static constexpr const char* TEST_SCENE = "Game";

    Level level;
    int levelid = 0;
    engine::Ref<engine::Button> _btnTest;

    // Shared by every item; the first item to start sorts it for all.
    static inline std::vector<int> lis = {1, 44, 32, 4, 56, 6, 7, 67, 19, 50};
    int head = 0;
    int end = 9;
    int item = 7;
    int guess = 0;
    int mid = 0;

    void Fields(engine::Archive& a) override;

    void OnClick();
    // The binary search between head and end, which keep their values between calls: the index of
    // `item` (logged), or 0 once head has passed end.
    int Search();
    static void SelectionSort(std::vector<int>& values);
    static void QuickSort(std::vector<int>& values, int low, int high);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
