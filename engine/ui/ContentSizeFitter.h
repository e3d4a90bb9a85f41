#pragma once
// Sizes its own rect to the layout sizes of its object (the group or text on it), per axis: a
// scroll view's content grows with its list, a label's backing with its text. It runs before the
// rect is placed, so the parent sees the fitted size the same frame.

#include "engine/assets/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class FitMode
{
    Unconstrained,
    MinSize,
    PreferredSize
};

template <> struct EnumNames<FitMode>
{
    static constexpr std::pair<FitMode, std::string_view> values[] = {{FitMode::Unconstrained, "Unconstrained"},
                                                                      {FitMode::MinSize, "MinSize"},
                                                                      {FitMode::PreferredSize, "PreferredSize"}};
};

class ContentSizeFitter : public Component, public ILayoutController
{
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    ContentSizeFitter() { _wantsCallbacks = false; }
    void Fields(Archive& a) override;

    bool controlsSelf() const override { return true; }
    void SetLayout() override;

private:
    void Fit(RectTransform& rect, RectAxis axis, FitMode mode) const;
};

} // namespace engine
