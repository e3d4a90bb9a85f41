#pragma once
// The UI root on the game's assets and test screens that count their hooks: each probe binds to a
// shipped empty layout under a screen type that no scene binds, so tests can drive the life of a
// screen without the game's own screens.

#include "ui/UIContent.h"
#include "ui/UIDialog.h"
#include "ui/UIManager.h"

#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What a probe has seen of its life.
struct ProbeCounts
{
    int inits = 0;
    int afterShows = 0;
    int afterHides = 0;
    int updates = 0;
    int updatesWithoutPanel = 0;
    int staticInfos = 0;
    int languageChanges = 0;
    int immediateLanguageChanges = 0;
    std::vector<bool> visibleEvents;
};

// One instance per N, as a screen class has; N also picks its screen type.
template <int N> class ProbeDialog : public UIDialog<ProbeDialog<N>>
{
public:
    ProbeCounts counts;

    ProbeDialog()
    {
        this->OnVisbleChangedEvent.Subscribe([this](bool visible) { counts.visibleEvents.push_back(visible); });
    }
    void Init() override
    {
        UIDialogBase::Init();
        ++counts.inits;
    }
    void AfterShow() override
    {
        UIDialogBase::AfterShow();
        ++counts.afterShows;
    }
    void AfterHide() override
    {
        UIDialogBase::AfterHide();
        ++counts.afterHides;
    }
    void Update() override
    {
        ++counts.updates;
        counts.updatesWithoutPanel += this->HasPanel() ? 0 : 1;
    }
    void LoadStaticInfo() override { ++counts.staticInfos; }
    void OnLanguageChanged() override { ++counts.languageChanges; }
    void OnLanguageChangedImmediate() override { ++counts.immediateLanguageChanges; }
};

// Screen types that neither scene binds, for the probes.
inline UIDialogType ProbeType(int n)
{
    static const UIDialogType types[] = {UIDialogType::LoadingDialog,   UIDialogType::ReceiveAwardDialog,
                                         UIDialogType::UnlockPopDialog, UIDialogType::BackDialog,
                                         UIDialogType::MainDialog,      UIDialogType::RegionDialog};
    return types[n];
}

// The shipped empty layout every probe uses.
inline constexpr const char* PROBE_LAYOUT = "PopupPanel";

class UiRootTest : public ::testing::Test
{
protected:
    engine::testing::TestRuntime rt;

    void SetUp() override { UIManager::Instance()->Init({}); }

    // Binds probe N on a layer, as one row of a scene's table (without preloading it).
    template <int N>
    ProbeDialog<N>* Bind(UICanvasType layer = UICanvasType::Low, const std::string& layout = PROBE_LAYOUT)
    {
        ProbeDialog<N>* probe = ProbeDialog<N>::Instance();
        UIContent::Instance()->BindDialog(ProbeType(N), layer, layout, probe, true);
        return probe;
    }

    // Steps until every requested panel has arrived (or a generous number of frames).
    void Settle(int frames = 3) { rt.Step(frames); }

    std::size_t Errors() { return rt.log().Count(engine::LogLevel::Error); }
    bool Logged(std::string_view fragment) { return rt.log().Contains(fragment, engine::LogLevel::Error); }
};
