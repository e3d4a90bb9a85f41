#pragma once
// The receiver of the publisher SDK's answers, on the persistent object "Global". Each message
// carries one integer as text; a text that is not one is logged and ignored.

#include "engine/core/Component.h"

#include <optional>
#include <string_view>

class TarvoSdkCallback : public engine::Component
{
public:
    // The whole text, white space trimmed, as a non-negative decimal int; nothing otherwise.
    static std::optional<int> ParseValue(std::string_view text);

    bool OnMessage(std::string_view message, const engine::MessageArg& arg) override;

protected:
    void Start() override;
};
