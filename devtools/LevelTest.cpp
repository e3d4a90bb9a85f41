/*
 * Starts one chosen level from a button, and apart from that runs a sorting and searching exercise
 * on a shared list. A click stores the level, hides the dialog and loads the race scene. Start
 * puts the list in ascending order, which the binary search run from Update relies on.
 */
#include "devtools/LevelTest.h"

#include "devtools/LevelTestDialog.h"
#include "devtools/UIGameConfig.h"

#include "core/config/LevelPassData.h"
#include "core/progress/ProgressStore.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"

#include <utility>

ENGINE_REGISTER_COMPONENT(LevelTest);

namespace {

std::string ListText(const std::vector<int>& values)
{
    std::string text;
    for (int v : values)
        text += (text.empty() ? "" : ",") + std::to_string(v);
    return text;
}

} // namespace

void LevelTest::Fields(engine::Archive& a)
{
    a("levelid", levelid);
    a("_btnTest", _btnTest);
}

void LevelTest::Awake()
{
    if (engine::Button* button = _btnTest.get())
        button->onClick.Subscribe(GetLifetime(), [this] { OnClick(); });
}

void LevelTest::OnClick()
{
    // The race scene reads the chosen level as it opens: it is set before the load is asked for.
    LevelPassData::Instance()->SetCurLevel(level);
    ProgressStore::Store().SetInt(UIGameConfig::LEVEL_TEST, levelid);
    LevelTestDialog::Instance()->Hide();
    engine::Runtime::Current().scenes().LoadScene(TEST_SCENE);
}

void LevelTest::Start()
{
    SelectionSort(lis);
    engine::Log::Info(ListText(lis));
    // The list is already sorted here, so both log lines read the same. An empty list would pass
    // high as -1, which QuickSort returns on at once.
    QuickSort(lis, 0, int(lis.size()) - 1);
    engine::Log::Info(ListText(lis));
}

void LevelTest::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::M))
        Search();
}

// With the sorted list and item 7, mid goes 4, 1, 2, 3 (values 19, 4, 6, 7) and 3 is returned.
// That leaves head and end both at 3, so a further call finds it in one step.
int LevelTest::Search()
{
    while (head <= end) {
        mid = (head + end) / 2;
        guess = lis[std::size_t(mid)];
        if (guess == item) {
            engine::Log::Info(std::to_string(mid));
            return mid;
        }
        if (guess > item)
            end = mid - 1;
        else
            head = mid + 1;
    }
    return 0;
}

void LevelTest::SelectionSort(std::vector<int>& values)
{
    // Writing i + 1 < size, not i < size - 1, keeps an empty list from wrapping the unsigned size.
    for (std::size_t i = 0; i + 1 < values.size(); ++i) {
        std::size_t smallest = i;
        for (std::size_t j = i + 1; j < values.size(); ++j)
            if (values[j] < values[smallest])
                smallest = j;
        std::swap(values[i], values[smallest]);
        engine::Log::Info(std::to_string(values[i]));
    }
}

void LevelTest::QuickSort(std::vector<int>& values, int low, int high)
{
    if (low >= high)
        return;
    const int pivot = values[std::size_t(low)];
    int i = low, j = high;
    // The pivot's copy leaves a free slot at low, so the scan from the right must go first to fill
    // it; each move then frees the slot for the other side. {4, 1, 6} becomes {1, 1, 6}, and the
    // pivot 4 lands at index 1.
    while (i < j) {
        while (i < j && values[std::size_t(j)] >= pivot)
            --j;
        values[std::size_t(i)] = values[std::size_t(j)];
        while (i < j && values[std::size_t(i)] <= pivot)
            ++i;
        values[std::size_t(j)] = values[std::size_t(i)];
    }
    values[std::size_t(i)] = pivot;
    QuickSort(values, low, i - 1);
    QuickSort(values, i + 1, high);
}
