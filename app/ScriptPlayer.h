#pragma once
// Plays the steps of a script one after the other on a game host that runs on the test runtime
// (headless or drawn in a window): taps by path, swipes, waits, checks and screenshot requests.

#include "app/PlayScript.h"

#include "engine/backend/headless/UiDriver.h"

#include <cstddef>
#include <string>

class GameHost;

class ScriptPlayer
{
public:
    ScriptPlayer(GameHost& host, const PlayScript& script);

    bool Done() const { return _next >= _script.steps().size(); }
    // Runs the steps that are due before the next frame; false with `failure` set when one failed.
    bool Advance(std::string& failure);
    // What the script is stuck on, for the message when time runs out.
    std::string Waiting() const;
    // The file of a screenshot step that fell due since the last call, or empty; the window writes
    // the frame drawn next there, headless runs leave it.
    std::string TakeScreenshotRequest();

private:
    bool Act(const PlayStep& step, std::string& failure);
    std::string Where(const PlayStep& step) const { return "line " + std::to_string(step.line) + ": "; }

    GameHost& _host;
    const PlayScript& _script;
    engine::testing::UiDriver _ui;
    std::size_t _next = 0;
    double _since = 0.0; // when the step before ended
    std::string _screenshot;
};
