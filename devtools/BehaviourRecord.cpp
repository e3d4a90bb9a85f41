/*
 * Collects the nodes of one run in memory and writes them out as a JSON script when the component
 * is destroyed. Start empties the linked script, Record appends to it, and OnDestroy calls Save,
 * which reports failure through its error text. Without linked data, Start and Record log an error
 * and do nothing else.
 */
#include "devtools/BehaviourRecord.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

#include <fstream>
#include <system_error>

ENGINE_REGISTER_COMPONENT(BehaviourRecord);

void BehaviourRecord::Fields(engine::Archive& a)
{
    a("startLane", startLane);
    a("behaviourData", behaviourData);
    a("saveName", saveName);
}

void BehaviourRecord::Start()
{
    if (!behaviourData) {
        engine::Log::Error(NO_DATA_ERROR);
        return;
    }
    // A new recording: nodes of an earlier run would fire out of order in the new one.
    behaviourData->behaviourNodes.clear();
}

void BehaviourRecord::OnDestroy()
{
    engine::Log::Info("ONDESTROY");
    if (saveName.empty() || !behaviourData)
        return;
    std::string error;
    if (const std::filesystem::path path = Save(error); !path.empty())
        engine::Log::Info("BehaviourRecord: " + std::to_string(behaviourData->behaviourNodes.size()) +
                          " nodes written to " + path.string());
    else
        engine::Log::Error("BehaviourRecord: " + error);
}

// Nodes are kept in call order and not sorted, so callers must record them in the order they are
// to fire.
void BehaviourRecord::Record(float distance, BehaviourNodeType behaviourNodeType, float value)
{
    if (!behaviourData) {
        engine::Log::Error(NO_DATA_ERROR);
        return;
    }
    RaceCarBehaviourNode node;
    node.nodeType = behaviourNodeType;
    node.triggerDistance = distance;
    node.value = value;
    behaviourData->behaviourNodes.push_back(node);
}

std::string BehaviourRecord::SafeFileName(const std::string& name)
{
    std::string safe;
    for (char c : name) {
        // The limit counts bytes, and since every byte adds exactly one character, the output
        // never outgrows it.
        if (safe.size() == MAX_NAME)
            break;
        // Tested as plain ASCII ranges, independent of locale: "car 1.v2" becomes "car_1_v2", and
        // a letter of two UTF-8 bytes becomes two underscores.
        const bool keep =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        safe += keep ? c : '_';
    }
    return safe.empty() ? "behaviour" : safe;
}

std::filesystem::path BehaviourRecord::Save(std::string& error) const
{
    if (!behaviourData) {
        error = NO_DATA_ERROR;
        return {};
    }
    const std::string& root = engine::Runtime::Current().application().persistentDataPath;
    if (root.empty()) {
        error = "there is no save folder to write the script to";
        return {};
    }
    const std::filesystem::path folder = std::filesystem::path(root) / SAVE_FOLDER;
    const std::filesystem::path path = folder / (SafeFileName(saveName) + ".json");
    std::error_code ec;
    // A folder that already exists is not an error, so repeated saves pass.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make the folder " + folder.string() + ": " + ec.message();
        return {};
    }
    // Written beside and renamed over, so a failed write never leaves half a script.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        // The stream has its own block so that it is closed before the rename; some platforms
        // refuse to rename an open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << engine::WriteRecord(*behaviourData).dump(2) << "\n";
        // Flushing brings out write errors still hidden in the buffer, and also fails if the file
        // never opened.
        if (!out.flush()) {
            error = "cannot write " + temporary.string();
            std::filesystem::remove(temporary, ec);
            return {};
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // The message is built before the cleanup, because remove overwrites ec.
        error = "cannot replace " + path.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return {};
    }
    return path;
}
