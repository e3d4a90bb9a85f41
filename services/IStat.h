/*
 * Defines the calls that StatManager makes on each registered back-end. Everything but the
 * destructor is pure, so a back-end gives an empty body to the reports it ignores, as
 * PublisherStat does.
 */
#pragma once
// An analytics back-end: receives every report that the analytics facade fans out.

#include "services/StatEvent.h"

#include <map>
#include <string>

using StatAttributes = std::map<std::string, std::string>;
using StatParams = std::map<StatEventParam, std::string>;

class IStat
{
public:
    virtual ~IStat() = default;

    // StatManager does not call this, so a back-end that needs setting up must get it from
    // elsewhere.
    virtual void Init() = 0;
    virtual void StartLevel(const std::string& level) = 0;
    virtual void FailLevel(const std::string& level) = 0;
    virtual void FinishLevel(const std::string& level) = 0;
    virtual void SetUserLevel(int level) = 0;
    virtual void Event(StatEvent eventType) = 0;
    virtual void Event(StatEvent eventType, const std::string& label) = 0;
    virtual void Event(StatEvent eventType, const StatAttributes& attributes) = 0;
    // Parameters are keyed by enum here, so a back-end that needs text keys must convert them
    // itself.
    virtual void Event(StatEvent eventType, const StatParams& attributes, int value) = 0;
    virtual void CustomEvent(const std::string& eventType, const StatParams& attributes, int value) = 0;
    virtual void Buy(const std::string& item, int amount, double price) = 0;
    virtual void Use(const std::string& item, int amount, double price) = 0;
    // The application was paused (true) or resumed (false).
    virtual void OnApplicationPause(bool pauseStatus) = 0;
};
