/*
 * Feeds arbitrary bytes to the game's file and message readers and aborts when a result breaks its
 * reader's promise. Each target turns the bytes into a string, calls one reader and checks what
 * comes back; refused input is a normal outcome and returns 0. The store and input script targets
 * also write the accepted data and read it again.
 */
#include "fuzz/FuzzTargets.h"

#include "core/config/CsvFileReader.h"
#include "core/progress/PlayerData.h"
#include "devtools/RaceInputScript.h"
#include "services/TarvoSdkCallback.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/platform/FileStore.h"

#include <cstdlib>
#include <string>

namespace {

// Takes the length explicitly, so zero bytes within the input reach the reader instead of ending
// the text.
std::string Text(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A property the reader promises was broken: stop as a crash would, so the input is kept.
void Require(bool holds)
{
    if (!holds)
        std::abort();
}

// Only AssetError counts as a refusal. Any other exception leaves the target and so shows up as a
// failure.
template <class T> void ReadAsset(const std::string& text, const char* file)
{
    try {
        T record = engine::ReadRecord<T>(engine::ParseJson(text, file), file);
        (void)record;
    } catch (const engine::AssetError&) {
    }
}

} // namespace

const std::vector<FuzzTargets::Entry>& FuzzTargets::All()
{
    // A new target has to be added here as well as declared, or code that goes through All will
    // not run it.
    static const std::vector<Entry> all = {
        {"table_reader", &TableReader}, {"profile_loader", &ProfileLoader},   {"store_file", &StoreFile},
        {"input_file", &InputFile},     {"template_loader", &TemplateLoader}, {"scene_loader", &SceneLoader},
        {"host_message", &HostMessage},
    };
    return all;
}

int FuzzTargets::TableReader(const std::uint8_t* data, std::size_t size)
{
    const Ostrel::DataTable table = Ostrel::CsvFileReader::ReadAll(Text(data, size), 1);
    // The two lists run in parallel, one line entry for each row.
    Require(table.rows.size() == table.rowLines.size());
    return 0;
}

int FuzzTargets::ProfileLoader(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> repairs;
    std::string error;
    const std::optional<PlayerData> profile = PlayerData::FromJson(Text(data, size), repairs, error);
    // Holds when there is either a profile or an error text, never both and never neither.
    Require(profile.has_value() != !error.empty());
    return 0;
}

int FuzzTargets::StoreFile(const std::uint8_t* data, std::size_t size)
{
    engine::StoreValues values;
    // An empty result from Decode means success; refused input has nothing to write back.
    if (!engine::FileStore::Decode(Text(data, size), values).empty())
        return 0;
    // What was read is written back and reads back the same.
    std::string text;
    engine::FileStore::Encode(values, text);
    engine::StoreValues again;
    // Compares values, not text, so the input need not look the way Encode writes it.
    Require(engine::FileStore::Decode(text, again).empty() && again == values);
    return 0;
}

int FuzzTargets::InputFile(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    const std::optional<RaceInputScript> script = RaceInputScript::Parse(Text(data, size), "fuzz.txt", error);
    Require(script.has_value() != !error.empty());
    if (!script)
        return 0;
    // Each swipe is written as the writer would and reads back in the same millisecond, at or
    // (but for the rounding of the cut) before its time.
    for (const RaceInput& input : script->inputs()) {
        std::string lineError;
        const auto line = RaceInputScript::Parse(RaceInputScript::Line(input.seconds, input.action), "line", lineError);
        Require(line && line->inputs().size() == 1 && line->inputs()[0].action == input.action);
        const double back = line->inputs()[0].seconds;
        // Allows a cut to the millisecond but no rounding up: for 1.2345, reading back 1.234
        // passes and 1.235 fails. The relative factors matter for large times, where neighbouring
        // doubles lie further apart than the fixed 1e-12.
        Require(back <= input.seconds * (1 + 1e-15) + 1e-12 && back > input.seconds * (1 - 1e-15) - 0.0011);
    }
    return 0;
}

int FuzzTargets::TemplateLoader(const std::uint8_t* data, std::size_t size)
{
    ReadAsset<engine::ObjectTemplate>(Text(data, size), "fuzz-template.json");
    return 0;
}

int FuzzTargets::SceneLoader(const std::uint8_t* data, std::size_t size)
{
    ReadAsset<engine::SceneTemplate>(Text(data, size), "fuzz-scene.json");
    return 0;
}

int FuzzTargets::HostMessage(const std::uint8_t* data, std::size_t size)
{
    const std::optional<int> value = TarvoSdkCallback::ParseValue(Text(data, size));
    // No value is a fair answer to a bad message; a negative one is not.
    Require(!value || *value >= 0);
    return 0;
}
