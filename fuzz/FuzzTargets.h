#pragma once
// The readers of outside data driven by arbitrary bytes. Each target returns 0 and may only fail
// the way its reader promises (an error value or the reader's own error type); anything else,
// a crash or another exception, is a fault. libFuzzer drives them (scripts/fuzz), and the tests
// replay the committed corpus of each.

#include <cstddef>
#include <cstdint>
#include <vector>

class FuzzTargets
{
public:
    using Target = int (*)(const std::uint8_t* data, std::size_t size);
    struct Entry
    {
        const char* name; // the folder of its corpus under fuzz/corpus
        Target run;
    };

    static const std::vector<Entry>& All();

    static int TableReader(const std::uint8_t* data, std::size_t size);
    static int ProfileLoader(const std::uint8_t* data, std::size_t size);
    static int StoreFile(const std::uint8_t* data, std::size_t size);
    static int InputFile(const std::uint8_t* data, std::size_t size);
    static int TemplateLoader(const std::uint8_t* data, std::size_t size);
    static int SceneLoader(const std::uint8_t* data, std::size_t size);
    static int HostMessage(const std::uint8_t* data, std::size_t size);
};
