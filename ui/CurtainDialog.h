#pragma once
// A full-screen fade curtain: to black (it stays shown, the picture black), from black, and to black
// and back, with callbacks at the ends of its clips and at the middle of the round trip.

#include "ui/UIDialog.h"

#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class Animation;
}

class CurtainDialog : public UIDialog<CurtainDialog>
{
public:
    using OnAnimEventHandle = std::function<void()>;

    static constexpr const char* ANIM_NAME_WHITE_TO_BLACK = "WhiteToBlack";
    static constexpr const char* ANIM_NAME_BLACK_TO_WHITE = "BlackToWhite";
    static constexpr const char* ANIM_NAME_WHITE_BLACK_WHITE = "WhiteBlackWhite";

    void Init() override;
    void AfterShow() override;

    void WhiteToBlack(OnAnimEventHandle endHandle);
    void BlackToWhite(OnAnimEventHandle endHandle);
    void WhiteBlackWhite(OnAnimEventHandle midHandle, OnAnimEventHandle endHandle);

private:
    // Shows the curtain and plays the clip, once the panel is there.
    void Play(const char* clip);
    void PlayPending();
    void OnBlackToWhiteEnd();
    void OnWhiteToBlackEnd();
    void OnWhiteBlackWhiteMid();
    void OnWhiteBlackWhiteEnd();
    // Runs a pending callback once.
    static void Run(OnAnimEventHandle& handle);

    OnAnimEventHandle _onBlackToWhiteEndHandle;
    OnAnimEventHandle _onWhiteToBlackEndHandle;
    OnAnimEventHandle _onWhiteBlackWhiteMidHandle;
    OnAnimEventHandle _onWhiteBlackWhiteEndHandle;
    engine::Ref<engine::Animation> _anim;
    const char* _pendingClip = nullptr;
};
