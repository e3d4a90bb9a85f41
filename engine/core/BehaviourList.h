#pragma once
// The components that take frame callbacks, in execution order (ExecutionOrder, then creation).
// Components added during a frame join at the start of the next one and start then.

#include "engine/core/Component.h"

#include <unordered_set>
#include <vector>

namespace engine {

class BehaviourList
{
public:
    void Add(Component* c);
    // Cheap, so that unloading a large scene is not quadratic: the component is only noted, and
    // dropped from the lists by the next Compact. It is never called again from here.
    void Remove(Component* c) { _removed.insert(c); }
    // Joins the pending components and runs the Start of every live component not started yet.
    void BeginFrame();
    // A template, so that the walk calls `call` directly rather than through a wrapper on each component.
    template <class F> void ForEachLive(F&& call)
    {
        ++_passes;
        const std::size_t count = _list.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = _list[i];
            // The pools' inactive objects are most of the list: the field test spares them the call.
            if (!IsRemoved(c) && c->_started && c->_enabledInHierarchy && c->IsLive())
                call(*c);
        }
        --_passes;
    }
    void Compact();
    std::size_t Size() const { return _list.size(); }

private:
    bool IsRemoved(Component* c) const { return !_removed.empty() && _removed.count(c) != 0; }

    std::vector<Component*> _list;
    std::vector<Component*> _pending;
    std::vector<Component*> _toStart;
    std::vector<Component*> _due; // scratch of BeginFrame, kept for its room
    // Removed components, possibly freed already: their addresses are compared, never followed.
    std::unordered_set<Component*> _removed;
    int _passes = 0;
};

} // namespace engine
