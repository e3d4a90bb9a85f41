#pragma once
// A screen of UI for pointer tests: a 1080x1920 canvas at scale 1 (canvas units are pixels), boxes
// placed by their centre in pixels from the bottom-left, buttons that count their clicks and a
// recorder that writes every pointer event it takes into one shared log.

#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <map>
#include <string>
#include <vector>

class PointerRecorder : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler
{
public:
    std::vector<std::string>* log = nullptr;

    void OnPointerDown(engine::PointerEventData&) override { Write("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Write("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Write("click"); }
    void OnPointerEnter(engine::PointerEventData&) override { Write("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Write("exit"); }

private:
    void Write(const char* what)
    {
        if (log)
            log->push_back(std::string(what) + " " + gameObject().name);
    }
};

struct UiFixture
{
    engine::testing::TestRuntime rt;
    engine::SceneObject* canvas = nullptr;
    std::vector<std::string> log;
    std::map<std::string, int> clicks;

    UiFixture()
    {
        canvas = engine::SceneObject::Create("Canvas");
        engine::RectTransform::Of(*canvas);
        canvas->AddComponent<engine::Canvas>();
    }

    engine::RectTransform& Place(engine::SceneObject& o, engine::Vector2 centre, engine::Vector2 size)
    {
        engine::RectTransform& r = engine::RectTransform::Of(o);
        r.anchorMin = r.anchorMax = {0, 0};
        r.sizeDelta = size;
        r.SetAnchoredPosition(centre);
        return r;
    }

    engine::SceneObject* Box(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                             engine::SceneObject* parent = nullptr)
    {
        engine::SceneObject* o = engine::SceneObject::Create(name, &(parent ? parent : canvas)->transform());
        Place(*o, centre, size);
        o->AddComponent<engine::Image>();
        return o;
    }

    template <class B = engine::Button>
    B* MakeButton(const std::string& name, engine::Vector2 centre, engine::Vector2 size = {200, 100},
                  engine::SceneObject* parent = nullptr)
    {
        B* button = Box(name, centre, size, parent)->template AddComponent<B>();
        clicks[name] = 0;
        button->onClick.Subscribe([this, name] { ++clicks[name]; });
        return button;
    }

    PointerRecorder* Record(engine::SceneObject& o)
    {
        auto* r = o.AddComponent<PointerRecorder>();
        r->log = &log;
        return r;
    }

    // Lets the UI phase draw what was built, so that pointers can reach it.
    void Show() { rt.Step(); }
    void Tap(engine::Vector2 p) { rt.Step(rt.Tap(p.x, p.y)); }
    void Path(const std::vector<engine::Vector2>& points) { rt.Step(rt.TouchPath(points)); }
    // A straight path of `frames` + 1 points from `from`, moving `step` a frame.
    static std::vector<engine::Vector2> Line(engine::Vector2 from, engine::Vector2 step, int frames)
    {
        std::vector<engine::Vector2> points;
        for (int i = 0; i <= frames; ++i)
            points.push_back(from + step * float(i));
        return points;
    }
};

// A vertical list of 1200 in a 600x400 viewport centred at (540, 1000), its top at y 1200, with a
// card button 100 below the top; clamped, without inertia, so a drag moves it by exactly as much.
struct ScrollView
{
    engine::ScrollRect* scroll;
    engine::RectTransform* content;
    engine::Vector2 card{540, 1100};

    explicit ScrollView(UiFixture& f)
    {
        engine::SceneObject* view = f.Box("Viewport", {540, 1000}, {600, 400});
        view->AddComponent<engine::RectMask2D>();
        scroll = view->AddComponent<engine::ScrollRect>();
        engine::SceneObject* list = engine::SceneObject::Create("Content", &view->transform());
        content = &engine::RectTransform::Of(*list);
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1200};
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        scroll->horizontal = false;
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
        scroll->inertia = false;
        engine::Button* button = f.MakeButton("Card", {0, 0}, {400, 100}, list);
        engine::RectTransform& r = engine::RectTransform::Of(button->gameObject());
        r.anchorMin = r.anchorMax = {0.5f, 1};
        r.SetAnchoredPosition({0, -100});
    }
};
