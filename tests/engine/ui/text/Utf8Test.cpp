/*
 * Runs one table of byte strings through the UTF-8 decoder, the validator and the encoder. Each
 * row is decoded and validated, and both must give the verdict in the row. Rows marked valid are
 * also encoded back and must return the very bytes they came from.
 */
#include "engine/ui/text/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Utf8, BrokenSequencesBecomeReplacementCharacters)
{
    const char32_t R = REPLACEMENT_CHARACTER;
    struct Row
    {
        const char* name;
        std::string bytes;
        std::u32string expected;
        bool valid;
    };
    // A bad sequence costs one replacement for each of its bytes, so E0 80 AF gives three. A
    // sequence that is merely cut short costs one for its whole prefix: E7 A1 before x gives one
    // replacement, then x.
    const Row rows[] = {
        {"ascii", "OK 1", U"OK 1", true},
        {"two three and four bytes", "\xC3\xA9\xE7\xA1\xAE\xF0\x9F\x98\x80", U"é确😀", true},
        {"highest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", true},
        {"overlong two bytes", "\xC0\xAF", {R, R}, false},
        {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}, false},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", {R, R, R, R}, false},
        {"surrogate", "\xED\xA0\x80x", {R, R, R, U'x'}, false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}, false},
        {"byte above F4", "a\xF5\x80", {U'a', R, R}, false},
        {"byte FF", "\xFF", {R}, false},
        {"lone continuation", "\x80z", {R, U'z'}, false},
        {"cut short at the end", "ab\xE7\xA1", {U'a', U'b', R}, false},
        {"cut short before ascii", "\xE7\xA1x", {R, U'x'}, false},
        {"lead byte last", "\xF0", {R}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<char32_t> out;
        EXPECT_EQ(DecodeUtf8(row.bytes, out), row.valid);
        EXPECT_EQ(std::u32string(out.begin(), out.end()), row.expected);
        EXPECT_EQ(IsValidUtf8(row.bytes), row.valid);
        // Broken rows cannot make the round trip, because a replacement character encodes to its
        // own three bytes.
        if (row.valid) {
            std::string encoded;
            for (char32_t c : out)
                AppendUtf8(c, encoded);
            EXPECT_EQ(encoded, row.bytes);
        }
    }
    EXPECT_EQ(CodePointName(0x786E), "U+786E");
    EXPECT_EQ(CodePointName(0x1F600), "U+1F600");
}

} // namespace
