#pragma once
// The binding table of the current scene: which screen uses which layout, on which canvas layer, and
// whether its panel is made in advance. BindMainScence binds the garage's screens, BindGameScence the
// race's; the UI root empties the table before every scene switch.
//
// Screen classes live in the folders above this one, so each registers its instance getter here under
// its screen type (UI_REGISTER_DIALOG in its source file) and the tables name types only.

#include "ui/IUIDialog.h"
#include "ui/UIComponet.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A binding that is missing or bound twice.
class UIContentError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

struct DialogPath
{
    std::string ResPath;
    UIDialogType DialogType;
    UICanvasType CanvasType;
    bool IsPreload;

    DialogPath(UIDialogType dialogType, std::string path, UICanvasType canvasType, bool isPreload)
        : ResPath(std::move(path)), DialogType(dialogType), CanvasType(canvasType), IsPreload(isPreload)
    {}
};

class UIContent
{
public:
    using DialogInstance = IUIDialog* (*)();

    // One row of a scene's table.
    struct Binding
    {
        UIDialogType type;
        UICanvasType layer;
        const char* layout;
    };

    static UIContent* Instance();

    // Registers the screen class of a type; a type registered twice keeps its first class.
    static bool RegisterDialogClass(UIDialogType type, std::string_view className, DialogInstance instance);
    // The class registered for a type; empty when none.
    static std::string_view DialogClassName(UIDialogType type);

    static const std::vector<Binding>& MainScenceBindings();
    // Without the preface screen when the first tutorial is over.
    static std::vector<Binding> GameScenceBindings(bool isFirstTutorial);

    void BindMainScence(const std::function<void()>& onComplete);
    void BindGameScence(const std::function<void()>& onComplete);
    // Throws UIContentError "已经存在重复key!" for a type bound already.
    void BindDialog(UIDialogType type, UICanvasType canvasType, std::string path, IUIDialog* dialog, bool isPreload);

    // These throw UIContentError "UIContent未绑定<type>面板路径" for an unbound type.
    const std::string& GetDialogPath(UIDialogType type) const;
    UICanvasType GetDialogCanvasType(UIDialogType type) const;
    bool NeedPreload(UIDialogType type) const;
    bool IsBound(UIDialogType type) const { return _dicDialogPath.count(type) > 0; }

    // Registers the layout key of an item type and a factory making a T from it; throws UIContentError
    // "已经存在重复key!" for a type registered already.
    template <class T> void BindCom(UIComType type, std::string path)
    {
        if (_dicComPath.count(type) || _dicComBuild.count(type))
            throw UIContentError("已经存在重复key!");
        _dicComPath.emplace(type, std::move(path));
        _dicComBuild.emplace(type, [type] { return UIComponet::CreateComponet<T>(type); });
    }
    // These throw UIContentError "UIContent未绑定<type>路径" / "UIContent未绑定<type>创建代理" for an
    // unregistered type. CreateComInstance gives null when the layout could not be made (logged).
    const std::string& GetComPath(UIComType type) const;
    std::shared_ptr<UIComponet> CreateComInstance(UIComType type) const;

    // The UI root's part of a scene switch.
    void ClearDialogPaths() { _dicDialogPath.clear(); }

    const std::string& CanvasLowPath() const { return _canvasLowPath; }
    const std::string& CanvasMidPath() const { return _canvasMidPath; }
    const std::string& CanvasHeightPath() const { return _canvasHeightPath; }
    const std::string& CanvasTopPath() const { return _canvasTopPath; }

private:
    void Bind(const std::vector<Binding>& rows, const std::function<void()>& onComplete);
    const DialogPath& Path(UIDialogType type) const;

    std::map<UIDialogType, DialogPath> _dicDialogPath;
    std::map<UIComType, std::string> _dicComPath;
    std::map<UIComType, UIComponet::BuildComHandle> _dicComBuild;
    std::string _canvasLowPath = "UICanvas_Low";
    std::string _canvasMidPath = "UICanvas_Mid";
    std::string _canvasHeightPath = "UICanvas_Height";
    std::string _canvasTopPath = "UICanvas_Top";
};

#define UI_REGISTER_DIALOG_JOIN2(a, b) a##b
#define UI_REGISTER_DIALOG_JOIN(a, b) UI_REGISTER_DIALOG_JOIN2(a, b)
#define UI_REGISTER_DIALOG(dialogType, Class)                                                                          \
    [[maybe_unused]] static const bool UI_REGISTER_DIALOG_JOIN(dialogRegistered_, __LINE__) =                          \
        UIContent::RegisterDialogClass(dialogType, #Class, [] { return static_cast<IUIDialog*>(Class::Instance()); })
