#pragma once
// The single-instance pattern for plain objects: created with its parameterless constructor on
// first use, then its Init runs; a new runtime starts without it.

#include "core/foundation/BaseSinglton.h"
#include "engine/core/StaticReset.h"

#include <memory>
#include <mutex>

template <class T> class BaseSingltonWithoutMono : public IBaseSinglton
{
public:
    static T* Instance();

    void Init() override {}
    void Build() override {}

private:
    static inline std::unique_ptr<T> _instance;
    static inline std::mutex _lock;
};

template <class T> T* BaseSingltonWithoutMono<T>::Instance()
{
    if (_instance)
        return _instance.get();
    std::lock_guard<std::mutex> guard(_lock);
    if (!_instance) {
        static engine::StaticReset reset([] { _instance.reset(); });
        auto created = std::make_unique<T>();
        created->Init();
        // Stored only once Init has run, so a failed Init leaves nothing half made behind.
        _instance = std::move(created);
    }
    return _instance.get();
}
