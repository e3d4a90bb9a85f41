/*
 * Holds the screen classes, registered by type during static initialisation, and the current
 * scene's bindings, filled from a fixed table when a scene is bound. Binding walks the rows, finds
 * each type's class, fetches the screen through its getter, stores layout and layer, and hands the
 * screen to UIManager. Later lookups serve the layout key, layer and preload flag by type and
 * throw UIContentError for a type not bound. Item types have their own pair of maps, layout key
 * and factory, which ClearDialogPaths leaves alone.
 */
#include "ui/UIContent.h"

#include "ui/UIManager.h"

#include "core/progress/PlayerPrefsTools.h"

#include "engine/core/StaticReset.h"

#include <memory>

namespace {

struct DialogClass
{
    // An owned copy, so the name does not depend on the caller's string_view staying alive.
    std::string name;
    // A getter instead of the screen itself: registering constructs no screen, and the instance is
    // fetched when its row is bound.
    UIContent::DialogInstance instance;
};

// Filled by static initialisers before main and only read afterwards.
std::map<UIDialogType, DialogClass>& DialogClasses()
{
    // Built on first use, so registrations from other source files work in whatever order their
    // static initialisers run.
    static std::map<UIDialogType, DialogClass> classes;
    return classes;
}

std::unique_ptr<UIContent>& Slot()
{
    static std::unique_ptr<UIContent> slot;
    // A reset drops the whole table object, item registrations included, so BindCom has to run
    // again afterwards. The screen classes lie outside the slot and stay, since their static
    // initialisers run only once.
    static engine::StaticReset reset([] { slot.reset(); });
    return slot;
}

} // namespace

UIContent* UIContent::Instance()
{
    auto& slot = Slot();
    if (!slot)
        slot = std::make_unique<UIContent>();
    return slot.get();
}

bool UIContent::RegisterDialogClass(UIDialogType type, std::string_view className, DialogInstance instance)
{
    // emplace leaves an existing entry alone, so the result is false for a second class of the
    // same type.
    return DialogClasses().emplace(type, DialogClass{std::string(className), instance}).second;
}

std::string_view UIContent::DialogClassName(UIDialogType type)
{
    auto it = DialogClasses().find(type);
    // The view points into the map's own string; entries are never erased or replaced, so it stays
    // valid after the return.
    return it == DialogClasses().end() ? std::string_view{} : std::string_view(it->second.name);
}

const std::vector<UIContent::Binding>& UIContent::MainScenceBindings()
{
    using T = UIDialogType;
    using L = UICanvasType;
    // A type may appear only once here, because Bind throws at its second row. Some types, such as
    // OptionDialog, are also in the race's table, so one scene's bindings must be cleared before
    // the other's are bound.
    static const std::vector<Binding> rows = {
        {T::CoinTipDialog, L::Top, "GetRewardPopup"},
        {T::VideoVehiclePanel, L::Top, "VideoVehiclePanel"},
        {T::TrialVehiclePanel, L::Top, "TrialVehiclePanel"},
        {T::MainDialog, L::Mid, "MainPanel"},
        {T::VehicleSeletDialog, L::Height, "VehicleSeletPanel"},
        {T::VehicleInfoDialog, L::Height, "VehicleInfoPanel"},
        {T::GiveVehiclePanel, L::Mid, "GiveVehiclePanel"},
        {T::LevelInfoDialog, L::Mid, "LevelPanel"},
        {T::OptionDialog, L::Top, "OptionsPanel"},
        {T::TutorialDialog, L::Top, "TutorialPanel"},
        {T::GetDebrisDialog, L::Height, "GetDebrisPopup"},
        {T::TaskExplainDialog, L::Height, "TaskPopup"},
        {T::EndlessTaskExplainDialog, L::Height, "EndlessPopup"},
        {T::VehicleUpgradePromptDialog, L::Top, "PromptPanel"},
        {T::RegionDialog, L::Height, "RegionPanel"},
        {T::UpGradeDialog, L::Height, "UPGradePanel"},
        {T::GetCarAndRisingStarDialog, L::Height, "GetCarAndRisingStarPanel"},
        {T::VehicleShowDialog, L::Top, "VehicleShowPanel"},
        {T::SynthesisNewCarTipDialog, L::Top, "NewCarTipsPanel"},
        {T::ResourcesNotEnoughTipdialog, L::Top, "ResourcesTipsPanel"},
        {T::PopupDailog, L::Top, "PopupPanel"},
    };
    return rows;
}

std::vector<UIContent::Binding> UIContent::GameScenceBindings(bool isFirstTutorial)
{
    using T = UIDialogType;
    using L = UICanvasType;
    // Built anew on each call because the argument changes the content: 17 rows with the preface
    // screen, 16 without.
    std::vector<Binding> rows = {
        {T::CoinTipDialog, L::Top, "GetRewardPopup"},
        {T::SettlementDialog, L::Mid, "SettlementPanel"},
        {T::EndlessSettlementDialog, L::Mid, "EndlessSettlementPanel"},
        {T::GameControlDialog, L::Low, "GamePanel"},
        {T::FailDialog, L::Mid, "FailPanel"},
        {T::ResuitPoppupDialog, L::Height, "ResuitPopup"},
        {T::PausePopDialog, L::Height, "PausePopup"},
        {T::RebirthPopDialog, L::Height, "RebirthPopup"},
        {T::ChestDialog, L::Height, "ChestPanel"},
        {T::BegionDialog, L::Height, "BeginPopup"},
        {T::UpGradeDialog, L::Height, "UPGradePanel"},
        {T::OptionDialog, L::Top, "OptionsPanel"},
        {T::GetDebrisDialog, L::Height, "GetDebrisPopup"},
    };
    if (isFirstTutorial)
        rows.push_back({T::PrefaceDialog, L::Height, "PrefacePanel"});
    rows.push_back({T::TutorialDialog, L::Top, "TutorialPanel"});
    rows.push_back({T::ResourcesNotEnoughTipdialog, L::Top, "ResourcesTipsPanel"});
    rows.push_back({T::SynthesisNewCarTipDialog, L::Top, "NewCarTipsPanel"});
    return rows;
}

void UIContent::BindMainScence(const std::function<void()>& onComplete)
{
    Bind(MainScenceBindings(), onComplete);
}

void UIContent::BindGameScence(const std::function<void()>& onComplete)
{
    Bind(GameScenceBindings(PlayerPrefsTools::IsFirstTutorial()), onComplete);
}

void UIContent::Bind(const std::vector<Binding>& rows, const std::function<void()>& onComplete)
{
    for (const Binding& row : rows) {
        auto it = DialogClasses().find(row.type);
        // Rows bound before the throw stay bound, so a retry without ClearDialogPaths would stop
        // at them as duplicates.
        if (it == DialogClasses().end())
            throw UIContentError("no screen class is registered for " + std::string(engine::EnumName(row.type)));
        BindDialog(row.type, row.layer, row.layout, it->second.instance(), true);
    }
    UIManager* root = UIManager::Instance();
    // Both checks come after the loop, when the whole table is in place, and onComplete runs only
    // after them.
    root->CheckDestroy();
    root->CheckPreload();
    if (onComplete)
        onComplete();
}

void UIContent::BindDialog(UIDialogType type, UICanvasType canvasType, std::string path, IUIDialog* dialog,
                           bool isPreload)
{
    // Tested before anything changes, so a duplicate leaves the first binding and the screen
    // untouched.
    if (_dicDialogPath.count(type))
        throw UIContentError("已经存在重复key!");
    _dicDialogPath.emplace(type, DialogPath(type, std::move(path), canvasType, isPreload));
    // The path must be stored by now: UIDialogBase::BindDialogType asks GetDialogCanvasType for
    // the layer, which throws while the type is unbound.
    dialog->BindDialogType(type);
    UIManager::Instance()->AddDialogToDic(dialog);
}

// The reference, and the string GetDialogPath takes from it, lasts until ClearDialogPaths.
const DialogPath& UIContent::Path(UIDialogType type) const
{
    auto it = _dicDialogPath.find(type);
    if (it == _dicDialogPath.end())
        throw UIContentError("UIContent未绑定" + std::string(engine::EnumName(type)) + "面板路径");
    return it->second;
}

const std::string& UIContent::GetDialogPath(UIDialogType type) const
{
    return Path(type).ResPath;
}

UICanvasType UIContent::GetDialogCanvasType(UIDialogType type) const
{
    return Path(type).CanvasType;
}

bool UIContent::NeedPreload(UIDialogType type) const
{
    return Path(type).IsPreload;
}

const std::string& UIContent::GetComPath(UIComType type) const
{
    auto it = _dicComPath.find(type);
    if (it == _dicComPath.end())
        throw UIContentError("UIContent未绑定" + std::string(engine::EnumName(type)) + "路径");
    return it->second;
}

std::shared_ptr<UIComponet> UIContent::CreateComInstance(UIComType type) const
{
    auto it = _dicComBuild.find(type);
    if (it == _dicComBuild.end())
        throw UIContentError("UIContent未绑定" + std::string(engine::EnumName(type)) + "创建代理");
    std::shared_ptr<UIComponet> item = it->second();
    // An item whose layout could not be made has no object; it is dropped here, so callers need to
    // test only for null.
    return item && item->ComGo() ? item : nullptr;
}
