/*
 * Gives each new object its own lifetime token and an id counted up from 1.
 */
#include "engine/core/Object.h"

namespace engine {

static std::uint64_t g_nextInstanceId = 0;

Object::Object() : _lifetime(std::make_shared<char>(0)), _instanceId(++g_nextInstanceId) {}

} // namespace engine
