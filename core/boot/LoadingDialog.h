#pragma once
// The loading overlay as a screen of the UI framework: a random tip and a bar that fills a percent a
// frame while shown. No scene binds it; the scene overlay `Loading` is the one the game shows.

#include "ui/UIDialog.h"

namespace engine {
class Image;
class Text;
} // namespace engine

class LoadingDialog : public UIDialog<LoadingDialog>
{
public:
    static constexpr const char* PATH_TIPS = "TextTips";
    static constexpr const char* PATH_PROGRESS = "BottomPart/ProgressBarPart/StateLoad";

    void Init() override;
    void AfterShow() override;
    void Update() override;

    float progress() const { return _progress; }

private:
    engine::Text* _textTips = nullptr;
    engine::Image* _imgProgress = nullptr;
    float _progress = 0.0f;
};
