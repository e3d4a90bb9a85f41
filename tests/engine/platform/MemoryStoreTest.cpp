/*
 * Checks the rules of the key-value store and the save model of its in-memory version, which keeps
 * live values apart from the last saved snapshot. Setters and deletes change only the live values,
 * Save makes the snapshot equal to them, and Crash puts the snapshot back in their place. Values
 * that could not be saved are refused when they are set, with an error in the log. Each test
 * creates a TestRuntime before its store so that those errors can be counted.
 */
#include "engine/platform/MemoryStore.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::LogLevel;
using namespace std::string_literals;

TEST(KeyValueStore, KeyHoldsOneTypeAndOtherTypesReadAsDefault)
{
    engine::testing::TestRuntime rt;
    engine::MemoryStore store;

    store.SetInt("k", 5);
    EXPECT_EQ(store.GetInt("k", 9), 5);
    // The int 5 is not converted to 5.0: a read as another type gives the caller's default, as if
    // the key were missing.
    EXPECT_EQ(store.GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("k", "d"), "d");

    // Setting replaces the type along with the value, so the earlier int can no longer be read.
    store.SetFloat("k", 2.5f);
    EXPECT_EQ(store.GetInt("k", 9), 9);
    EXPECT_EQ(store.GetFloat("k"), 2.5f);

    // A string that looks like a number is not parsed either.
    store.SetString("k", "7");
    EXPECT_EQ(store.GetInt("k", 9), 9);
    EXPECT_EQ(store.GetString("k"), "7");

    EXPECT_EQ(store.GetInt("missing", 4), 4);
    EXPECT_FALSE(store.HasKey("missing"));

    store.SetInt("other", 1);
    store.DeleteKey("k");
    EXPECT_FALSE(store.HasKey("k"));
    EXPECT_TRUE(store.HasKey("other"));
    store.DeleteAll();
    EXPECT_TRUE(store.Values().empty());
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
}

TEST(KeyValueStore, RefusesValuesThatCannotBeSavedAndKeepsTheOldOne)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*set)(engine::KeyValueStore&);
    };
    // The floats are not finite and the strings are not well-formed UTF-8. The last case puts the
    // bad bytes in the key instead of the value.
    const Case cases[] = {
        {"nan float", [](engine::KeyValueStore& s) { s.SetFloat("k", std::numeric_limits<float>::quiet_NaN()); }},
        {"infinite float", [](engine::KeyValueStore& s) { s.SetFloat("k", -std::numeric_limits<float>::infinity()); }},
        {"stray continuation byte", [](engine::KeyValueStore& s) { s.SetString("k", "a\x80z"); }},
        {"truncated sequence", [](engine::KeyValueStore& s) { s.SetString("k", "\xE2\x82"); }},
        {"overlong slash", [](engine::KeyValueStore& s) { s.SetString("k", "\xC0\xAF"); }},
        {"surrogate", [](engine::KeyValueStore& s) { s.SetString("k", "\xED\xA0\x80"); }},
        {"past U+10FFFF", [](engine::KeyValueStore& s) { s.SetString("k", "\xF4\x90\x80\x80"); }},
        {"key not UTF-8", [](engine::KeyValueStore& s) { s.SetInt("\xFF", 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::TestRuntime rt;
        engine::MemoryStore store;
        // An int is stored first so that a refusal must keep both the old value and its type. The
        // size check below also shows that the bad key added no entry.
        store.SetInt("k", 3);
        c.set(store);
        EXPECT_EQ(store.GetInt("k"), 3);
        EXPECT_EQ(store.Values().size(), 1u);
        // The runtime is new for each case, so the count covers this one refusal.
        EXPECT_EQ(rt.log().Count(LogLevel::Error), 1u);
    }
}

TEST(KeyValueStore, AcceptsEveryUnicodeStringAndExtremeFloats)
{
    engine::testing::TestRuntime rt;
    engine::MemoryStore store;
    // The s suffix keeps the text after the embedded nul; a plain C string would end there.
    const std::string text = "nul\0 \x7F \xC2\x80 \xEF\xBF\xBF \xF0\x9F\x9A\x97 \xF4\x8F\xBF\xBF"s;
    store.SetString("s", text);
    store.SetFloat("max", std::numeric_limits<float>::max());
    // The smallest positive float is still finite, so it must be accepted and not rounded to zero.
    store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.GetString("s"), text);
    EXPECT_EQ(store.GetFloat("max"), std::numeric_limits<float>::max());
    EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
}

TEST(MemoryStore, CrashDropsEverythingNotSaved)
{
    engine::testing::TestRuntime rt;
    engine::MemoryStore store;
    store.SetInt("level", 3);
    store.SetString("name", "ann");
    store.SetFloat("volume", 0.5f);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(store.IsSaved("level"));

    // These edits cover each way live values can differ from the snapshot, and the crash has to
    // undo them all.
    store.SetInt("level", 4);     // changed
    store.SetFloat("name", 1.0f); // changed type
    store.DeleteKey("volume");    // deleted
    store.SetInt("coins", 100);   // added
    // Having the key in the snapshot is not enough: the snapshot holds 3 and the live value is 4,
    // so "level" counts as unsaved.
    EXPECT_FALSE(store.IsSaved("level"));
    EXPECT_FALSE(store.IsSaved("name"));
    EXPECT_FALSE(store.IsSaved("coins"));

    store.Crash();
    EXPECT_EQ(store.GetInt("level"), 3);
    EXPECT_EQ(store.GetString("name"), "ann");
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.Values(), store.Saved());

    // DeleteAll empties only the live values. With no Save after it, the crash brings back level,
    // name and volume.
    store.DeleteAll();
    store.Crash();
    EXPECT_EQ(store.Values().size(), 3u);
}

TEST(MemoryStore, ASaveOverAnEarlierOneLeavesExactlyTheValues)
{
    engine::testing::TestRuntime rt;
    engine::MemoryStore store;
    store.SetInt("level", 3);
    store.SetString("profile", std::string(100, 'a'));
    store.SetFloat("volume", 0.5f);
    ASSERT_TRUE(store.Save());

    store.SetString("profile", "short"); // a shorter string over a longer one
    store.SetString("level", "three");   // changed type
    store.DeleteKey("volume");           // deleted
    store.SetInt("coins", 100);          // added
    ASSERT_TRUE(store.Save());
    // Comparing everything at once catches leftovers from the first save, such as the deleted
    // "volume" or the tail of the longer string.
    EXPECT_EQ(store.Saved(), store.Values());
}

TEST(MemoryStore, FailedSaveKeepsTheOldSnapshotAndTheNextSaveWorks)
{
    engine::testing::TestRuntime rt;
    engine::MemoryStore store;
    store.SetInt("level", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("level", 2);

    // Affects one save only; the later call to Save succeeds without any reset.
    store.FailNextSave();
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 1u);
    // Only successful saves are counted: 1 from the first save, and 2 after the retry.
    EXPECT_EQ(store.SaveCount(), 1);
    EXPECT_FALSE(store.IsSaved("level"));
    EXPECT_EQ(store.GetInt("level"), 2); // the live value survives the failure

    EXPECT_TRUE(store.Save());
    // Dropping the live values proves that the retry really stored the 2.
    store.Crash();
    EXPECT_EQ(store.GetInt("level"), 2);
    EXPECT_EQ(store.SaveCount(), 2);
}
