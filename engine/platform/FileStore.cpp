#include "engine/platform/FileStore.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

namespace engine {

using Json = nlohmann::ordered_json;

// File layout: {"version": 1, "ints": {key: n}, "floats": {key: x}, "strings": {key: "s"}}.
// Floats are written as the double of the same value, which reads back to the identical float.
static const char* const INTS = "ints";
static const char* const FLOATS = "floats";
static const char* const STRINGS = "strings";

// How many set-aside names are tried when earlier ones of the same second exist.
static constexpr int SET_ASIDE_ATTEMPTS = 1000;

static std::string Quoted(const std::string& text)
{
    return Json(text).dump();
}

static std::string Encode(const StoreValues& values)
{
    Json ints = Json::object(), floats = Json::object(), strings = Json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            ints[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            floats[key] = double(*f);
        else
            strings[key] = std::get<std::string>(value);
    }
    Json root = Json::object();
    root["version"] = FileStore::FORMAT_VERSION;
    root[INTS] = std::move(ints);
    root[FLOATS] = std::move(floats);
    root[STRINGS] = std::move(strings);
    return root.dump(2) + "\n";
}

static std::string WithoutExceptionId(const char* what)
{
    // "[json.exception.parse_error.101] parse error at ..." -> "parse error at ..."
    const char* text = std::strstr(what, "] ");
    return text ? text + 2 : what;
}

// Parses the file, refusing a key given twice in one object (a plain parse keeps the last).
static std::string ParseStrict(const std::string& text, Json& root)
{
    std::vector<std::set<std::string>> open;
    std::string duplicate;
    auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) {
            open.emplace_back();
        } else if (event == Json::parse_event_t::object_end) {
            open.pop_back();
        } else if (event == Json::parse_event_t::key && !open.empty()) {
            const auto& key = parsed.get_ref<const std::string&>();
            if (!open.back().insert(key).second && duplicate.empty())
                duplicate = key;
        }
        return true;
    };
    try {
        root = Json::parse(text, watch);
    } catch (const Json::exception& e) {
        return WithoutExceptionId(e.what());
    }
    if (!duplicate.empty())
        return "key " + Quoted(duplicate) + " appears twice in one object";
    return "";
}

static std::string DecodeValue(const std::string& section, const std::string& key, const Json& v, StoreValue& out)
{
    const std::string where = "key " + Quoted(key) + " in " + Quoted(section);
    if (section == INTS) {
        if (v.is_number_unsigned() && v.get<std::uint64_t>() <= std::uint64_t(INT_MAX)) {
            out = int(v.get<std::uint64_t>());
            return "";
        }
        if (v.is_number_integer() && !v.is_number_unsigned() && v.get<std::int64_t>() >= INT_MIN &&
            v.get<std::int64_t>() <= INT_MAX) {
            out = int(v.get<std::int64_t>());
            return "";
        }
        return where + " is not a 32-bit integer: " + v.dump();
    }
    if (section == FLOATS) {
        const double d = v.is_number() ? v.get<double>() : NAN;
        if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX))
            return where + " is not a finite 32-bit float: " + v.dump();
        out = float(d);
        return "";
    }
    if (!v.is_string())
        return where + " is not a string: " + v.dump();
    out = v.get<std::string>();
    return "";
}

static std::string Decode(const std::string& text, StoreValues& values)
{
    Json root;
    if (std::string problem = ParseStrict(text, root); !problem.empty())
        return problem;
    if (!root.is_object())
        return "the top level is not an object";
    for (const auto& [member, _] : root.items())
        if (member != "version" && member != INTS && member != FLOATS && member != STRINGS)
            return "unknown member " + Quoted(member);
    for (const char* member : {"version", INTS, FLOATS, STRINGS})
        if (!root.contains(member))
            return Quoted(member) + " is missing";
    const Json& version = root["version"];
    if (!version.is_number_integer() || version.get<std::int64_t>() != FileStore::FORMAT_VERSION)
        return "version " + version.dump() + " is not supported";

    std::map<std::string, std::string> sectionOf;
    for (const char* section : {INTS, FLOATS, STRINGS}) {
        const Json& entries = root[section];
        if (!entries.is_object())
            return Quoted(section) + " is not an object";
        for (const auto& [key, v] : entries.items()) {
            auto [seen, isNew] = sectionOf.emplace(key, section);
            if (!isNew)
                return "key " + Quoted(key) + " appears in both " + Quoted(seen->second) + " and " + Quoted(section);
            if (std::string problem = DecodeValue(section, key, v, values[key]); !problem.empty())
                return problem;
        }
    }
    return "";
}

static std::string TimeStamp()
{
    const DateTime now = Runtime::HasCurrent() ? Runtime::Current().clock().UtcNow() : Clock().UtcNow();
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                  now.second);
    return text;
}

FileStore::FileStore(std::filesystem::path file, std::shared_ptr<SaveFileSystem> fileSystem)
    : _path(std::move(file)), _fs(fileSystem ? std::move(fileSystem) : std::make_shared<SaveFileSystem>())
{
    Load();
}

std::filesystem::path FileStore::TempPath() const
{
    return _path.string() + ".tmp";
}

std::filesystem::path FileStore::Folder() const
{
    return _path.has_parent_path() ? _path.parent_path() : std::filesystem::path(".");
}

void FileStore::Load()
{
    std::string text;
    const int error = _fs->ReadFile(_path, text);
    if (error == ENOENT || error == ENOTDIR)
        return;
    std::string problem;
    if (error != 0) {
        problem = std::string("cannot be read (") + std::strerror(error) + ")";
    } else {
        StoreValues values;
        problem = Decode(text, values);
        if (problem.empty()) {
            _values = std::move(values);
            return;
        }
        problem = "is corrupt (" + problem + ")";
    }
    SetAside(problem);
}

void FileStore::SetAside(const std::string& problem)
{
    const std::string stem = _path.string() + ".corrupt-" + TimeStamp();
    int error = 0;
    for (int attempt = 1; attempt <= SET_ASIDE_ATTEMPTS; ++attempt) {
        const std::string aside = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        error = _fs->RenameNoReplace(_path, aside);
        if (error == 0) {
            Log::Error("store: " + _path.string() + " " + problem + "; moved it to " + aside +
                       " and started on defaults");
            return;
        }
        if (error != EEXIST)
            break;
    }
    _keepsUnreadableFile = true;
    Log::Error("store: " + _path.string() + " " + problem + " and could not be moved aside (" + std::strerror(error) +
               "); started on defaults and will not save over it");
}

bool FileStore::Persist(const StoreValues& values)
{
    auto fail = [this](const std::string& step, const std::filesystem::path& file, int error) {
        Log::Error("store: cannot save " + _path.string() + ": " + step + " " + file.string() + " failed (" +
                   std::strerror(error) + "); the saved file is unchanged");
        return false;
    };
    if (_keepsUnreadableFile) {
        Log::Error("store: not saving " + _path.string() + ": it holds unreadable data that could not be moved aside");
        return false;
    }
    const std::string text = Encode(values);
    const std::filesystem::path folder = Folder();
    const std::filesystem::path temp = TempPath();
    if (int error = _fs->CreateFolder(folder))
        return fail("creating folder", folder, error);
    int handle = -1;
    if (int error = _fs->OpenForWrite(temp, handle))
        return fail("creating", temp, error);
    const char* step = "writing";
    int error = _fs->Write(handle, text.data(), text.size());
    if (error == 0) {
        step = "syncing";
        error = _fs->Sync(handle);
    }
    const int closeError = _fs->Close(handle);
    if (error == 0 && closeError != 0) {
        step = "closing";
        error = closeError;
    }
    if (error == 0) {
        step = "renaming";
        error = _fs->Rename(temp, _path);
    }
    if (error != 0) {
        _fs->Remove(temp);
        return fail(step, temp, error);
    }
    if (int syncError = _fs->SyncFolder(folder)) {
        Log::Error("store: saved " + _path.string() + " but syncing folder " + folder.string() + " failed (" +
                   std::strerror(syncError) + "); the save may not survive a power loss");
        return false;
    }
    return true;
}

} // namespace engine
