/*
 * Passes each report straight to the TarvoAdManager singleton, looked up at the time of the call,
 * so the object holds no state of its own. Events stay typed on this leg and become names in the
 * facade.
 */
#include "services/PublisherStat.h"

#include "services/TarvoAdManager.h"

void PublisherStat::StartLevel(const std::string& level)
{
    TarvoAdManager::Instance()->StartLevel(level);
}

void PublisherStat::FailLevel(const std::string& level)
{
    TarvoAdManager::Instance()->FailLevel(level);
}

void PublisherStat::FinishLevel(const std::string& level)
{
    TarvoAdManager::Instance()->FinishLevel(level);
}

void PublisherStat::SetUserLevel(int level)
{
    TarvoAdManager::Instance()->SetUserLevel(level);
}

void PublisherStat::Event(StatEvent eventType)
{
    TarvoAdManager::Instance()->Event(eventType);
}

void PublisherStat::Event(StatEvent eventType, const std::string& label)
{
    TarvoAdManager::Instance()->Event(eventType, label);
}

void PublisherStat::Event(StatEvent eventType, const StatAttributes& attributes)
{
    TarvoAdManager::Instance()->Event(eventType, attributes);
}

StatAttributes PublisherStat::ConvertEventParams(const StatParams& attributes)
{
    // Indexed by the numeric value of StatEventParam, so the order here must follow the enum.
    static constexpr std::string_view NAMES[] = {"Default", "Level", "Guide_ID", "Click_Count", "Coins"};
    StatAttributes named;
    for (const auto& [param, value] : attributes) {
        const auto index = static_cast<std::size_t>(param);
        // A parameter beyond the table keeps its value under its number instead of being lost: 1
        // becomes "Level", while 7 would become "7".
        named[index < std::size(NAMES) ? std::string(NAMES[index]) : std::to_string(index)] = value;
    }
    return named;
}
