// Replays the committed corpus of every fuzz target, so that an input that once crashed a reader
// stays fixed in the ordinary suite.

#include "fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

TEST(FuzzCorpus, EveryTargetRunsItsWholeCorpus)
{
    const fs::path corpora = fs::path(NITRO_SOURCE_DIR) / "fuzz" / "corpus";
    for (const FuzzTargets::Entry& target : FuzzTargets::All()) {
        SCOPED_TRACE(target.name);
        const fs::path folder = corpora / target.name;
        ASSERT_TRUE(fs::is_directory(folder));
        int inputs = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().filename().string());
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            EXPECT_EQ(target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
            ++inputs;
        }
        EXPECT_GT(inputs, 0);
    }
}
