/*
 * Turns race samples into JSON lines in one output file. Write does nothing until Open has
 * succeeded, and Close reports errors left on the stream by earlier writes.
 */
#include "devtools/RaceTrace.h"

#include "engine/assets/EnumNames.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

// Thousandths are enough to read a trace, and keep the lines short.
double Rounded(float value)
{
    // JSON has no NaN or infinity, so those become 0; 12.34567 becomes 12.346.
    return std::isfinite(value) ? std::round(double(value) * 1000.0) / 1000.0 : 0.0;
}

} // namespace

bool RaceTrace::Open(const std::string& path, std::string& error)
{
    _path = path;
    _file.open(path, std::ios::binary | std::ios::trunc);
    if (!_file) {
        error = "trace file '" + path + "' cannot be written";
        return false;
    }
    return true;
}

void RaceTrace::Write(const RaceTraceLine& line)
{
    if (!_file.is_open())
        return;
    // The ordered type keeps the keys in the order set here.
    nlohmann::ordered_json j;
    j["clock"] = Rounded(line.clock);
    j["z"] = Rounded(line.z);
    j["lane"] = line.lane;
    j["speed"] = Rounded(line.speed);
    j["state"] = std::string(engine::EnumName(line.state));
    j["cars"] = line.cars;
    j["items"] = line.items;
    j["score"] = Rounded(line.score);
    _file << j.dump() << '\n';
}

bool RaceTrace::Close(std::string& error)
{
    if (!_file.is_open())
        return true;
    _file.flush();
    // Read after the flush has pushed out buffered lines and before close().
    const bool ok = bool(_file);
    _file.close();
    if (!ok)
        error = "trace file '" + _path + "' could not be written in full";
    return ok;
}
