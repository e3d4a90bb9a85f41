#pragma once
// Start-up timing in the log: marks taken by the boot and intro scenes, each logged with the game
// time and the time since the mark before it.

class GameProfile
{
public:
    static void LogStartTime();
    static void LogLoadTime();
    static void LogIntroTime();
    static void LogBeginTime();
};
