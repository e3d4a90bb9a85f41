#pragma once
// The lobby of the garage scene: three pages on one horizontal strip (shop, match, garage), a top bar
// with coins, oil and its countdown and the options, and a bottom bar of page buttons. The shop and
// garage pages list a card per catalogue car, built half a second after each showing and destroyed
// when it hides; the match page starts the level map, the endless briefing and the gift car.

#include "ui/UIDialog.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Animation;
class Image;
class RectTransform;
class ScrollRect;
class SceneObject;
class Text;
} // namespace engine

class CarConfig;
class CarConfigSum;
class UIVehicleCarditem;

class MainDialog : public UIDialog<MainDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "MainPanel_In";
    static constexpr const char* Vehicle_ITEM = "GarageItem";
    static constexpr const char* VehicleCard_ITEM = "ShopCardItem";
    static constexpr const char* PAGE_CHANGE_TWEEN = "PageChange";
    static constexpr float HIDE_LOADING_DELAY = 0.5f;
    static constexpr float PAGE_TIME = 0.5f;
    static constexpr int PAGE_WIDTH = 1080;
    static constexpr int PAGE_SHOP = 0;
    static constexpr int PAGE_MATCH = 1;
    static constexpr int PAGE_GARAGE = 2;
    static constexpr float BUTTON_Y_CHOSEN = 91.0f;
    static constexpr float BUTTON_Y_OTHER = 64.0f;
    static constexpr int CARD_ROW_HEIGHT = 400;
    static constexpr int CARD_WINDOW_ROWS = 5;
    static constexpr int CARD_FADE_MIN_CARDS = 7;

    static constexpr const char* PATH_PAGE = "MiddlePart/Viewport/Page";
    static constexpr const char* PATH_SHOP = "MiddlePart/Viewport/Page/ShopPart";
    static constexpr const char* PATH_MATCH = "MiddlePart/Viewport/Page/MatchPart";
    static constexpr const char* PATH_GARAGE = "MiddlePart/Viewport/Page/GaragePart";
    static constexpr const char* PATH_BTN_SHOP = "BottomPart/ButtonShop";
    static constexpr const char* PATH_BTN_MATCH = "BottomPart/ButtonMatch";
    static constexpr const char* PATH_BTN_GARAGE = "BottomPart/ButtonGarage";
    static constexpr const char* PATH_HIGHLIGHT = "BottomPart/Highlight";
    static constexpr const char* PATH_OPTIONS = "TopPart/ButtonOptions";
    static constexpr const char* PATH_COINS = "TopPart/CoinPart/TextValue";
    static constexpr const char* PATH_OIL = "TopPart/OilPart/TextValue";
    static constexpr const char* PATH_OIL_TIME = "TopPart/OilPart/TimePart";
    static constexpr const char* PATH_START = "MiddlePart/Viewport/Page/MatchPart/ButtonStart";
    static constexpr const char* PATH_ENDLESS = "MiddlePart/Viewport/Page/MatchPart/ButtonEndless";
    static constexpr const char* PATH_GIFT = "MiddlePart/Viewport/Page/MatchPart/GiveVehiclePanel";
    static constexpr const char* PATH_GIFT_GO = "MiddlePart/Viewport/Page/MatchPart/GiveVehiclePanel/BtnGo";
    static constexpr const char* PATH_AD_VEHICLE = "MiddlePart/Viewport/Page/MatchPart/ADVehiclePanel";
    static constexpr const char* PATH_SHOP_CONTENT = "MiddlePart/Viewport/Page/ShopPart/Scroll View/Viewport/Content";
    static constexpr const char* PATH_GARAGE_CONTENT =
        "MiddlePart/Viewport/Page/GaragePart/ScrollView/Viewport/Content";

    // Garage and shop page lists, in creation (catalogue) order.
    std::vector<engine::Ref<UIVehicleCarditem>> caritems;
    std::vector<engine::Ref<engine::SceneObject>> vehicleCardItems;
    std::vector<engine::Ref<engine::Text>> texts;
    std::vector<engine::Ref<engine::Image>> btnimages;
    std::shared_ptr<CarConfigSum> carConfigSum;
    bool isShowEndlessGame = false;

    void Init() override;
    void CanvasShowLogic() override;
    void AfterShow() override;
    void AfterHide() override;
    void Update() override;
    void OnBtnClick(engine::Button* btn) override;

    // Slides to a page: 0 shop, 1 match, 2 garage.
    void pageTo(int index);
    // Jumps to the garage page without sliding; the lobby must be shown.
    void PageToGarage();
    // Shows the lobby, which then presses Endless by itself.
    void ShowEndlessGame();
    // The tutorial's press of the first catalogue car's card.
    void TutorialClickVehicleItem();
    // Whether an owned car has the fragments for its next star.
    bool IsRisingCarTipShow();

    int currentPageIndex() const { return _currentPageIndex; }
    const std::vector<float>& pagePositions() const { return _pagePosList; }
    float shopAlpha() const;
    float matchAlpha() const;
    float garageAlpha() const;
    bool endlessLocked() const;
    engine::Button* button(const char* path) const;

private:
    void SyncEnergyInfo();
    void SyncEnergyCountDown();
    void PageChange(int page);
    void ShowColorChoose(int page);
    void ShowChooseText(int page);
    void ListAdd();
    void CreatCarCard();
    void CreateCarCardAt(std::size_t index, int generation);
    void OrderCarCards();
    void CreatVideoCarCard();
    void CreateShopCardAt(std::size_t index, int generation);
    void AddShopCard(engine::SceneObject& made, CarConfig& car);
    void Instance_onAddCarDebris();
    void SetGarageItemCanvasGroup();
    void Destroy();
    void DestroyCarCards();
    void LoadingTime();
    void SetPageAlpha(int page, float alpha);
    void PlayPageSound();
    void PressEndless();
    void OpenGiftPanel();
    void HidePanelsForGift();

    engine::Ref<engine::RectTransform> _page;
    engine::Ref<engine::SceneObject> _shopPart, _matchPart, _garagePart;
    std::vector<float> _pagePosList;
    int _currentPageIndex = PAGE_MATCH;

    engine::Ref<engine::Button> _btnShop, _btnMain, _btnGarage;
    engine::Ref<engine::Image> _imgShop, _imgMain, _imgGarage;
    engine::Ref<engine::Text> _textBtnShop, _textBtnMain, _textBtnGarage;
    engine::Ref<engine::RectTransform> _imgHighLight;
    engine::Ref<engine::SceneObject> _btnGarageHint, _btnShopHint;

    engine::Ref<engine::Button> _btnOptions;
    engine::Ref<engine::Text> _textCoins, _textEnergy;
    engine::Ref<engine::SceneObject> _countDownPart;
    engine::Ref<engine::Text> _textCountDownPart;

    engine::Ref<engine::Button> _btnNormalGameStart, _btnEndlessGameStart, _btnOpenGiftVehicle;
    engine::Ref<engine::Text> _textNormalGameStart, _textEndlessGameStart;
    engine::Ref<engine::SceneObject> _endlessGameLock, _giveVehiclePart, _AdVehiclePart;
    engine::Ref<engine::Text> _textGiveVehicle, _textGiftCountDown, _textAdVehicle;

    engine::Ref<engine::Text> _textShop;
    engine::Ref<engine::Transform> _shopVehicleCardParent;
    engine::Ref<engine::Transform> _CarCardParent;
    engine::Ref<engine::ScrollRect> _garageScrollRect;
    int _garageItemMoveBeforeNum = 0;
    int _garageItemMoveAfterNum = 0;

    bool _isCreatCarCard = false;
    float _timeCount = 0;
    engine::Ref<engine::SceneObject> _postProcess;
    engine::Ref<engine::Animation> _anim;

    // Bumped by every showing and hiding and by every rebuild: a build or a card arriving for an
    // older one is dropped, so a hidden lobby gets no cards and a rebuild no second set.
    int _buildGeneration = 0;
    // The same for the shop cards, apart: a fragment gain rebuilds the garage cards only.
    int _shopGeneration = 0;
    int _showGeneration = 0;
    // Set while Update runs: a gift grant inside it hides the lobby once the frame's work is done.
    bool _inUpdate = false;
    bool _hideAfterUpdate = false;
    std::string _coinsShown;
    int _energyShown = -1000000;
    int _countDownShown = -1;
    std::int64_t _giftSecondShown = -1;
    bool _giftEnded = false;
    engine::EventHandle _energyHandle, _debrisHandle;
};
