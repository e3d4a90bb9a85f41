/*
 * Picks a text id by goal kind and fills in the level's numbers. MainTarget and ExtraTask build
 * the strings, and the Show methods write them to the given widgets. An empty string means that
 * the kind has no line, and the widget then keeps the text it had. ShowSettleLevelScore stands
 * apart: it reads the points from the player car, not from the level.
 */
#include "screens/UILevelInfoCon.h"

#include "screens/ScreenTexts.h"

#include "core/config/LanguageManager.h"
#include "core/progress/CarManager.h"
#include "race/cars/PlayerCarController.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

std::string Plain(int id)
{
    return LanguageManager::Instance()->GetValue(id);
}

std::string Format(int id, std::vector<std::string> values)
{
    return LanguageManager::Instance()->GetValueToFormat(id, values);
}

std::string Num(int value)
{
    return std::to_string(value);
}

std::string CarName(int carId)
{
    // A task may name a car that the data lacks. The exception is caught here so that the level
    // texts still appear, with the bare id in place of the name.
    try {
        return CarManager::Instance()->GetCarInfo(carId).CarName;
    } catch (const std::exception& e) {
        engine::Log::Error("level task UseCar names car " + std::to_string(carId) + ": " + e.what());
        return Num(carId);
    }
}

} // namespace

UILevelInfoCon* UILevelInfoCon::instance()
{
    static UILevelInfoCon s_instance;
    return &s_instance;
}

std::string UILevelInfoCon::Kilometres(int metres)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", double(metres) / 1000.0);
    std::string s = buffer;
    // Zeros are stripped only as far as the decimal point, which protects the whole part: 10000
    // gives "10.00", then "10." and at last "10". For 0 the result is "0", not an empty string.
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

std::string UILevelInfoCon::MainTarget(const Level& level)
{
    const std::string time = Num(level.time);
    const std::string target = Num(level.targetValue);
    switch (level.model) {
    case LevelModel::Distance:
    case LevelModel::Segment:
        return Plain(1007004);
    case LevelModel::Time:
        return Format(1007001, {time, Kilometres(level.distance)});
    case LevelModel::Race:
        // The target chooses the wording: 1 or less takes text 1007007, 2 or more takes 1007011.
        return Format(level.targetValue >= 2 ? 1007011 : 1007007, {target});
    case LevelModel::Overtake:
        return Format(1007003, {time, target});
    case LevelModel::Checkpoint:
        return Format(1007005, {time, target});
    case LevelModel::Special:
        return Format(1006002, {time, target});
    case LevelModel::Point:
        return Format(1007002, {time, target});
    case LevelModel::Crash:
        return Plain(1006002);
    case LevelModel::EndlessMode:
        return Plain(1007009);
    case LevelModel::Combo:
        return Format(1007013, {time, target});
    case LevelModel::HitFlyAway:
        return Format(1007014, {time, target});
    case LevelModel::KeepSpeed:
        // The target is scaled by 2.5 and cut to a whole number: 50 shows as 125, and 45 gives
        // 112.5 and shows as 112.
        return Format(1007015, {Num(int(float(level.targetValue) * 2.5f)), Num(level.extraTargetValue)});
    case LevelModel::ContinuePassCheckPoint:
        return Format(1007016, {time, target});
    // Kinds used only as extra tasks here, such as UseNitro or UseCar, have no main line.
    default:
        return {};
    }
}

std::string UILevelInfoCon::ExtraTask(const LevelTask& task, bool first)
{
    const std::string target = Num(task.targetValue);
    switch (task.model) {
    case LevelModel::Race:
        return Format(1007008, {target});
    case LevelModel::Crash:
    case LevelModel::PerfectOvertake:
    case LevelModel::UseNitro:
        return Format(first ? 1007006 : 1000069, {target});
    case LevelModel::UseCar:
        return Format(first ? 1007006 : 1000033, {CarName(task.targetValue)});
    case LevelModel::NoCrash:
        return Plain(first ? 1007006 : 1000026);
    case LevelModel::EndlessMode:
        return {};
    default:
        // Kinds without a case of their own share one general text, but a number outside the
        // enum's range, as bad level data could hold, gives no line.
        if (int(task.model) < 0 || int(task.model) > int(LevelModel::ContinuePassCheckPoint))
            return {};
        return Format(1007006, {target});
    }
}

void UILevelInfoCon::ShowMainTargetUI(const Level& level, engine::Text* text) const
{
    if (std::string line = MainTarget(level); !line.empty())
        screens::SetText(text, line);
}

void UILevelInfoCon::ShowExtraTaskUI(const Level& level, engine::Text* textone, engine::Text* texttwo) const
{
    engine::Text* lines[] = {textone, texttwo};
    // There are two widgets, so a third task or later is ignored. The index also tells ExtraTask
    // which line it is writing, as some kinds use a different text on the second.
    for (std::size_t i = 0; i < level.extraTasks.size() && i < 2; ++i)
        if (std::string line = ExtraTask(level.extraTasks[i], i == 0); !line.empty())
            screens::SetText(lines[i], line);
}

void UILevelInfoCon::ShowSettleLevelScore(const Level& level, engine::Text* text) const
{
    switch (level.model) {
    case LevelModel::PerfectOvertake:
    case LevelModel::UseNitro:
    case LevelModel::UseCar:
    case LevelModel::NoCrash:
    case LevelModel::EndlessMode:
        return;
    default:
        break;
    }
    const PlayerCarController* car = PlayerCarController::instance.get();
    char buffer[32];
    // The score is rounded down, so 1234.9 shows as 1234. Seven significant digits print whole
    // numbers up to 9999999 in full; from 10000000 on the format switches to an exponent. Without
    // a car the score is 0.
    std::snprintf(buffer, sizeof buffer, "%.7g", double(std::floor(car ? car->point : 0.0f)));
    screens::SetText(text, buffer);
}
