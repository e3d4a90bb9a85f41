/*
 * Turns a PlayerData into JSON text and rebuilds one from text that may be damaged. Writing goes
 * through ProfileWriter, which appends to the caller's string and works out commas from the last
 * character written. Reading parses the whole text into a tree first; after that ProfileReader
 * copies value by value into a default PlayerData, while the two list functions decide which cars
 * and levels are kept. Writer and reader spell the key names separately, so a new field has to be
 * added to both and to the list of known keys.
 */
#include "core/progress/PlayerData.h"

#include "engine/assets/Archive.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <set>
#include <utility>

namespace {

// The fields of compact JSON objects written straight into a string, for the profile that is saved at
// every coin.
class ProfileWriter
{
public:
    explicit ProfileWriter(std::string& out) : _out(out) {}

    void Field(std::string_view key, std::int64_t value)
    {
        Key(key);
        // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out
        // of room. It writes no terminator, which is why the append goes by the end pointer it
        // returns.
        char digits[24];
        _out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }

    // A list of records, each written by `fields`.
    template <class T, class F> void List(std::string_view key, const std::vector<T>& items, F fields)
    {
        Key(key);
        _out += '[';
        for (std::size_t i = 0; i < items.size(); ++i) {
            // The brace goes in before the callback runs because Key looks for it: the first field
            // of a record then gets no comma. Two records come out as [{...},{...}] and an empty
            // list as [].
            _out += i ? ",{" : "{";
            fields(items[i]);
            _out += '}';
        }
        _out += ']';
    }

private:
    void Key(std::string_view key)
    {
        // A key needs a comma before it unless it opens its object. The test reads the last
        // character, so the string must not be empty; WriteJson ensures that by starting it with a
        // brace.
        if (_out.back() != '{')
            _out += ',';
        // Keys go out unescaped, so they must hold no quote, backslash or control character.
        _out += '"';
        _out += key;
        _out += "\":";
    }

    std::string& _out;
};

} // namespace

void PlayerData::WriteJson(std::string& out) const
{
    out.assign("{");
    ProfileWriter w(out);
    w.Field("gold", gold);
    w.Field("lastUnlockLevel", lastUnlockLevel);
    w.Field("lastUnlockChapter", lastUnlockChapter);
    w.Field("carAddLife", carAddLife);
    w.Field("playerExp", playerExp);
    w.Field("energy", energy);
    w.Field("LastRecoveryEnergyTime", LastRecoveryEnergyTime);
    // The callback uses the same writer, so its fields land between the braces that List puts
    // around each record.
    w.List("boughtCars", boughtCars, [&w](const CarBounghtItem& car) {
        w.Field("id", car.id);
        w.Field("carLevel", car.carLevel);
        w.Field("acceleraLevel", car.acceleraLevel);
        w.Field("maxSpeedLevel", car.maxSpeedLevel);
        w.Field("nitrogenLevel", car.nitrogenLevel);
        w.Field("shieldlevel", car.shieldlevel);
    });
    w.List("levelDatas", levelDatas, [&w](const LevalData& level) {
        w.Field("chapter", level.chapter);
        w.Field("id", level.id);
        w.Field("task1", level.task1);
        w.Field("task2", level.task2);
    });
    out += '}';
}

std::string PlayerData::ToJson() const
{
    std::string out;
    WriteJson(out);
    return out;
}

namespace {

using engine::Json;

// Reads the saved profile part by part, so that one bad value costs that value and not the rest.
class ProfileReader
{
public:
    explicit ProfileReader(std::vector<std::string>& repairs) : _repairs(repairs) {}

    void Repair(const std::string& path, const std::string& what) { _repairs.push_back(path + ": " + what); }

    // True when `key` holds an integer that fits; a value that does not is reported and skipped.
    template <class T> bool Integer(const Json& object, const std::string& where, const char* key, T& field)
    {
        auto it = object.find(key);
        if (it == object.end())
            return false;
        const std::string path = Path(where, key);
        // A number written with a fraction, such as 3.0, is parsed as floating point and is
        // refused here although its value is whole.
        if (!it->is_number_integer()) {
            Repair(path, "expected an integer, found " + engine::Archive::Describe(*it) + "; dropped");
            return false;
        }
        // A number above the signed 64-bit maximum would turn negative if read as int64_t, so
        // signed and unsigned values are each tested in their own type. For an int field
        // 3000000000 fails, and the field keeps the value it had.
        const bool fits = it->is_number_unsigned() ? std::in_range<T>(it->template get<std::uint64_t>())
                                                   : std::in_range<T>(it->template get<std::int64_t>());
        if (!fits) {
            Repair(path, "integer " + it->dump() + " is out of range; dropped");
            return false;
        }
        field = it->template get<T>();
        return true;
    }

    // An integer held within low .. high. A value read out of range is clamped and reported; an
    // absent one takes the nearest bound of the default without a word.
    void Bounded(const Json& object, const std::string& where, const char* key, int& field, int low, int high)
    {
        // Integer leaves the field alone when it returns false, so the clamp then works on the
        // default. A wrong type has been reported there already and gets no second entry. With a
        // lower bound of 1, an absent carLevel goes from 0 to 1 silently, while a stored -4
        // becomes 1 with a repair.
        const bool read = Integer(object, where, key, field);
        const int clamped = std::clamp(field, low, high);
        if (read && clamped != field)
            Repair(Path(where, key), std::to_string(field) + " is out of range; set to " + std::to_string(clamped));
        field = clamped;
    }

    void UnknownKeys(const Json& object, const std::string& where, std::initializer_list<std::string_view> known)
    {
        // Nothing is removed from the object: an unknown key is lost because no field takes it, so
        // a save made from the loaded profile no longer has it.
        for (auto it = object.begin(); it != object.end(); ++it)
            if (std::find(known.begin(), known.end(), it.key()) == known.end())
                Repair(Path(where, it.key()), "unknown key; dropped");
    }

    // The array under `key`, at most `limit` of it; null when absent or not an array.
    const Json* Array(const Json& object, const char* key, std::size_t limit)
    {
        auto it = object.find(key);
        if (it == object.end())
            return nullptr;
        if (!it->is_array()) {
            Repair(key, "expected an array, found " + engine::Archive::Describe(*it) + "; dropped");
            return nullptr;
        }
        // This only reports the excess. The array is returned whole, and the list functions stop
        // at the same limit themselves.
        if (it->size() > limit)
            Repair(key, std::to_string(it->size()) + " entries, more than " + std::to_string(limit) +
                            "; the rest after them dropped");
        // The pointer leads into the parsed tree, so it is valid only while the root held by
        // FromJson lives unchanged.
        return &*it;
    }

    static std::string Path(const std::string& where, std::string_view key)
    {
        // "boughtCars[2]" and "id" give "boughtCars[2].id"; a key of the root object stands alone,
        // as in "gold".
        return where.empty() ? std::string(key) : where + "." + std::string(key);
    }

private:
    std::vector<std::string>& _repairs;
};

// Serves as the upper bound where only the lower one matters, since Integer has already refused
// what an int cannot hold.
constexpr int INT_TOP = std::numeric_limits<int>::max();

void ReadBoughtCars(ProfileReader& r, const Json& list, std::vector<CarBounghtItem>& cars)
{
    std::set<int> seen;
    // The limit counts entries read, not cars kept: if 10 of the first 100 are dropped, the 101st
    // is still not looked at.
    const std::size_t count = std::min(list.size(), PlayerData::MAX_BOUGHT_CARS);
    for (std::size_t i = 0; i < count; ++i) {
        const Json& item = list[i];
        const std::string where = "boughtCars[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            r.Repair(where, "expected an object, found " + engine::Archive::Describe(item) + "; dropped");
            continue;
        }
        CarBounghtItem car;
        // An id of the wrong type leaves two repairs, one from Integer for the value and one here
        // for the whole entry.
        if (!r.Integer(item, where, "id", car.id) || car.id < 1) {
            r.Repair(where, "no valid car id; dropped");
            continue;
        }
        // The first entry for an id wins; a later one is dropped even when its levels are higher.
        if (!seen.insert(car.id).second) {
            r.Repair(where, "car " + std::to_string(car.id) + " is owned already; dropped");
            continue;
        }
        // Checked only once the entry is accepted, so that a dropped entry adds no repairs for its
        // other keys.
        r.UnknownKeys(item, where,
                      {"id", "carLevel", "acceleraLevel", "maxSpeedLevel", "nitrogenLevel", "shieldlevel"});
        // The pointers lead into the local car, which must be filled before it is copied into the
        // list.
        std::pair<const char*, int*> levels[] = {{"carLevel", &car.carLevel},
                                                 {"acceleraLevel", &car.acceleraLevel},
                                                 {"maxSpeedLevel", &car.maxSpeedLevel},
                                                 {"nitrogenLevel", &car.nitrogenLevel},
                                                 {"shieldlevel", &car.shieldlevel}};
        for (auto& [key, level] : levels)
            r.Bounded(item, where, key, *level, 1, INT_TOP);
        cars.push_back(car);
    }
}

void ReadLevelDatas(ProfileReader& r, const Json& list, std::vector<LevalData>& levels)
{
    const std::size_t count = std::min(list.size(), PlayerData::MAX_LEVEL_DATAS);
    for (std::size_t i = 0; i < count; ++i) {
        const Json& item = list[i];
        const std::string where = "levelDatas[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            r.Repair(where, "expected an object, found " + engine::Archive::Describe(item) + "; dropped");
            continue;
        }
        LevalData level;
        // The chain stops at the first failure: when the chapter cannot be read, the id is not
        // read or reported either.
        if (!r.Integer(item, where, "chapter", level.chapter) || !r.Integer(item, where, "id", level.id) ||
            level.chapter < 1 || level.id < 1) {
            r.Repair(where, "no valid chapter and level; dropped");
            continue;
        }
        r.UnknownKeys(item, where, {"chapter", "id", "task1", "task2"});
        // A stored 7 becomes 1 and a stored -1 becomes 0, each with a repair.
        r.Bounded(item, where, "task1", level.task1, 0, 1);
        r.Bounded(item, where, "task2", level.task2, 0, 1);
        // Chapter and id together identify a level, since level 3 can exist in several chapters.
        // The search runs over the records kept so far, and the limit on entries bounds its cost.
        auto same = std::find_if(levels.begin(), levels.end(),
                                 [&](const LevalData& l) { return l.chapter == level.chapter && l.id == level.id; });
        // Both records are clamped by now, so the maximum stays 0 or 1. Tasks 1 and 0 in the first
        // record and 0 and 1 in the second merge into 1 and 1.
        if (same != levels.end()) {
            // A task once achieved stays achieved, whichever copy recorded it.
            same->task1 = std::max(same->task1, level.task1);
            same->task2 = std::max(same->task2, level.task2);
            r.Repair(where, "a second record of the same level; merged into the first");
            continue;
        }
        levels.push_back(level);
    }
}

} // namespace

// An empty object succeeds without repairs and gives gold 0, both unlock fields 1 and empty lists.
// Repairs are added after those already in the vector, and `error` is left as it was on success.
std::optional<PlayerData> PlayerData::FromJson(std::string_view text, std::vector<std::string>& repairs,
                                               std::string& error)
{
    Json root;
    try {
        root = engine::ParseJson(text, "PlayerData");
    } catch (const engine::AssetError& e) {
        error = e.message();
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "expected an object, found " + engine::Archive::Describe(root);
        return std::nullopt;
    }

    ProfileReader r(repairs);
    PlayerData data;
    r.UnknownKeys(root, "",
                  {"gold", "lastUnlockLevel", "lastUnlockChapter", "carAddLife", "playerExp", "energy",
                   "LastRecoveryEnergyTime", "boughtCars", "levelDatas"});
    r.Bounded(root, "", "gold", data.gold, 0, INT_TOP);
    r.Bounded(root, "", "lastUnlockLevel", data.lastUnlockLevel, 1, INT_TOP);
    r.Bounded(root, "", "lastUnlockChapter", data.lastUnlockChapter, 1, INT_TOP);
    // This and the next three fields have no range beyond that of their type, so a negative value
    // is kept.
    r.Integer(root, "", "carAddLife", data.carAddLife);
    r.Integer(root, "", "playerExp", data.playerExp);
    r.Integer(root, "", "energy", data.energy); // below 0 after starts with no oil
    r.Integer(root, "", "LastRecoveryEnergyTime", data.LastRecoveryEnergyTime);
    if (const Json* cars = r.Array(root, "boughtCars", MAX_BOUGHT_CARS))
        ReadBoughtCars(r, *cars, data.boughtCars);
    if (const Json* levels = r.Array(root, "levelDatas", MAX_LEVEL_DATAS))
        ReadLevelDatas(r, *levels, data.levelDatas);
    return data;
}
