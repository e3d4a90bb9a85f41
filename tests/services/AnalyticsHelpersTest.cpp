// The analytics back-end's name and parameter helpers, the bonus and payment sources, and the
// SDK pieces that only make the services ready.

#include "services/PublisherStat.h"
#include "services/TarvoAdManager.h"
#include "services/TarvoSdk.h"
#include "services/TarvoSdkManager.h"

#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Table of named checks: the loop at the bottom runs one lambda after another and labels failures
// with the row's name.
TEST(AnalyticsHelpers, NamesParametersSourcesAndReadiness)
{
    struct Case
    {
        const char* name;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"event names",
         [] {
             EXPECT_EQ(PublisherStat::GetEventName(StatEvent::FirstOpen), "FirstOpen");
             EXPECT_EQ(PublisherStat::GetEventName(StatEvent::EveryLevelFirstPlayerNum), "EveryLevelFirstPlayerNum");
             EXPECT_EQ(PublisherStat::GetEventName(StatEvent::EveryCarDerFinishPlayer), "EveryCarDerFinishPlayer");
             // 500 lies beyond the last event, so the lookup has no name to give and answers with
             // an empty string.
             EXPECT_EQ(PublisherStat::GetEventName(StatEvent(500)), "") << "outside the enumeration";
         }},
        {"parameters by their names",
         [] {
             // Enum keys become string keys while the values pass through untouched: {Coins,
             // "300"} turns into {"Coins", "300"}. Default gets no special treatment and is sent
             // under its own name like the others.
             const StatAttributes named =
                 PublisherStat::ConvertEventParams(StatParams{{StatEventParam::Level, "0105"},
                                                              {StatEventParam::Coins, "300"},
                                                              {StatEventParam::Guide_ID, "4"},
                                                              {StatEventParam::Click_Count, "2"},
                                                              {StatEventParam::Default, "x"}});
             EXPECT_EQ(
                 named,
                 (StatAttributes{
                     {"Level", "0105"}, {"Coins", "300"}, {"Guide_ID", "4"}, {"Click_Count", "2"}, {"Default", "x"}}));
             // A parameter without a name falls back to its number in decimal, so value 9 yields
             // the key "9" and its "y" is kept instead of dropped.
             EXPECT_EQ(PublisherStat::ConvertEventParams(StatParams{{StatEventParam(9), "y"}}),
                       (StatAttributes{{"9", "y"}}));
         }},
        {"a string map is copied as it is",
         [] {
             // The key "3" looks like a parameter number, yet it must stay "3": this overload
             // takes keys that are already final and translates nothing.
             const StatAttributes given{{"3", "2"}, {"car", "Vireo"}};
             EXPECT_EQ(PublisherStat::ConvertEventParams(given), given);
         }},
        {"bonus and payment sources",
         [] {
             // The numbers are pinned one by one, so inserting or reordering a source fails here
             // instead of silently changing what a reported number means.
             EXPECT_EQ(int(StatBonusSource::System), 1);
             EXPECT_EQ(int(StatBonusSource::PassLevel), 2);
             EXPECT_EQ(int(StatBonusSource::RotaryReward), 3);
             EXPECT_EQ(int(StatBonusSource::DailyLogin), 4);
             EXPECT_EQ(int(StatBonusSource::Activity), 5);
             EXPECT_EQ(int(StatPaySource::GooglePlay), 25);
             EXPECT_EQ(int(StatPaySource::AppleStore), 26);
         }},
        {"the readiness calls change nothing",
         [] {
             EXPECT_TRUE(TarvoSdk().enable);
             TarvoSdkManager* manager = TarvoSdkManager::Instance();
             // Taken before Build so that the comparison below can show that Build keeps the SDK
             // object the manager already had.
             ITarvoSdk* sdk = manager->CurTarvoSdk();
             manager->Build();
             EXPECT_EQ(manager->CurTarvoSdk(), sdk);
             TarvoAdManager* ads = TarvoAdManager::Instance();
             ads->Bulid();
             EXPECT_EQ(TarvoAdManager::Instance(), ads);
             // This row installs no fake host, so there is no Android side to ask and the answer
             // has to be false.
             EXPECT_FALSE(ads->HaveVideo("gift")) << "off Android nothing is ready";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A runtime per row keeps the singletons that one check creates out of the next one.
        engine::testing::TestRuntime rt;
        c.check();
    }
}

} // namespace
