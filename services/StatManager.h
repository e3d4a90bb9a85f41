#pragma once
// The single entry point for analytics: fans every report out to the registered back-ends in
// registration order, and sends first-time-only events once per installation, remembered by a
// marker in the persistent store.

#include "services/IStat.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class StaticReset;
}

class StatManager
{
public:
    static StatManager* instance();

    // The level label of the level reports and per-level events: chapter and level, two digits
    // each (chapter 1, level 5 gives "0105").
    static std::string LevelLabel(int chapter, int level);

    // Registers a back-end once, at the end; its Init is not called.
    void Add(std::shared_ptr<IStat> stat);

    void StartLevel(const std::string& level);
    void FailLevel(const std::string& level);
    void FinishLevel(const std::string& level);
    void SetUserLevel(int level);
    void Event(StatEvent eventType);
    void Event(StatEvent eventType, const std::string& label);
    void Event(StatEvent eventType, const StatAttributes& attributes);
    void Event(StatEvent eventType, const StatParams& attributes, int value);
    void CustomEvent(const std::string& eventType, const StatParams& attributes, int value);
    void Buy(const std::string& item, int amount, double price);
    void Use(const std::string& item, int amount, double price);
    void OnApplicationPause(bool pauseStatus);

    // Sent only if its marker "event_" + name (+ label) is not in the store; the marker is set
    // (without a flush) once at least one back-end has received the event.
    void FirstEvent(StatEvent eventType);
    void FirstEvent(StatEvent eventType, const std::string& label);
    void FirstEvent(StatEvent eventType, const StatAttributes& attributes);

private:
    // Calls `report` on each back-end by index, reading the count anew each step, so a back-end
    // added meanwhile is reached too. Returns how many were reached.
    template <class F> std::size_t FanOut(F&& report);
    template <class F> void SendFirst(const std::string& key, F&& report);

    static inline std::unique_ptr<StatManager> _instance;
    static engine::StaticReset _reset;

    std::vector<std::shared_ptr<IStat>> _statList;
};
