/*
 * Turns weighted clip samples into one value per animated property or channel. A frame goes
 * BeginPose, one AddPose for each playing clip, then ApplyPose: AddPose adds samples to the groups
 * its bindings name, and ApplyPose mixes each touched group with the present value and writes it.
 * Clips that drive the same property of the same object share a group, which is what makes them
 * blend. Groups are kept between frames because they carry the last written values.
 */
#include "engine/anim/AnimationPlayback.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

std::string AnimationPlayback::Owner(const SceneObject& root) const
{
    return _player + " on '" + root.name + "'";
}

void AnimationPlayback::BeginPose()
{
    // Only the sums are cleared; last and readBack must survive for the next ApplyPose.
    for (Group& g : _groups) {
        g.touched = false;
        for (int c = 0; c < N; ++c)
            g.sum[c] = g.weight[c] = 0.0f;
    }
}

std::size_t AnimationPlayback::GroupFor(SceneObject& target, const AnimatedProperty* property, std::string_view channel)
{
    for (std::size_t i = 0; i < _groups.size(); ++i) {
        const Group& g = _groups[i];
        // Matched by id rather than by address, which a later object could reuse.
        if (g.targetId == target.InstanceId() && g.property == property && g.channel == channel)
            return i;
    }
    Group g;
    g.target = &target;
    g.targetId = target.InstanceId();
    g.property = property;
    g.channel = std::string(channel);
    g.size = property && !property->components.empty() ? int(property->components.size()) : 1;
    _groups.push_back(std::move(g));
    // An index, because pointers into _groups would break when it grows.
    return _groups.size() - 1;
}

AnimationPlayback::BoundClip& AnimationPlayback::Bind(SceneObject& root, const std::shared_ptr<AnimationClip>& clip)
{
    BoundClip* bound = nullptr;
    // A weak_ptr that has not expired shows that the key still means this clip and not a newer one
    // at a reused address.
    for (BoundClip& b : _clips)
        if (b.key == clip.get() && !b.clip.expired()) {
            // Unchanged curves reuse their bindings, so paths are searched and problems logged
            // once per version.
            if (b.version == clip->curvesVersion())
                return b;
            bound = &b;
            break;
        }
    for (std::size_t i = 0; !bound && i < _clips.size(); ++i)
        if (_clips[i].clip.expired())
            bound = &_clips[i]; // the slot of a clip that is gone
    if (!bound) {
        _clips.emplace_back();
        bound = &_clips.back();
    }
    bound->clip = clip;
    bound->key = clip.get();
    bound->version = clip->curvesVersion();
    bound->bindings.clear();

    std::set<std::string, std::less<>> missingPaths;
    const auto& curves = clip->curves();
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const ClipCurve& curve = curves[i];
        SceneObject* target = &root;
        if (!curve.path.empty()) {
            Transform* t = root.transform().Find(curve.path);
            if (!t) {
                // The set gives one line per path, however many curves use it.
                if (missingPaths.insert(curve.path).second)
                    Log::Error(Owner(root) + ": clip '" + clip->name + "' animates missing path '" + curve.path +
                               "'; its curves are skipped");
                continue;
            }
            target = &t->gameObject();
        }
        std::string_view property = curve.property;
        if (property.starts_with(AnimatedProperties::CHANNEL_PREFIX)) {
            property.remove_prefix(AnimatedProperties::CHANNEL_PREFIX.size());
            // A channel has nothing to probe; whether a component takes it shows only when it is
            // sent.
            bound->bindings.push_back({GroupFor(*target, nullptr, property), 0, i});
            continue;
        }
        const AnimatedProperties::Target found = AnimatedProperties::Find(property);
        // A trial read: it fails if the object lacks what the property needs, and the values are
        // thrown away.
        float probe[N];
        std::string problem;
        if (!found.property)
            problem = "unknown property '" + curve.property + "'";
        else if (!found.property->read(*target, probe))
            problem = "object at path '" + curve.path + "' has no '" + curve.property + "'";
        if (!problem.empty()) {
            Log::Error(Owner(root) + ": clip '" + clip->name + "': " + problem + "; curve skipped");
            continue;
        }
        bound->bindings.push_back({GroupFor(*target, found.property, {}), found.component, i});
    }
    return *bound;
}

void AnimationPlayback::AddPose(SceneObject& root, const std::shared_ptr<AnimationClip>& clip, float clipTime,
                                float weight)
{
    // Written so that a NaN weight is rejected too.
    if (!clip || !(weight > 0.0f))
        return;
    const BoundClip& bound = Bind(root, clip);
    const auto& curves = clip->curves();
    for (const Binding& b : bound.bindings) {
        Group& g = _groups[b.group];
        g.touched = true;
        g.sum[b.component] += weight * curves[b.curve].curve.Evaluate(clipTime);
        g.weight[b.component] += weight;
    }
}

void AnimationPlayback::ApplyPose()
{
    for (Group& g : _groups) {
        // Groups that no clip reached this frame are left alone, so other code may move them.
        if (!g.touched)
            continue;
        SceneObject* target = g.target.get();
        if (!target)
            continue;
        float now[N] = {};
        const float* base = nullptr;
        if (g.property) {
            if (!g.property->read(*target, now))
                continue;
            bool unmoved = g.hasLast;
            for (int c = 0; c < g.size && unmoved; ++c)
                unmoved = now[c] == g.readBack[c];
            // Our own last values where nobody else moved the property: reading back can lose
            // what was written (euler angles past 90 degrees come back as another triple).
            base = unmoved ? g.last : now;
        } else if (g.hasLast) {
            // A channel cannot be read, so the value last sent stands in as its present one.
            base = g.last;
        }

        float out[N] = {};
        for (int c = 0; c < g.size; ++c) {
            const float w = g.weight[c];
            float v;
            // Weight 0 means no curve drives this component, as when only x of a position is
            // animated, so it keeps its value. Full weight or more is averaged: 2 and 4 at weight
            // 1 each give 3. Below that the base fills the rest: base 10, with 4 at 0.25 and 8 at
            // 0.5, gives 10 * 0.25 + 5 = 7.5. A channel sent for the first time has no base and
            // takes the average.
            if (w <= 0.0f)
                v = base ? base[c] : 0.0f;
            else if (w >= 1.0f - 1e-5f || !base)
                v = g.sum[c] / w;
            else
                v = base[c] * (1.0f - w) + g.sum[c];
            out[c] = std::isfinite(v) ? v : (base ? base[c] : 0.0f);
        }

        if (g.property) {
            g.property->write(*target, out);
            g.property->read(*target, g.readBack);
        } else if (!target->SendMessage(g.channel, MessageArg{out[0]}) && !g.warnedUnheard) {
            g.warnedUnheard = true;
            Log::Warning(_player + ": no component on '" + target->name + "' takes channel '" + g.channel + "'");
        }
        for (int c = 0; c < g.size; ++c)
            g.last[c] = out[c];
        g.hasLast = true;
    }
}

void AnimationPlayback::SendEvent(SceneObject& root, const AnimationClip& clip, const AnimationEvent& event)
{
    if (root.SendMessage(event.functionName, MessageArg{event.intParameter}))
        return;
    // Once per handler name, whichever clip asks for it.
    if (_unheardEvents.insert(event.functionName).second)
        Log::Warning(Owner(root) + ": event '" + event.functionName + "' of clip '" + clip.name + "' has no receiver");
}

} // namespace engine
