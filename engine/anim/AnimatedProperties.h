#pragma once
// The properties that clip curves can drive, by name. The engine registers the transform's local
// position, euler angles and scale ("localPosition.x" ...) and the active flag ("active"); other
// classes register their own from their source file without touching the animation code:
//
//     static const bool s_fill = engine::AnimatedProperties::Register("Image.fillAmount", {{}, read, write});
//
// A curve property "channel:NAME" needs no registration: its value is sent to the components of
// the target object as SendMessage(NAME, MessageArg{float}).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

struct AnimatedProperty
{
    // Names of the parts a curve can address after a dot ({"x", "y", "z"}, {"r", "g", "b", "a"});
    // empty for a single value addressed by the bare name.
    std::vector<std::string> components;
    // Fills one value per part; false when the object does not have the property (no such
    // component), which leaves the curve unbound.
    std::function<bool(SceneObject&, float* values)> read;
    std::function<void(SceneObject&, const float* values)> write;
};

class AnimatedProperties
{
public:
    static constexpr int MAX_COMPONENTS = 4;
    static constexpr std::string_view CHANNEL_PREFIX = "channel:";

    // False (and logged) for a name taken already, more than MAX_COMPONENTS parts or a missing
    // reader or writer.
    static bool Register(std::string name, AnimatedProperty property);

    struct Target
    {
        const AnimatedProperty* property = nullptr; // null when the name is unknown
        int component = 0;
    };
    // "localPosition.x" -> localPosition, part 0; "active" -> active, part 0.
    static Target Find(std::string_view curveProperty);
};

} // namespace engine
