#pragma once
// What a pooled object carries: the slot it occupies in its pool (written only by the pool).

class IPoolable
{
public:
    virtual ~IPoolable() = default;
    virtual int poolIndex() const = 0;
    virtual void SetPoolIndex(int index) = 0;
};
