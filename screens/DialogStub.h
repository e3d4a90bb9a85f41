#pragma once
// Stand-in base of the race screens until the dialog base exists: one lazily created instance per
// class, cleared with every new runtime, and a visible flag that Show and Hide set.

#include "engine/core/StaticReset.h"

#include <memory>

template <class T> class DialogStub
{
public:
    virtual ~DialogStub() = default;

    static T* Instance()
    {
        auto& slot = Slot();
        if (!slot)
            slot = std::make_unique<T>();
        return slot.get();
    }

    virtual void Show() { _isShow = true; }
    virtual void Hide() { _isShow = false; }
    bool isShow() const { return _isShow; }

private:
    static std::unique_ptr<T>& Slot()
    {
        static std::unique_ptr<T> slot;
        static engine::StaticReset reset([] { slot.reset(); });
        return slot;
    }

    bool _isShow = false;
};
