/*
 * Turns the text messages of the SDK into calls on TarvoSdkManager. OnMessage picks out the names
 * it knows, has ParseValue read the integer, and passes it to the manager, which decides whether
 * it answers a waiting request.
 */
#include "services/TarvoSdkCallback.h"

#include "services/TarvoSdkManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <charconv>

// The first character must be a digit, which rules out signs: " 12\n" gives 12 and "007" gives 7,
// while "-5", "+5", "12a", blank text and the too large "2147483648" give nothing.
std::optional<int> TarvoSdkCallback::ParseValue(std::string_view text)
{
    constexpr std::string_view SPACE = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(SPACE);
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(SPACE) - first + 1);
    if (text.front() < '0' || text.front() > '9')
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

void TarvoSdkCallback::Start()
{
    engine::DontDestroyOnLoad(&gameObject());
}

bool TarvoSdkCallback::OnMessage(std::string_view message, const engine::MessageArg& arg)
{
    // Taken without any effect, so they do not count as unknown messages.
    if (message == "GiftPlayedCallback" || message == "InterstitialPlayedCallback")
        return true;
    if (message != "VedioPlayedCallback" && message != "InterstitialClosed" && message != "ExitCallback")
        return false;
    const std::string* text = std::get_if<std::string>(&arg);
    const std::optional<int> value = text ? ParseValue(*text) : std::nullopt;
    if (!value) {
        engine::Log::Error(std::string(message) + ": the argument '" + (text ? *text : std::string()) +
                           "' is not an integer; ignored");
        // Still true: the message was known, only its argument was bad.
        return true;
    }
    TarvoSdkManager* manager = TarvoSdkManager::Instance();
    if (message == "VedioPlayedCallback")
        manager->InvokeVedioCallback(*value);
    else if (message == "InterstitialClosed")
        manager->InvokeIntersectCallback(*value);
    else
        manager->InvokeExitCallback(*value);
    return true;
}
