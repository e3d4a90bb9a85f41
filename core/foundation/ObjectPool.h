/*
 * Keeps its objects in one vector split by the live count, handed-out ones in front and free ones
 * behind. Acquire and FreeSlot move that border by one. Each object's pool index equals its slot,
 * which is how Free finds it without a search, so both must change together. Acquire, Free,
 * FreeAll, Clear and Perform work under the pool's mutex when it has one; the plain getters do not
 * take it.
 */
#pragma once
// A pool of reusable race objects made in advance by a creator. Slots below the live count hold
// the objects handed out; acquiring takes the next free slot, freeing swaps the object with the
// last live one, so both are constant-time and nothing is created during a race except when the
// pool grows four-fold. The pool does not own the objects (their scene does).

#include "core/foundation/IPoolable.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

template <class T> class ObjectPool;

template <class T> using ObjectPoolObjectCreator = std::function<T*(ObjectPool<T>&)>;

template <class T> using ObjectPoolObjectHandler = std::function<void(T*)>;

template <class T> class IObjectPool
{
public:
    virtual ~IObjectPool() = default;
    virtual int liveObjects() const = 0;
    virtual T* Acquire() = 0;
    virtual void Clear() = 0;
    virtual void Free(T* poolObject) = 0;
    virtual void Free(T* poolObject, bool throwArgumentException) = 0;
    virtual int FreeAll(const std::function<bool(T*)>& condition) = 0;
    virtual void Perform(const std::function<void(T*)>& action) = 0;
};

template <class T> class ObjectPool : public IObjectPool<T>
{
public:
    static constexpr int DEFAULT_SIZE = 16;

    ObjectPool(ObjectPoolObjectCreator<T> creator, bool threadSafe)
        : ObjectPool(DEFAULT_SIZE, std::move(creator), nullptr, nullptr, threadSafe)
    {}
    ObjectPool(ObjectPoolObjectCreator<T> creator, ObjectPoolObjectHandler<T> initializer,
               ObjectPoolObjectHandler<T> deinitializer, bool threadSafe)
        : ObjectPool(DEFAULT_SIZE, std::move(creator), std::move(initializer), std::move(deinitializer), threadSafe)
    {}
    ObjectPool(int initialSize, ObjectPoolObjectCreator<T> creator, ObjectPoolObjectHandler<T> initializer,
               ObjectPoolObjectHandler<T> deinitializer, bool threadSafe)
    {
        if (threadSafe)
            _threadSync = std::make_unique<std::mutex>();
        SetCreator(std::move(creator));
        Initializer = std::move(initializer);
        Deinitializer = std::move(deinitializer);
        // Filling comes last because it calls the creator at once; a negative size counts as 0.
        Fill(std::max(0, initialSize));
    }

    ObjectPoolObjectHandler<T> Deinitializer;
    ObjectPoolObjectHandler<T> Initializer;

    const ObjectPoolObjectCreator<T>& Creator() const { return _creator; }
    void SetCreator(ObjectPoolObjectCreator<T> value)
    {
        if (!value)
            throw std::invalid_argument("value");
        _creator = std::move(value);
    }

    int liveObjects() const override { return _liveObjects; }
    int LastLiveObjectIndex() const { return _liveObjects - 1; }
    int Capacity() const { return int(_poolObjects.size()); }
    // There is no range check: slot must lie in 0 .. Capacity() - 1, and slots from the live count
    // up hold free objects.
    T* SlotObject(int slot) const { return _poolObjects[std::size_t(slot)]; }

    T* Acquire() override
    {
        T* object;
        {
            // With 16 slots, the first 15 calls hand out slots 0 to 14; the sixteenth finds 15
            // live, grows the pool to 64 and then takes slot 15.
            auto guard = Lock();
            // The last free slot is never handed out without growing first.
            if (_liveObjects >= Capacity() - 1)
                Grow();
            object = _poolObjects[std::size_t(_liveObjects)];
            ++_liveObjects;
        }
        // Runs after the lock is released, so an initializer may itself call the pool.
        if (Initializer)
            Initializer(object);
        return object;
    }

    void Free(T* poolObject) override { Free(poolObject, false); }

    void Free(T* poolObject, bool throwArgumentException) override
    {
        if (!poolObject)
            throw std::invalid_argument("poolObject");
        auto guard = Lock();
        const int i = poolObject->poolIndex();
        // A freed object sits at or above the live count, so freeing it a second time ends here
        // and changes nothing.
        if (i > _liveObjects - 1)
            return; // already free
        // The index alone does not prove ownership, since an object of another pool can carry the
        // same number; the pointer in the slot must match too.
        if (i >= 0 && _poolObjects[std::size_t(i)] == poolObject) {
            FreeSlot(i);
            return;
        }
        if (throwArgumentException)
            throw std::invalid_argument(ForeignObjectMessage(poolObject, i));
    }

    int FreeAll(const std::function<bool(T*)>& condition) override
    {
        if (!condition)
            throw std::invalid_argument("condition");
        auto guard = Lock();
        int freed = 0;
        // After a free, i stays where it is, because FreeSlot has just moved the last live object
        // into slot i and it still needs testing. With A, B, C live and A and C matching, C lands
        // in slot 0, is freed next, and then B is tested there.
        for (int i = 0; i < _liveObjects;) {
            if (condition(_poolObjects[std::size_t(i)])) {
                FreeSlot(i);
                ++freed;
            } else {
                ++i;
            }
        }
        return freed;
    }

    void Clear() override
    {
        auto guard = Lock();
        if (Deinitializer)
            for (int i = 0; i < _liveObjects; ++i)
                Deinitializer(_poolObjects[std::size_t(i)]);
        // Nothing is swapped here: the objects keep their slots and indices, and only the border
        // moves.
        _liveObjects = 0;
    }

    void Perform(const std::function<void(T*)>& action) override
    {
        auto guard = Lock();
        for (int i = 0; i < _liveObjects; ++i)
            action(_poolObjects[std::size_t(i)]);
    }

private:
    // Without a mutex the returned guard holds nothing. The mutex is not recursive, so in a
    // thread-safe pool the creator, deinitializer, condition and action must not call a locking
    // method of the same pool.
    std::unique_lock<std::mutex> Lock()
    {
        return _threadSync ? std::unique_lock<std::mutex>(*_threadSync) : std::unique_lock<std::mutex>();
    }

    void Fill(int capacity)
    {
        // Starts at the present capacity, so existing objects keep their slots. The creator must
        // not return null, as the index is written straight away.
        for (int slot = Capacity(); slot < capacity; ++slot) {
            T* object = _creator(*this);
            object->SetPoolIndex(slot);
            _poolObjects.push_back(object);
        }
    }

    // Four-fold; a pool made with no slots grows to four so it still serves.
    void Grow() { Fill(std::max(Capacity() * 4, 4)); }

    // Needs a live slot, and the lock already held by the caller. The deinitializer runs before
    // the count drops, so if it throws the object is still live.
    void FreeSlot(int i)
    {
        T* freed = _poolObjects[std::size_t(i)];
        if (Deinitializer)
            Deinitializer(freed);
        // Freeing slot 0 of live A, B, C lowers the count to 2 and swaps slots 0 and 2, giving C,
        // B and then A as the first free object. For the last live slot the swap changes nothing.
        --_liveObjects;
        std::swap(_poolObjects[std::size_t(i)], _poolObjects[std::size_t(_liveObjects)]);
        _poolObjects[std::size_t(i)]->SetPoolIndex(i);
        freed->SetPoolIndex(_liveObjects);
    }

    static std::string ForeignObjectMessage(const T* object, int index)
    {
        std::string message = "poolObject: The poolObject `#";
        message += std::to_string(reinterpret_cast<std::uintptr_t>(object));
        message += "` belongs to a different pool than this one, or the IPoolable.PoolIndex (";
        message += std::to_string(index);
        message += ") was altered externally.";
        return message;
    }

    std::unique_ptr<std::mutex> _threadSync;
    ObjectPoolObjectCreator<T> _creator;
    int _liveObjects = 0;
    std::vector<T*> _poolObjects;
};
