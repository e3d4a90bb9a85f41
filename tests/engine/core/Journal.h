#pragma once
// Test helpers for the core suites: a journal of what ran in which frame, and a component that
// writes every lifecycle hook into it.

#include "engine/core/Component.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace coretest {

struct Entry
{
    std::uint64_t frame;
    std::string what;
    bool operator==(const Entry&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Entry& e)
{
    return os << "{" << e.frame << ", " << e.what << "}";
}

struct Journal
{
    std::vector<Entry> entries;
    void Add(std::string what) { entries.push_back({engine::Time::frameCount(), std::move(what)}); }
    // The entries' texts only, for checks that do not care about frames.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const auto& e : entries)
            out.push_back(e.what);
        return out;
    }
};

// Writes "<label>.<Hook>" (or just "<Hook>" without a label) for each hook it receives. The
// journal comes through the constructor because Awake runs inside AddComponent.
class Recorder : public engine::Component
{
public:
    explicit Recorder(Journal* j, std::string l = {}) : journal(j), label(std::move(l)) {}

    Journal* journal;
    std::string label;

    void Mark(const std::string& what) { journal->Add(label.empty() ? what : label + "." + what); }

protected:
    void Awake() override { Mark("Awake"); }
    void OnEnable() override { Mark("OnEnable"); }
    void Start() override { Mark("Start"); }
    void FixedUpdate() override { Mark("FixedUpdate"); }
    void Update() override { Mark("Update"); }
    void LateUpdate() override { Mark("LateUpdate"); }
    void OnDisable() override { Mark("OnDisable"); }
    void OnDestroy() override { Mark("OnDestroy"); }
};

} // namespace coretest
