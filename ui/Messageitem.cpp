/*
 * Shows a single pooled line and tracks whether it can take the next message. ShowMessageByAnim
 * marks the item busy, and the event at the end of its clip marks it free. Init needs the object
 * and transform that BuildCom stores just before calling it.
 */
#include "ui/Messageitem.h"

#include "core/foundation/AnimationEventLoader.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

void Messageitem::Init()
{
    UIComponet::Init();
    engine::Transform* text = _comTran->Find("TxtMessage");
    _txtMessage = text ? text->gameObject().GetComponent<engine::Text>() : nullptr;
    if (!_txtMessage)
        engine::Log::Error("Messageitem '" + _comGo->name + "': no Text on 'TxtMessage'");
    _anim = _comGo->GetComponent<engine::Animation>();
    _isCanUse = true;
    if (engine::Animation* anim = _anim.get()) {
        // The loader lives on the item's object; the item may be gone before it is.
        std::weak_ptr<UIComponet> self = weak_from_this();
        // The item must already be owned by a shared_ptr here; otherwise self would be empty and
        // the clip's end would never free it.
        AnimationEventLoader::BuildBind(*anim, true)->AddEvent(anim->GetClip(ANIM_NAME_SHOW), 1.0f, [self] {
            if (auto item = std::static_pointer_cast<Messageitem>(self.lock()))
                item->_isCanUse = true;
        });
    }
}

void Messageitem::ShowMessageByAnim(const std::string& message)
{
    if (engine::Transform* tran = _comTran.get())
        tran->SetAsFirstSibling();
    if (engine::Text* text = _txtMessage.get())
        text->text = message;
    _isCanUse = false;
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_SHOW);
}

void Messageitem::Recycle()
{
    UIComponet::Recycle();
    if (engine::Animation* anim = _anim.get())
        anim->Stop();
    // An item idling in the pool counts as busy until ReUse frees it.
    _isCanUse = false;
}
