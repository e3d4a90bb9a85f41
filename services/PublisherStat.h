#pragma once
// The analytics back-end of the publisher's SDK: forwards the level reports and the three plain
// event forms to the rewarded-ad facade, which sends each event under its name. The SDK has no
// use for the other reports.

#include "services/IStat.h"

class PublisherStat : public IStat
{
public:
    // The name the SDK knows the event by.
    static std::string GetEventName(StatEvent eventType) { return std::string(StatEventName(eventType)); }
    // Parameter maps keyed by the parameters' names, as the SDK takes them.
    static StatAttributes ConvertEventParams(const StatParams& attributes);
    static StatAttributes ConvertEventParams(const StatAttributes& attributes) { return attributes; }

    void Init() override {}
    void StartLevel(const std::string& level) override;
    void FailLevel(const std::string& level) override;
    void FinishLevel(const std::string& level) override;
    void SetUserLevel(int level) override;
    void Event(StatEvent eventType) override;
    void Event(StatEvent eventType, const std::string& label) override;
    void Event(StatEvent eventType, const StatAttributes& attributes) override;
    void Event(StatEvent, const StatParams&, int) override {}
    void CustomEvent(const std::string&, const StatParams&, int) override {}
    void Buy(const std::string&, int, double) override {}
    void Use(const std::string&, int, double) override {}
    void OnApplicationPause(bool) override {}
};
