#pragma once
// A game started from the boot scene on a test runtime, its store in a save folder so that a second
// start reads what the first one left, and the analytics events it sent recorded as lines.

#include "core/boot/FirstIn.h"
#include "core/boot/GameScenes.h"
#include "services/StatManager.h"
#include "tests/services/EventLinesStat.h"

#include "engine/backend/headless/TestRuntime.h"
#include "engine/platform/FileStore.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

inline std::filesystem::path BootFolder(const std::string& name)
{
    auto dir = std::filesystem::temp_directory_path() / ("nitro-boot-" + std::to_string(::getpid()) + "-" + name);
    return dir;
}

class BootRun
{
public:
    explicit BootRun(const std::filesystem::path& saveFolder, const std::string& assetsDir = {})
        : rt(Options(assetsDir))
    {
        FirstIn::keepLogOn = true;
        std::filesystem::create_directories(saveFolder);
        rt.runtime().SetStore(std::make_unique<engine::FileStore>(saveFolder / "prefs.json"));
        StatManager::instance()->Add(events);
        GameScenes::RegisterAll();
        rt.runtime().scenes().LoadScene(GameScenes::BOOT_SCENE);
    }
    ~BootRun() { rt.runtime().store().Save(); }

    std::string Scene() { return rt.runtime().scenes().ActiveSceneName(); }
    bool RunToScene(const std::string& name, int maxFrames = 1200)
    {
        return rt.RunUntil([&] { return Scene() == name; }, maxFrames);
    }
    // Captured log lines that contain `fragment`, in order.
    std::vector<std::string> LogLines(const std::string& fragment)
    {
        std::vector<std::string> out;
        for (const engine::LogEntry& e : rt.log().Captured())
            if (e.message.find(fragment) != std::string::npos)
                out.push_back(e.message);
        return out;
    }
    int EventCount(const std::string& line) const
    {
        return int(std::count(events->lines.begin(), events->lines.end(), line));
    }

    engine::testing::TestRuntime rt;
    std::shared_ptr<EventLinesStat> events = std::make_shared<EventLinesStat>();

private:
    static engine::testing::TestRuntimeOptions Options(const std::string& assetsDir)
    {
        engine::testing::TestRuntimeOptions o;
        o.assetsDir = assetsDir;
        return o;
    }
};
