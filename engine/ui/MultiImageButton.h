#pragma once
// The layouts' button: one button whose states tint several graphics together (a frame, its icon and
// its label). Without any listed graphic it tints its target graphic like any button.

#include "engine/ui/Button.h"

#include <vector>

namespace engine {

class MultiImageButton : public Button
{
public:
    std::vector<Ref<Graphic>> m_graphics;

    void Fields(Archive& a) override;

protected:
    void ApplyTint(Color tint) override;
};

} // namespace engine
