/*
 * Drives one shared overlay through static calls that look up the current instance. Awake makes
 * the newest overlay that instance, finds its parts by path and hides the error part. ShowTip
 * restarts the tip and the bar, and Update then advances the bar by frames, independently of real
 * load progress. ShowError stores a retry callback, which the button hands to OnRetry.
 */
#include "core/boot/Loading.h"

#include "core/config/LanguageManager.h"
#include "services/StatManager.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(Loading);

void Loading::Fields(engine::Archive& a)
{
    a("bg", bg);
}

void Loading::Show()
{
    Loading* overlay = Instance();
    if (!overlay)
        return;
    // Tip and bar are reset before activation, so the overlay does not appear with the previous
    // text and fill.
    overlay->ShowTip();
    overlay->gameObject().SetActive(true);
}

void Loading::Hide()
{
    if (Loading* overlay = Instance())
        overlay->gameObject().SetActive(false);
}

void Loading::ShowError(const std::string& message, std::function<void()> retry)
{
    // Logged before the instance is looked up, so the failure is recorded even when there is no
    // overlay to show it.
    engine::Log::Error("Loading: " + message);
    Loading* overlay = Instance();
    if (!overlay)
        return;
    // Replaces a retry still waiting from an earlier failure; one is held at a time.
    overlay->_retry = std::move(retry);
    if (engine::Text* text = overlay->_textError.get())
        text->text = message;
    if (engine::Transform* part = overlay->transform().Find(PATH_ERROR))
        part->gameObject().SetActive(true);
    overlay->gameObject().SetActive(true);
}

bool Loading::IsShowingError()
{
    const Loading* overlay = Instance();
    const engine::Transform* part = overlay ? overlay->transform().Find(PATH_ERROR) : nullptr;
    // True only when the error part and its parents are active, so a hidden overlay does not count
    // as showing an error.
    return part && part->gameObject().activeInHierarchy();
}

void Loading::Awake()
{
    // Fills the table with the consecutive ids 2000001 to 2000019.
    for (int i = 0; i < TIP_COUNT; ++i)
        _textvalue[std::size_t(i)] = FIRST_TIP_ID + i;
    const engine::Screen& screen = engine::Runtime::Current().screen();
    // Integer division makes this a portrait 4:3 test: 1536x2048 gives 204800 / 1536 = 133. The
    // width check comes first to avoid dividing by zero.
    if (screen.width > 0 && screen.height * 100 / screen.width == 133) {
        if (engine::Image* image = bg.get()) {
            // On a 4:3 screen the picture is stretched over the whole screen rather than cropped.
            image->preserveAspect = false;
            if (auto* rect = image->gameObject().GetComponent<engine::RectTransform>()) {
                rect->anchorMin = {0.0f, 0.0f};
                rect->anchorMax = {1.0f, 1.0f};
                rect->sizeDelta = {0.0f, 0.0f};
            }
        }
    }

    Loading* kept = _instance.get();
    // The comparison with `this` keeps an overlay from destroying itself if it is already the kept
    // one.
    if (kept && kept != this) {
        kept->gameObject().SetActive(false); // gone from the screen now, not at the end of the frame
        engine::Destroy(&kept->gameObject());
    }
    _instance = this;
    engine::DontDestroyOnLoad(&gameObject());

    if (engine::Transform* t = transform().Find(PATH_PROGRESS))
        _imgProgress = t->gameObject().GetComponent<engine::Image>();
    if (engine::Transform* t = transform().Find(PATH_TIPS))
        _textTips = t->gameObject().GetComponent<engine::Text>();
    if (engine::Transform* t = transform().Find(PATH_ERROR_TEXT))
        _textError = t->gameObject().GetComponent<engine::Text>();
    if (engine::Transform* t = transform().Find(PATH_RETRY))
        if ((_btnRetry = t->gameObject().GetComponent<engine::Button>()))
            _btnRetry->onClick.Subscribe(GetLifetime(), [this] { OnRetry(); });
    // Only the bar and the tip text are reported; the error text and the retry button may be
    // absent without a message.
    if (!_imgProgress || !_textTips)
        engine::Log::Error("Loading '" + transform().Path() + "': no bar image at '" + PATH_PROGRESS +
                           "' or no tip text at '" + PATH_TIPS + "'");
    ClearError();
}

void Loading::Start()
{
    ShowTip();
    StatManager::instance()->Event(StatEvent::StartLoading);
}

void Loading::OnEnable()
{
    // The handle is kept for OnDisable, so EndLoading is reported only while the overlay is
    // enabled and enabling it again does not add a second subscription.
    _sceneLoaded = engine::Runtime::Current().scenes().sceneLoaded.Subscribe(
        GetLifetime(), [](engine::Scene&) { StatManager::instance()->Event(StatEvent::EndLoading); });
}

void Loading::OnDisable()
{
    engine::Runtime::Current().scenes().sceneLoaded.Unsubscribe(_sceneLoaded);
}

void Loading::Update()
{
    if (engine::Runtime::Current().scenes().ActiveSceneName() == LOADING_SCENE)
        return;
    // Counts frames, not time: the bar is full after 100 updates, and later ones leave it there.
    curProgress += 1.0f;
    if (curProgress <= 100.0f)
        if (engine::Image* bar = _imgProgress.get())
            bar->fillAmount = curProgress / 100.0f;
}

void Loading::ShowTip()
{
    _tipId = _textvalue[std::size_t(engine::Random::Range(0, TIP_COUNT))];
    if (engine::Text* tips = _textTips.get())
        tips->text = LanguageManager::Instance()->GetValue(_tipId);
    curProgress = 0.0f;
    if (engine::Image* bar = _imgProgress.get())
        bar->fillAmount = 0.0f;
}

void Loading::ClearError()
{
    if (engine::Transform* part = transform().Find(PATH_ERROR))
        part->gameObject().SetActive(false);
}

void Loading::OnRetry()
{
    // The callback is moved out and the error cleared before it runs, because a retry that fails
    // at once may call ShowError again. Clearing afterwards would wipe the new message and its
    // callback.
    std::function<void()> retry = std::move(_retry);
    _retry = nullptr;
    ClearError();
    if (retry)
        retry();
}
