#pragma once
// The recorder that turns a run of the player car into a rival script: while the race manager's
// recordBehaviour is set, each lane change, jump, nitro, small sprint and rear-end hit of the player
// car is appended to the linked script at the car's course position. A recording starts empty; when
// the race scene ends the script is written to the save folder as a rival script file, ready to be
// given to a rival's spawn rule.

#include "race/cars/RaceCarSpawnRule.h"

#include "engine/core/Component.h"

#include <filesystem>
#include <optional>
#include <string>

class BehaviourRecord : public engine::Component
{
public:
    static constexpr const char* NO_DATA_ERROR = "需要先关联RaceCarBehaviourData";
    // Scripts are written under this folder of the save folder.
    static constexpr const char* SAVE_FOLDER = "Behaviours";
    static constexpr std::size_t MAX_NAME = 64;

    int startLane = 1;
    std::optional<RaceCarBehaviourData> behaviourData; // the linked script; empty: not linked
    std::string saveName;                              // the file's name; empty: nothing is written

    void Fields(engine::Archive& a) override;

    void Record(float distance, BehaviourNodeType behaviourNodeType, float value);

    // `name` made fit to be a file name: only letters, digits, '-' and '_' kept (others become '_'),
    // at most MAX_NAME of them, "behaviour" when nothing is left.
    static std::string SafeFileName(const std::string& name);
    // Writes the script to <save folder>/Behaviours/<safe name>.json (replacing the file whole);
    // the path written, or empty with `error` set.
    std::filesystem::path Save(std::string& error) const;

protected:
    void Start() override;
    void OnDestroy() override;
};
