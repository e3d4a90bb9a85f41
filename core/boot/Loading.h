#pragma once
// The full-screen loading overlay of the boot scene: a random tip and a bar that fills a percent a
// frame, shown and hidden around every scene switch. It is kept across scene loads; an overlay that
// arrives with a later scene replaces the kept one and is kept in its turn, so the instance never
// points at a destroyed object. A load that failed is shown on it with a retry button.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class Loading : public engine::Component
{
public:
    static constexpr int TIP_COUNT = 19;
    static constexpr int FIRST_TIP_ID = 2000001;
    static constexpr const char* PATH_PROGRESS = "BottomPart/ProgressBarPart/StateLoad";
    static constexpr const char* PATH_TIPS = "BottomPart/TextTips";
    static constexpr const char* PATH_ERROR = "ErrorPart";
    static constexpr const char* PATH_ERROR_TEXT = "ErrorPart/TextError";
    static constexpr const char* PATH_RETRY = "ErrorPart/BtnRetry";
    // The scene in which the bar stands still.
    static constexpr const char* LOADING_SCENE = "Loading";

    // The overlay in use; null before the boot scene or after it was destroyed.
    static Loading* Instance() { return _instance.get(); }

    // Both act on the overlay in use and do nothing without one.
    static void Show();
    static void Hide();
    // Puts the failure on the overlay (shown) with a retry button; `retry` runs once when it is
    // pressed, after the failure has been taken off.
    static void ShowError(const std::string& message, std::function<void()> retry);
    static bool IsShowingError();

    engine::Ref<engine::Image> bg;
    float curProgress = 0.0f;
    std::array<int, TIP_COUNT> _textvalue{};

    void Fields(engine::Archive& a) override;
    // The tip on show: its language id.
    int tipId() const { return _tipId; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowTip();
    void ClearError();
    void OnRetry();

    static inline engine::Ref<Loading> _instance;

    engine::Ref<engine::Image> _imgProgress;
    engine::Ref<engine::Text> _textTips;
    engine::Ref<engine::Text> _textError;
    engine::Ref<engine::Button> _btnRetry;
    std::function<void()> _retry;
    engine::EventHandle _sceneLoaded;
    int _tipId = 0;
};
