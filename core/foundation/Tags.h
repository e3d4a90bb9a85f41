/*
 * Holds the tag names as compile-time text, so callers share one spelling; being plain character
 * pointers, they must be compared by content, not address.
 */
#pragma once
// The object tags every scene knows.

class Tags
{
public:
    static constexpr const char* Untagged = "Untagged";
    static constexpr const char* Respawn = "Respawn";
    static constexpr const char* Finish = "Finish";
    static constexpr const char* EditorOnly = "EditorOnly";
    static constexpr const char* Player = "Player";
    static constexpr const char* MainCamera = "MainCamera";
    static constexpr const char* GameController = "GameController";
};
