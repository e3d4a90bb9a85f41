#include "core/foundation/AnimatorEventLoader.h"

#include "core/foundation/UtilsTools.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"

#include <variant>

ENGINE_REGISTER_COMPONENT(AnimatorEventLoader);

namespace {
constexpr const char* DO_EVENT = "DoEvent";
}

AnimatorEventLoader* AnimatorEventLoader::BuildBind(engine::Animator& animator, bool rebuildAnimClip)
{
    engine::SceneObject& owner = animator.gameObject();
    if (auto* loader = owner.GetComponent<AnimatorEventLoader>())
        return loader;
    if (rebuildAnimClip)
        UtilsTools::RebuildInstantiateAnimatorClips(animator, true, "");
    auto* loader = owner.AddComponent<AnimatorEventLoader>();
    loader->SetAnimator(&animator);
    loader->Init();
    return loader;
}

void AnimatorEventLoader::AddEvent(const std::shared_ptr<engine::AnimationClip>& clip, float normalizedTime,
                                   EventHandle handle)
{
    if (!clip)
        return;
    const int id = GetEventId();
    clip->AddEvent({clip->length() * normalizedTime, DO_EVENT, id});
    _dicEventHandles[id] = std::move(handle);
    _dicClipEventIds[clip].push_back(id);
}

void AnimatorEventLoader::DoEvent(int eventID)
{
    auto it = _dicEventHandles.find(eventID);
    if (it != _dicEventHandles.end() && it->second)
        it->second();
}

void AnimatorEventLoader::RemoveClipEvent(const std::shared_ptr<engine::AnimationClip>& clip)
{
    if (!clip)
        return;
    if (auto it = _dicClipEventIds.find(clip); it != _dicClipEventIds.end()) {
        for (int id : it->second)
            _dicEventHandles.erase(id);
        _dicClipEventIds.erase(it);
    }
    clip->ClearEvents();
}

void AnimatorEventLoader::RemoveEventForEventId(int eventID)
{
    _dicEventHandles.erase(eventID);
}

void AnimatorEventLoader::RemoveAllEvent()
{
    for (auto& [clip, ids] : _dicClipEventIds)
        clip->ClearEvents();
    _dicClipEventIds.clear();
    _dicEventHandles.clear();
    ResetEventId();
}

bool AnimatorEventLoader::OnMessage(std::string_view message, const engine::MessageArg& arg)
{
    if (message != DO_EVENT || !std::holds_alternative<int>(arg))
        return false;
    DoEvent(std::get<int>(arg));
    return true;
}
