#pragma once
// A scene component that exists once: created on first use on a scene object of its own named
// "(Singlton)" + the class name, kept across scene loads, and made anew if that object is ever
// destroyed.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

#include <mutex>

class IBaseSinglton
{
public:
    virtual ~IBaseSinglton() = default;
    virtual void Build() = 0;
    virtual void Init() = 0;
};

template <class T> class BaseSinglton : public engine::Component, public IBaseSinglton
{
public:
    static T* Instance();

    void Init() override {}
    void Build() override {}

private:
    static T* Create();

    static inline engine::Ref<T> _instance;
    static inline std::mutex _lock;
};

template <class T> T* BaseSinglton<T>::Instance()
{
    if (T* live = _instance.get())
        return live;
    std::lock_guard<std::mutex> guard(_lock);
    if (T* live = _instance.get())
        return live;
    return Create();
}

template <class T> T* BaseSinglton<T>::Create()
{
    auto* object = engine::SceneObject::Create("(Singlton)" + engine::TypeName<T>());
    engine::SceneObject* owner = object;
    T* instance = owner->template AddComponent<T>();
    _instance = instance;
    engine::DontDestroyOnLoad(object);
    try {
        instance->Init();
    } catch (...) {
        // A half-built singleton must not be handed out by the next call.
        _instance.reset();
        engine::Destroy(object);
        throw;
    }
    return instance;
}
