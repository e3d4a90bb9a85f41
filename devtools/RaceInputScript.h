#pragma once
// The timed swipes of a scripted race: one "SECONDS ACTION" a line, seconds of race clock from the
// start of play, ACTION left, right or up, '#' starting a comment; a line "seed N" records the seed
// the race was played with, so that a replay needs no flag. Read by the race runner.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class RaceAction
{
    Left,
    Right,
    Up
};

struct RaceInput
{
    double seconds = 0.0;
    RaceAction action = RaceAction::Left;
    int line = 0; // in the file, 1-based
};

class RaceInputScript
{
public:
    // The inputs in file order (times never go back); empty with `error` set, naming `source` and the
    // line, when a line does not parse.
    static std::optional<RaceInputScript> Parse(const std::string& text, const std::string& source, std::string& error);
    // Reads and parses a file; a directory or a file that cannot be read is an error naming it.
    static std::optional<RaceInputScript> Load(const std::string& path, std::string& error);

    static constexpr std::size_t MAX_FILE_BYTES = std::size_t(16) << 20;

    static const char* ActionName(RaceAction action);
    // One line of a script ("12.016 left" and a newline), its time cut down to the millisecond so that
    // a replay makes the swipe in the same frame of race clock as the one it was taken from.
    static std::string Line(double seconds, RaceAction action);

    // The "seed N" line written before the swipes.
    static std::string SeedLine(std::uint64_t seed);

    const std::vector<RaceInput>& inputs() const { return _inputs; }
    const std::optional<std::uint64_t>& seed() const { return _seed; }

private:
    std::vector<RaceInput> _inputs;
    std::optional<std::uint64_t> _seed;
};
