#pragma once
// A pager on the test screen: an 800x400 scroll view centred at (540, 1000) whose content holds
// `pages` empty pages, clamped and without inertia so that a drag moves it by exactly as much.

#include "tests/engine/ui/UiFixture.h"
#include "ui/widgets/UIDragpageView.h"

#include "engine/backend/headless/UiDriver.h"

struct PagerScene
{
    UiFixture f;
    engine::testing::UiDriver ui{f.rt};
    engine::SceneObject* view = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    UIDragpageView* pager = nullptr;

    explicit PagerScene(int pages)
    {
        view = f.Box("Pager", {540, 1000}, {800, 400});
        scroll = view->AddComponent<engine::ScrollRect>();
        engine::SceneObject* list = engine::SceneObject::Create("Content", &view->transform());
        content = &engine::RectTransform::Of(*list);
        content->anchorMin = content->anchorMax = {0, 0.5f};
        content->pivot = {0, 0.5f};
        content->SetAnchoredPosition({0, 0});
        for (int i = 0; i < pages; ++i)
            engine::RectTransform::Of(*engine::SceneObject::Create("Page" + std::to_string(i), &list->transform()));
        scroll->content = content;
        scroll->vertical = false;
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
        scroll->inertia = false;
        pager = view->AddComponent<UIDragpageView>();
        pager->content = content;
        f.rt.Step(2);
    }

    float position() const { return scroll->horizontalNormalizedPosition(); }
    // Snaps to `page` and lets the snap finish.
    void GoTo(int page)
    {
        pager->pageTo(page);
        f.rt.RunFor(pager->pageMoveTime + 0.1);
    }
};
