#pragma once
// A listener of a change that carries no value (the language switched, for one).

#include <functional>

using OnValueChangeEventHandle = std::function<void()>;
