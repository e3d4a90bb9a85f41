#pragma once
// The components that take frame callbacks, in execution order (ExecutionOrder, then creation).
// Components added during a frame join at the start of the next one and start then.

#include <functional>
#include <vector>

namespace engine {

class Component;

class BehaviourList
{
public:
    void Add(Component* c) { _pending.push_back(c); }
    void Remove(Component* c);
    // Joins the pending components and runs the Start of every live component not started yet.
    void BeginFrame();
    void ForEachLive(const std::function<void(Component&)>& call);
    void Compact();
    std::size_t Size() const { return _list.size(); }

private:
    std::vector<Component*> _list;
    std::vector<Component*> _pending;
    std::vector<Component*> _toStart;
    bool _holes = false;
};

} // namespace engine
