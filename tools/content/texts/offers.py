"""Texts of the offers and help screens: the upgrade prompt, the trial car offer, the gift car panel,
the video car panel and shop cards, and the resource tips."""

ROWS = {
    # the upgrade prompt over the vehicle selection
    2019001: ("offers", "prompt title", "战力不足", "Not enough power"),
    2019002: ("offers", "prompt subtitle", "你的车辆可能跑不赢这一关", "Your car may not win this race"),
    2019003: ("offers", "prompt message", "升级车辆可以提高战力，更容易获胜。",
              "Upgrade your car to raise its power and win more easily."),
    2019004: ("offers", "prompt current power", "当前战力", "Your power"),
    2019005: ("offers", "prompt recommended power", "推荐战力", "Recommended"),
    2019006: ("offers", "prompt switch off", "不再提示", "Don't show again"),
    2019007: ("offers", "prompt upgrade button", "去升级", "Upgrade"),
    2019008: ("offers", "prompt race button", "继续比赛", "Race anyway"),
    # the trial car offer
    2031001: ("offers", "trial tip", "观看视频，本场免费试驾这辆满星车！",
              "Watch a video to race this car at its top star in this race!"),
    2031002: ("offers", "trial video button", "免费试驾", "Free trial"),
    2031003: ("offers", "trial give up button", "放弃", "No thanks"),
    # the gift car panel
    2030001: ("offers", "gift caption", "赞助商将送你一辆新车！", "A sponsor is giving you a new car!"),
    1001015: ("offers", "gift car name", "君王", "Sovereign"),
    2030003: ("offers", "gift video button", "缩短%s小时", "Cut %s hours"),
    # the video car panel and the shop cards
    2032001: ("offers", "video car tip", "观看%s次视频即可获得这辆车", "Watch %s videos to get this car"),
    2032002: ("offers", "video car button", "1次视频", "1 video"),
    2026004: ("offers", "shop card video badge", "免费碎片", "Free parts"),
    2026005: ("offers", "shop card locked", "未拥有", "Not owned"),
    # the resource tips
    2023001: ("offers", "coins tip title", "金币不足", "Not enough coins"),
    2023003: ("offers", "coins tip endless button", "无尽模式", "Endless mode"),
    2023004: ("offers", "coins tip video message", "观看视频即可获得免费金币。", "Watch a video for free coins."),
    2023005: ("offers", "coins tip endless message", "观看视频获得免费金币，或在无尽模式中赚取金币。",
              "Watch a video for free coins, or earn coins in endless mode."),
    2024001: ("offers", "parts tip title", "碎片不足", "Not enough parts"),
    2024002: ("offers", "parts tip message", "在商店观看视频可以获得车辆碎片。",
              "Watch videos in the shop to collect car parts."),
    2024003: ("offers", "parts tip shop button", "去商店", "To the shop"),
    2027001: ("offers", "free coins title", "获得免费金币", "Free coins!"),
    2027002: ("offers", "free coins button", "继续", "Continue"),
}
