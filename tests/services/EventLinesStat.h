/*
 * Turns level starts and the named, labelled and attributed events into text, so that a race test
 * can compare what was reported with plain strings. Lines are appended to one public vector in
 * order of arrival; nothing here clears it, so a test that looks at one stretch of a race has to
 * do so itself.
 */
#pragma once
// An analytics back-end for race tests: records level starts and named events as plain lines
// ("StartLevel 0103", "EveryLevelNitrogenNum 0103", "EveryCarStarTwoNum 3:2") and ignores every other
// report.

#include "services/IStat.h"

#include <string>
#include <vector>

class EventLinesStat : public IStat
{
public:
    std::vector<std::string> lines;

    void Init() override {}
    void StartLevel(const std::string& level) override { lines.push_back("StartLevel " + level); }
    void FailLevel(const std::string&) override {}
    void FinishLevel(const std::string&) override {}
    void SetUserLevel(int) override {}
    void Event(StatEvent eventType) override { lines.push_back(std::string(StatEventName(eventType))); }
    void Event(StatEvent eventType, const std::string& label) override
    {
        lines.push_back(std::string(StatEventName(eventType)) + " " + label);
    }
    void Event(StatEvent eventType, const StatAttributes& attributes) override
    {
        // Attributes follow the name as " key:value" in the map's iteration order: {"3", "2"} on
        // EveryCarStarTwoNum gives "EveryCarStarTwoNum 3:2". An empty map leaves the bare name,
        // the same line as the form without attributes.
        std::string line(StatEventName(eventType));
        for (const auto& [key, value] : attributes)
            line += " " + key + ":" + value;
        lines.push_back(line);
    }
    void Event(StatEvent, const StatParams&, int) override {}
    void CustomEvent(const std::string&, const StatParams&, int) override {}
    void Buy(const std::string&, int, double) override {}
    void Use(const std::string&, int, double) override {}
    void OnApplicationPause(bool) override {}
};
