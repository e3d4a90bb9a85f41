#pragma once
// The bridge to the Java host activity on a device: named method calls with boxed arguments, and
// the host's string messages to named scene objects, queued from any thread and delivered on the
// main thread at the start of each frame. Without a host (desktop, headless) calls do nothing and
// every query answers false, 0 or "".

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using JavaLongArray = std::vector<std::int64_t>;
// A java.util.HashMap of Java strings.
using JavaStringMap = std::map<std::string, std::string>;
using JavaArg = std::variant<int, float, bool, std::int64_t, std::string, JavaLongArray, JavaStringMap>;
using JavaArgs = std::vector<JavaArg>;
using JavaValue = std::variant<std::monostate, bool, int, std::string>;

// The Java type name of a boxed argument ("int", "long[]", "HashMap" ...), for logs that must not
// show argument values.
const char* JavaTypeName(const JavaArg& arg);

// What a platform backend plugs in to reach the host activity.
class JavaHost
{
public:
    virtual ~JavaHost() = default;
    // Calls a method of the activity; the result is monostate for a void method.
    virtual JavaValue Call(const std::string& method, const JavaArgs& args) = 0;
    // Main thread, at the start of each frame, before the queued messages are delivered.
    virtual void Poll() {}
};

// A handle on the host activity; an empty handle does nothing.
class JavaObject
{
public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<JavaHost> host) : _host(std::move(host)) {}

    explicit operator bool() const { return _host != nullptr; }

    void Call(const std::string& method, const JavaArgs& args = {}) const;
    // T is bool, int or std::string; a result of another kind gives the default with a warning.
    template <class T> T Call(const std::string& method, const JavaArgs& args = {}) const;

private:
    std::shared_ptr<JavaHost> _host;
};

class JavaBridge
{
public:
    void SetHost(std::shared_ptr<JavaHost> host) { _host = std::move(host); }
    // The host activity; empty off a device.
    JavaObject activity() const { return JavaObject(_host); }

    // Any thread: queues `method(argument)` for the scene object named `objectName`.
    void PostMessage(std::string objectName, std::string method, std::string argument);
    std::size_t PendingMessageCount() const;

    // Main thread, once per frame: polls the host, then delivers what was queued before this call.
    // A message to a missing object, or one that no component handles, is logged and dropped.
    void Update();

private:
    struct Message
    {
        std::string objectName;
        std::string method;
        std::string argument;
    };

    std::shared_ptr<JavaHost> _host;
    mutable std::mutex _lock;
    std::vector<Message> _queue;
};

} // namespace engine
