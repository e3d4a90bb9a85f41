#include "engine/core/BehaviourList.h"

#include "engine/core/Component.h"
#include "engine/core/Guard.h"

#include <algorithm>

namespace engine {

static bool Before(const Component* a, const Component* b)
{
    int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
    return oa != ob ? oa < ob : a->CreationIndex() < b->CreationIndex();
}

void BehaviourList::Remove(Component* c)
{
    for (auto* list : {&_list, &_pending, &_toStart})
        for (auto& entry : *list)
            if (entry == c) {
                entry = nullptr;
                _holes = true;
            }
}

void BehaviourList::BeginFrame()
{
    Compact();
    if (!_pending.empty()) {
        std::erase(_pending, nullptr);
        std::stable_sort(_pending.begin(), _pending.end(), Before);
        const auto middle = _list.size();
        _list.insert(_list.end(), _pending.begin(), _pending.end());
        std::inplace_merge(_list.begin(), _list.begin() + std::ptrdiff_t(middle), _list.end(), Before);
        _toStart.insert(_toStart.end(), _pending.begin(), _pending.end());
        _pending.clear();
    }
    // Starting may add components; they wait for the next frame.
    std::vector<Component*> due;
    std::erase_if(_toStart, [&](Component* c) {
        if (!c)
            return true;
        if (c->_started)
            return true;
        if (!c->IsLive())
            return false;
        due.push_back(c);
        return true;
    });
    for (Component* c : due)
        if (c->IsLive() && !c->_started)
            c->RunStart();
}

void BehaviourList::ForEachLive(const std::function<void(Component&)>& call)
{
    const std::size_t count = _list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _list[i];
        if (c && c->_started && c->IsLive())
            call(*c);
    }
}

void BehaviourList::Compact()
{
    if (!_holes)
        return;
    std::erase(_list, nullptr);
    std::erase(_pending, nullptr);
    std::erase(_toStart, nullptr);
    _holes = false;
}

} // namespace engine
