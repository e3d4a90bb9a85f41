#pragma once
// The UI's shared look, made once and kept across scene loads. Graphics draw themselves grey by
// their own flag and take their colour as it is, so it holds no materials; the UI root still builds
// it at its start so that it exists before any screen.

#include "core/foundation/BaseSinglton.h"

class UIEffectData : public BaseSinglton<UIEffectData>
{};
