/*
 * Keeps the list of back-ends and repeats each report to them through FanOut. The FirstEvent forms
 * go through SendFirst, which puts a check of the persistent store before the same fan-out and a
 * marker after it. The singleton is created on first use and dropped by the static reset, so
 * back-ends must be registered again after a reset.
 */
#include "services/StatManager.h"

#include "engine/runtime/Runtime.h"
#include "engine/core/StaticReset.h"

#include <algorithm>
#include <cstdio>

engine::StaticReset StatManager::_reset([] { _instance.reset(); });

StatManager* StatManager::instance()
{
    if (!_instance)
        _instance = std::make_unique<StatManager>();
    return _instance.get();
}

std::string StatManager::LevelLabel(int chapter, int level)
{
    char text[32];
    // Two digits are a minimum width, not a limit: chapter 12, level 105 gives "12105". Two ints
    // of up to 11 characters each fit the buffer with the terminator.
    std::snprintf(text, sizeof text, "%02d%02d", chapter, level);
    return text;
}

void StatManager::Add(std::shared_ptr<IStat> stat)
{
    // A null pointer is ignored, and duplicates are recognised by pointer, so two separate objects
    // of the same class would both be added and both report.
    if (stat && std::find(_statList.begin(), _statList.end(), stat) == _statList.end())
        _statList.push_back(std::move(stat));
}

template <class F> std::size_t StatManager::FanOut(F&& report)
{
    std::size_t i = 0;
    for (; i < _statList.size(); ++i) {
        std::shared_ptr<IStat> stat = _statList[i]; // stays valid if the list grows during the call
        report(*stat);
    }
    // The index ends as the number of back-ends called, which is 0 for an empty list; SendFirst
    // relies on that.
    return i;
}

void StatManager::StartLevel(const std::string& level)
{
    FanOut([&](IStat& s) { s.StartLevel(level); });
}

void StatManager::FailLevel(const std::string& level)
{
    FanOut([&](IStat& s) { s.FailLevel(level); });
}

void StatManager::FinishLevel(const std::string& level)
{
    FanOut([&](IStat& s) { s.FinishLevel(level); });
}

void StatManager::SetUserLevel(int level)
{
    FanOut([&](IStat& s) { s.SetUserLevel(level); });
}

void StatManager::Event(StatEvent eventType)
{
    FanOut([&](IStat& s) { s.Event(eventType); });
}

void StatManager::Event(StatEvent eventType, const std::string& label)
{
    FanOut([&](IStat& s) { s.Event(eventType, label); });
}

void StatManager::Event(StatEvent eventType, const StatAttributes& attributes)
{
    FanOut([&](IStat& s) { s.Event(eventType, attributes); });
}

void StatManager::Event(StatEvent eventType, const StatParams& attributes, int value)
{
    FanOut([&](IStat& s) { s.Event(eventType, attributes, value); });
}

void StatManager::CustomEvent(const std::string& eventType, const StatParams& attributes, int value)
{
    FanOut([&](IStat& s) { s.CustomEvent(eventType, attributes, value); });
}

void StatManager::Buy(const std::string& item, int amount, double price)
{
    FanOut([&](IStat& s) { s.Buy(item, amount, price); });
}

void StatManager::Use(const std::string& item, int amount, double price)
{
    FanOut([&](IStat& s) { s.Use(item, amount, price); });
}

void StatManager::OnApplicationPause(bool pauseStatus)
{
    FanOut([&](IStat& s) { s.OnApplicationPause(pauseStatus); });
}

template <class F> void StatManager::SendFirst(const std::string& key, F&& report)
{
    engine::KeyValueStore& store = engine::Runtime::Current().store();
    // The presence of the key decides, whatever its value, so writing 0 would not make the event
    // due again.
    if (store.HasKey(key))
        return;
    // With no back-end registered the marker is left unset, so an event raised too early can still
    // go out on a later call.
    if (FanOut(report) > 0)
        store.SetInt(key, 1);
}

void StatManager::FirstEvent(StatEvent eventType)
{
    SendFirst("event_" + std::string(StatEventName(eventType)), [&](IStat& s) { s.Event(eventType); });
}

void StatManager::FirstEvent(StatEvent eventType, const std::string& label)
{
    // The label is part of the key, so each label has its own first time: label "0105" does not
    // use up "0106".
    SendFirst("event_" + std::string(StatEventName(eventType)) + label, [&](IStat& s) { s.Event(eventType, label); });
}

void StatManager::FirstEvent(StatEvent eventType, const StatAttributes& attributes)
{
    // The attributes are not part of the key. The same event with other attributes counts as
    // already sent, and this form shares its marker with the plain one.
    SendFirst("event_" + std::string(StatEventName(eventType)), [&](IStat& s) { s.Event(eventType, attributes); });
}
