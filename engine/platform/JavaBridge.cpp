/*
 * Forwards calls to the host and brings its messages back through a queue guarded by a mutex.
 * PostMessage appends under the lock; Update polls the host, swaps the whole queue out and
 * delivers it with the lock released, so a handler may post again without deadlock. Typed calls
 * unwrap the returned variant or fall back to a default value.
 */
#include "engine/platform/JavaBridge.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

const char* JavaTypeName(const JavaArg& arg)
{
    // Indexed by the variant, so the order must follow JavaArg: an int64 has index 3 and gives
    // "long". The assertion checks only the count.
    static constexpr const char* NAMES[] = {"int", "float", "boolean", "long", "String", "long[]", "HashMap"};
    static_assert(std::size(NAMES) == std::variant_size_v<JavaArg>);
    return NAMES[arg.index()];
}

void JavaObject::Call(const std::string& method, const JavaArgs& args) const
{
    if (_host)
        _host->Call(method, args);
}

template <class T> T JavaObject::Call(const std::string& method, const JavaArgs& args) const
{
    if (!_host)
        return T{};
    JavaValue result = _host->Call(method, args);
    // The match is exact, with no conversion: a bool result asked for as int gives 0 and the
    // warning.
    if (const T* value = std::get_if<T>(&result))
        return *value;
    Log::Warning("java method " + method + " returned no value of the expected type");
    return T{};
}

// The template body is in this file, so another result type needs its own line here and an
// alternative in JavaValue.
template bool JavaObject::Call<bool>(const std::string&, const JavaArgs&) const;
template int JavaObject::Call<int>(const std::string&, const JavaArgs&) const;
template std::string JavaObject::Call<std::string>(const std::string&, const JavaArgs&) const;

void JavaBridge::PostMessage(std::string objectName, std::string method, std::string argument)
{
    std::lock_guard<std::mutex> guard(_lock);
    _queue.push_back({std::move(objectName), std::move(method), std::move(argument)});
}

std::size_t JavaBridge::PendingMessageCount() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _queue.size();
}

void JavaBridge::Update()
{
    // Polled before the swap, so messages the host posts from within Poll go out in this same
    // call.
    if (_host)
        _host->Poll();
    std::vector<Message> due;
    {
        std::lock_guard<std::mutex> guard(_lock);
        due.swap(_queue);
    }
    // Messages that handlers post now wait for the next frame.
    for (Message& m : due) {
        SceneObject* target = SceneObject::Find(m.objectName);
        if (!target) {
            Log::Warning("host message " + m.method + " dropped: no object named '" + m.objectName + "'");
            continue;
        }
        if (!target->SendMessage(m.method, MessageArg{std::move(m.argument)}))
            Log::Warning("host message " + m.method + " dropped: nothing on '" + m.objectName + "' handles it");
    }
}

} // namespace engine
