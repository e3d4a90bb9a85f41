/*
 * Loads a set of int, float and string values from one JSON file and saves it by writing a
 * temporary file and renaming it into place. A file that cannot be understood is moved aside, or,
 * failing that, blocks all saving so that it is not overwritten. Without a writer, Persist encodes
 * and writes at once. With the writer that OpenForGame adds, Persist only marks the store dirty,
 * EndFrame encodes and submits the values, and Flush waits for them. Failures on the writer's side
 * are collected and logged by EndFrame and Flush.
 */
#include "engine/platform/FileStore.h"

#include "engine/assets/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/ShortText.h"
#include "engine/platform/BoundedFile.h"
#include "engine/runtime/Runtime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <set>
#include <system_error>
#include <unistd.h>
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
// How many temporary names are tried when something already sits at one.
static constexpr int TEMP_ATTEMPTS = 100;

// Shared by all stores in the process, so two of them do not pick the same temporary name; atomic
// because stores may write from different threads.
static std::atomic<unsigned> g_tempSerial{0};

static std::string Quoted(const std::string& text)
{
    return ShortText::Of(Json(text).dump());
}

// Thread-safe, unlike strerror: the writer thread reports through it too.
static std::string ErrorText(int error)
{
    return std::error_code(error, std::generic_category()).message();
}

static void AppendString(std::string& out, const std::string& text)
{
    static const char HEX[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20) {
            out += "\\u00";
            out += HEX[byte >> 4];
            out += HEX[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

static void AppendValue(std::string& out, const StoreValue& value)
{
    // to_chars ignores the locale, so the decimal mark is a point everywhere, and the buffer is
    // ample for the shortest form of a double.
    char text[64];
    if (const int* i = std::get_if<int>(&value)) {
        out.append(text, std::to_chars(text, text + sizeof text, *i).ptr);
    } else if (const float* f = std::get_if<float>(&value)) {
        char* end = std::to_chars(text, text + sizeof text, double(*f)).ptr;
        out.append(text, end);
        // "-0" or "3" would read back as an integer.
        if (std::find_if(text, end, [](char c) { return c == '.' || c == 'e'; }) == end)
            out += ".0";
    } else {
        AppendString(out, std::get<std::string>(value));
    }
}

// All three sections are written even when empty, because Decode refuses a file that lacks one.
void FileStore::Encode(const StoreValues& values, std::string& out)
{
    out.clear();
    out += "{\n  \"version\": ";
    // Writes one digit, so this holds only while the version is below 10.
    out += char('0' + FORMAT_VERSION);
    for (std::size_t section = 0; section < 3; ++section) {
        out += ",\n  \"";
        out += section == 0 ? INTS : section == 1 ? FLOATS : STRINGS;
        out += "\": {";
        bool first = true;
        for (const auto& [key, value] : values) {
            // The section number is compared with the variant's index, so the order int, float,
            // string here must match the order of StoreValue's alternatives.
            if (value.index() != section)
                continue;
            out += first ? "\n    " : ",\n    ";
            first = false;
            AppendString(out, key);
            out += ": ";
            AppendValue(out, value);
        }
        // An empty section closes on the same line as "{}".
        out += first ? "}" : "\n  }";
    }
    out += "\n}\n";
}

// Parses the file, refusing a key given twice in one object (a plain parse keeps the last).
static std::string ParseStrict(const std::string& text, Json& root)
{
    // One set of keys for each object still open, innermost last, so the same key in two different
    // objects is no duplicate.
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
        // Parsing goes on after a duplicate, and only the first one found is reported.
        return true;
    };
    try {
        root = JsonReader::Parse(text, "", watch);
    } catch (const AssetError& e) {
        return e.message();
    }
    if (!duplicate.empty())
        return "key " + Quoted(duplicate) + " appears twice in one object";
    return "";
}

// Returns an empty string on success, otherwise a description of the problem, as ParseStrict and
// Decode do.
static std::string DecodeValue(const std::string& section, const std::string& key, const Json& v, StoreValue& out)
{
    const std::string where = "key " + Quoted(key) + " in " + Quoted(section);
    if (section == INTS) {
        // The parser keeps non-negative integers as unsigned and negative ones as signed, so each
        // kind has its own range test. 3000000000 fails both, and 3.0 is refused because it is a
        // float.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() <= std::uint64_t(INT_MAX)) {
            out = int(v.get<std::uint64_t>());
            return "";
        }
        if (v.is_number_integer() && !v.is_number_unsigned() && v.get<std::int64_t>() >= INT_MIN &&
            v.get<std::int64_t>() <= INT_MAX) {
            out = int(v.get<std::int64_t>());
            return "";
        }
        return where + " is not a 32-bit integer: " + ShortText::Of(v.dump());
    }
    if (section == FLOATS) {
        // NAN stands for anything that is not a number, so one test refuses it along with
        // infinities. Whole numbers such as 3 are accepted. The range is checked before the cast,
        // since converting a double beyond the float range is undefined.
        const double d = v.is_number() ? v.get<double>() : NAN;
        if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX))
            return where + " is not a finite 32-bit float: " + ShortText::Of(v.dump());
        out = float(d);
        return "";
    }
    if (!v.is_string())
        return where + " is not a string: " + ShortText::Of(v.dump());
    out = v.get<std::string>();
    return "";
}

// On failure the values may be partly filled, so the caller must discard them; Load decodes into a
// local map for that reason.
std::string FileStore::Decode(const std::string& text, StoreValues& values)
{
    Json root;
    if (std::string problem = ParseStrict(text, root); !problem.empty())
        return problem;
    if (!root.is_object())
        return "the top level is not an object";
    // An unknown member is an error because the next save writes only the known ones and would
    // drop it.
    for (const auto& [member, _] : root.items())
        if (member != "version" && member != INTS && member != FLOATS && member != STRINGS)
            return "unknown member " + Quoted(member);
    for (const char* member : {"version", INTS, FLOATS, STRINGS})
        if (!root.contains(member))
            return Quoted(member) + " is missing";
    const Json& version = root["version"];
    if (!version.is_number_integer() || version.get<std::int64_t>() != FileStore::FORMAT_VERSION)
        return "version " + ShortText::Of(version.dump()) + " is not supported";

    // The store has one map for all types, so a key found in a second section would overwrite the
    // first value.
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
    // Uses the runtime's clock when there is one, so a run with a set clock gives the same names
    // each time.
    const DateTime now = Runtime::HasCurrent() ? Runtime::Current().clock().UtcNow() : Clock().UtcNow();
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                  now.second);
    return text;
}

// A bare file name has no parent path, so its folder is "."; the folder is needed for creating,
// locking and syncing.
FileStore::FileStore(std::filesystem::path file, std::shared_ptr<SaveFileSystem> fileSystem)
    : _path(std::move(file)), _folder(_path.has_parent_path() ? _path.parent_path() : std::filesystem::path(".")),
      _fs(fileSystem ? std::move(fileSystem) : std::make_shared<SaveFileSystem>())
{
    // A save past the file-size limit fails as a full disk does instead of killing the game.
    static const bool sizeSignalIgnored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    (void)sizeSignalIgnored;
    NextTempPath();
    Load();
}

FileStore::~FileStore()
{
    // The order matters: the last values are flushed, then the writer goes, since its callback
    // uses this object, and the lock is released last so that no other game enters while a save is
    // under way.
    if (_writer) {
        Flush();
        _writer.reset();
    }
    if (_lock >= 0)
        _fs->Close(_lock);
}

std::unique_ptr<FileStore> FileStore::OpenForGame(const std::filesystem::path& file,
                                                  std::shared_ptr<SaveFileSystem> fileSystem)
{
    auto store = std::make_unique<FileStore>(file, std::move(fileSystem));
    store->LockFolder();
    // Without the lock, a temporary file might belong to another running game that is about to
    // rename it.
    if (store->_lock >= 0)
        store->RemoveStaleTemporaryFiles();
    // The callback keeps a plain pointer. It stays valid when the unique_ptr is moved, as the
    // store itself does not move, and the destructor drops the writer first.
    FileStore* self = store.get();
    store->_writer = std::make_unique<SaveWriter>([self](const std::string& text) { return self->Write(text); });
    return store;
}

void FileStore::LockFolder()
{
    // A folder that cannot be made is reported by the first save.
    if (_fs->CreateFolder(_folder) != 0)
        return;
    _folderMade = true;
    const int error = _fs->LockFolder(_folder, _lock);
    // Only a lock held elsewhere stops saving: a non-empty _refusal makes Persist return false.
    // Any other lock error just warns.
    if (error == EWOULDBLOCK) {
        _refusal = "another game is using the save folder " + _folder.string();
        Log::Error("store: " + _refusal + "; this game runs without saving");
    } else if (error != 0) {
        Log::Warning("store: cannot lock the save folder " + _folder.string() + " (" + ErrorText(error) +
                     "); saving without the lock");
    }
}

void FileStore::RemoveStaleTemporaryFiles()
{
    // Only this game holds the folder: a temporary file in it is what a killed save left behind.
    const std::string prefix = _path.filename().string() + ".tmp";
    std::error_code ec;
    // With the error code given, a folder that cannot be opened yields no entries instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(_folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && !entry.is_directory(ec))
            _fs->Remove(entry.path());
    }
}

void FileStore::NextTempPath()
{
    // For "save.json" in process 4211 the first name is "save.json.tmp-4211-1". It sits beside the
    // real file, so the rename stays within one folder, and its start must match the prefix
    // RemoveStaleTemporaryFiles looks for.
    _tempPath = _path.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++g_tempSerial);
}

void FileStore::Load()
{
    std::string text;
    const int error = _fs->ReadFile(_path, text, MAX_FILE_BYTES);
    // No file yet is the normal first start, so the store stays empty and nothing is logged.
    if (error == ENOENT || error == ENOTDIR)
        return;
    if (error == EACCES || error == EPERM) {
        // Nothing is wrong with the data as far as anyone can tell: it stays where the player put it.
        _keepsUnreadableFile = true;
        Log::Error("store: " + _path.string() + " cannot be read (" + ErrorText(error) +
                   "); left it in place, started on defaults and will not save over it");
        return;
    }
    std::string problem;
    if (error != 0) {
        problem = "cannot be read (" + BoundedFile::Describe(error, MAX_FILE_BYTES) + ")";
    } else {
        StoreValues values;
        problem = Decode(text, values);
        if (problem.empty()) {
            // The values are taken over only once the whole file has decoded, so a bad file leaves
            // the store empty rather than half loaded.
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
        // Names run stem, stem-2, stem-3 and so on. Renaming without replacing keeps files set
        // aside earlier, and only a name already taken is worth another try.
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
    // The bad file is still at the save path, so saving is blocked for the life of this store to
    // keep its contents.
    _keepsUnreadableFile = true;
    Log::Error("store: " + _path.string() + " " + problem + " and could not be moved aside (" + ErrorText(error) +
               "); started on defaults and will not save over it");
}

bool FileStore::Persist(const StoreValues& values)
{
    // Silent, because LockFolder has already logged the reason once.
    if (!_refusal.empty())
        return false;
    if (_keepsUnreadableFile) {
        Log::Error("store: not saving " + _path.string() + ": it holds data that could not be read and is kept");
        return false;
    }
    // Several calls in one frame lead to a single write. True means only that the save is pending;
    // the argument is not used here, as EndFrame encodes _values.
    if (_writer) {
        _dirty = true;
        return true;
    }
    Encode(values, _snapshot);
    // Load reads with the same limit, so a larger file would be set aside at the next start; it is
    // refused before the good file is replaced.
    std::string failure = _snapshot.size() > MAX_FILE_BYTES
                              ? "cannot save " + _path.string() + ": the values take more than " +
                                    std::to_string(MAX_FILE_BYTES) + " bytes; the saved file is unchanged"
                              : Write(_snapshot);
    if (failure.empty())
        return true;
    Log::Error("store: " + failure);
    return false;
}

void FileStore::EndFrame()
{
    if (!_writer)
        return;
    ReportWriterFailures();
    if (!_dirty)
        return;
    // Cleared before the size test, so values that are too large are reported once per change and
    // not on every frame.
    _dirty = false;
    Encode(_values, _snapshot);
    if (_snapshot.size() > MAX_FILE_BYTES) {
        Log::Error("store: cannot save " + _path.string() + ": the values take more than " +
                   std::to_string(MAX_FILE_BYTES) + " bytes; the saved file is unchanged");
        return;
    }
    _writer->Submit(_snapshot);
}

// Without a writer there is nothing to wait for, as Persist has already written. The result covers
// failures still unreported after the wait; those that EndFrame logs on the way do not make it
// false.
bool FileStore::Flush()
{
    if (!_writer)
        return true;
    EndFrame();
    _writer->Wait();
    return ReportWriterFailures();
}

bool FileStore::ReportWriterFailures()
{
    std::string latest;
    const int failures = _writer->TakeFailures(latest);
    if (failures == 0)
        return true;
    // Only the latest message is shown in full: three failures give it with "(2 earlier saves
    // failed too)".
    Log::Error("store: " + latest +
               (failures > 1 ? " (" + std::to_string(failures - 1) + " earlier saves failed too)" : ""));
    return false;
}

// May run on the writer thread, so it returns the failure as text, empty for success, and leaves
// logging to the caller.
std::string FileStore::Write(const std::string& text)
{
    auto failed = [this](const char* step, const std::filesystem::path& file, int error) {
        return "cannot save " + _path.string() + ": " + step + " " + file.string() + " failed (" + ErrorText(error) +
               "); the saved file is unchanged";
    };
    if (!_folderMade) {
        if (int error = _fs->CreateFolder(_folder))
            return failed("creating folder", _folder, error);
        _folderMade = true;
    }
    int handle = -1;
    int error = _fs->OpenForWrite(_tempPath, handle);
    // Only a name already taken leads to another try, with a fresh serial each time and at most
    // TEMP_ATTEMPTS opens in all.
    for (int attempt = 1; error == EEXIST && attempt < TEMP_ATTEMPTS; ++attempt) {
        NextTempPath();
        error = _fs->OpenForWrite(_tempPath, handle);
    }
    if (error != 0) {
        // The folder may have gone since: the next save makes it again.
        _folderMade = false;
        return failed("creating", _tempPath, error);
    }
    // Names the step in progress, so the message tells which one failed.
    const char* step = "writing";
    error = _fs->Write(handle, text.data(), text.size());
    if (error == 0) {
        step = "syncing";
        // The data must reach the disk before the rename; otherwise a power loss could leave the
        // save's name on an incomplete file.
        error = _fs->Sync(handle);
    }
    // Closed even after a failed write or sync, so that no handle leaks; the earlier error is the
    // one reported.
    const int closeError = _fs->Close(handle);
    if (error == 0 && closeError != 0) {
        step = "closing";
        error = closeError;
    }
    if (error == 0) {
        step = "renaming";
        // The saved file is first touched here, so a failure in any earlier step leaves the
        // previous save whole.
        error = _fs->Rename(_tempPath, _path);
    }
    if (error != 0) {
        _fs->Remove(_tempPath);
        return failed(step, _tempPath, error);
    }
    // The rename is a change to the folder, which needs its own sync. A failure here returns text
    // although the new file is in place, so Persist reports false for it.
    if (int syncError = _fs->SyncFolder(_folder))
        return "saved " + _path.string() + " but syncing folder " + _folder.string() + " failed (" +
               ErrorText(syncError) + "); the save may not survive a power loss";
    return "";
}

} // namespace engine
