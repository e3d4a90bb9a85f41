/*
 * Plays one of three fade clips and runs the callbacks given for it as the clip's events fire. A
 * request stores its callbacks, records the clip as pending and shows the panel; the clip starts
 * once a pending name and a bound Animation both exist, either straight from Play or from
 * AfterShow. The events registered in Init lead to the On... handlers, which run the callbacks
 * and, except after WhiteToBlack, hide the curtain at the end.
 */
#include "ui/CurtainDialog.h"

#include "core/foundation/AnimationEventLoader.h"

#include "engine/anim/Animation.h"

void CurtainDialog::Init()
{
    UIDialog<CurtainDialog>::Init();
    engine::Animation* found = PanelGo()->GetComponent<engine::Animation>();
    if (!found)
        throw UIDialogBindError("no Animation on the panel's root");
    engine::Animation& anim = *found;
    _anim = &anim;
    AnimationEventLoader* loader = AnimationEventLoader::BuildBind(anim, true);
    loader->AddEvent(anim.GetClip(ANIM_NAME_BLACK_TO_WHITE), 1.0f, [this] { OnBlackToWhiteEnd(); });
    loader->AddEvent(anim.GetClip(ANIM_NAME_WHITE_TO_BLACK), 1.0f, [this] { OnWhiteToBlackEnd(); });
    // The round trip has two events on one clip: 0.5 is its middle, 1.0 its end.
    loader->AddEvent(anim.GetClip(ANIM_NAME_WHITE_BLACK_WHITE), 0.5f, [this] { OnWhiteBlackWhiteMid(); });
    loader->AddEvent(anim.GetClip(ANIM_NAME_WHITE_BLACK_WHITE), 1.0f, [this] { OnWhiteBlackWhiteEnd(); });
}

void CurtainDialog::WhiteToBlack(OnAnimEventHandle endHandle)
{
    _onWhiteToBlackEndHandle = std::move(endHandle);
    Play(ANIM_NAME_WHITE_TO_BLACK);
}

void CurtainDialog::BlackToWhite(OnAnimEventHandle endHandle)
{
    _onBlackToWhiteEndHandle = std::move(endHandle);
    Play(ANIM_NAME_BLACK_TO_WHITE);
}

void CurtainDialog::WhiteBlackWhite(OnAnimEventHandle midHandle, OnAnimEventHandle endHandle)
{
    _onWhiteBlackWhiteMidHandle = std::move(midHandle);
    _onWhiteBlackWhiteEndHandle = std::move(endHandle);
    Play(ANIM_NAME_WHITE_BLACK_WHITE);
}

void CurtainDialog::Play(const char* clip)
{
    // Recorded before Show, because AfterShow may already play it during that call; PlayPending
    // then finds null here and does not start the clip twice.
    _pendingClip = clip;
    Show(true, 0);
    PlayPending();
}

void CurtainDialog::AfterShow()
{
    UIDialog<CurtainDialog>::AfterShow();
    PlayPending();
}

void CurtainDialog::PlayPending()
{
    engine::Animation* anim = _anim.get();
    if (!_pendingClip || !anim)
        return;
    anim->Play(_pendingClip);
    _pendingClip = nullptr;
}

void CurtainDialog::Run(OnAnimEventHandle& handle)
{
    // Moved out and cleared before the call, so a callback that asks for the same fade again can
    // store a new handle without losing it afterwards.
    OnAnimEventHandle pending = std::move(handle);
    handle = nullptr;
    if (pending)
        pending();
}

void CurtainDialog::OnBlackToWhiteEnd()
{
    Run(_onBlackToWhiteEndHandle);
    Hide();
}

void CurtainDialog::OnWhiteToBlackEnd()
{
    Run(_onWhiteToBlackEndHandle);
}

void CurtainDialog::OnWhiteBlackWhiteMid()
{
    Run(_onWhiteBlackWhiteMidHandle);
}

void CurtainDialog::OnWhiteBlackWhiteEnd()
{
    Run(_onWhiteBlackWhiteEndHandle);
    Hide();
}
