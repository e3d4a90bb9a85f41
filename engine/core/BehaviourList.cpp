#include "engine/core/BehaviourList.h"

#include "engine/core/Guard.h"

#include <algorithm>
#include <iterator>

namespace engine {

static bool Before(const Component* a, const Component* b)
{
    int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
    return oa != ob ? oa < ob : a->CreationIndex() < b->CreationIndex();
}

void BehaviourList::Add(Component* c)
{
    // A new component may sit where a removed one was freed: the old entries go first.
    Compact();
    _pending.push_back(c);
}

void BehaviourList::BeginFrame()
{
    Compact();
    if (!_pending.empty()) {
        // The order is total (creation indices are unique), so neither the sort nor the merge needs
        // to be stable: the stable ones take a buffer from the heap each time. The merge goes
        // through the scratch list, whose room is kept.
        std::sort(_pending.begin(), _pending.end(), Before);
        _due.clear();
        std::merge(_list.begin(), _list.end(), _pending.begin(), _pending.end(), std::back_inserter(_due), Before);
        _list.swap(_due);
        _toStart.insert(_toStart.end(), _pending.begin(), _pending.end());
        _pending.clear();
    }
    // Starting may add components; they wait for the next frame. The list of those due is kept for its
    // room (a call from inside a Start would find it taken and make its own).
    std::vector<Component*> due = std::move(_due);
    due.clear();
    std::erase_if(_toStart, [&](Component* c) {
        if (c->_started)
            return true;
        // Most waiting are the pools' inactive objects: the field test spares them the call.
        if (!c->_enabledInHierarchy || !c->IsLive())
            return false;
        due.push_back(c);
        return true;
    });
    for (Component* c : due)
        if (!IsRemoved(c) && c->IsLive() && !c->_started)
            c->RunStart();
    due.clear();
    _due = std::move(due);
}

void BehaviourList::Compact()
{
    // Never under a pass in progress; components are freed outside the passes anyway (scene
    // loads at the start of a frame, destruction at its end).
    if (_removed.empty() || _passes > 0)
        return;
    for (auto* list : {&_list, &_pending, &_toStart})
        std::erase_if(*list, [&](Component* c) { return _removed.count(c) != 0; });
    _removed.clear();
}

} // namespace engine
