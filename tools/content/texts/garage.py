"""The lobby's, the garage cards' and the options' texts."""

ROWS = {
    # the lobby
    2001001: ("lobby", "start button", "开始比赛", "Start"),
    2001002: ("lobby", "endless button", "无尽模式", "Endless"),
    2001004: ("lobby", "match page button", "比赛", "Race"),
    2001005: ("lobby", "garage page button", "车库", "Garage"),
    2001006: ("lobby", "shop page button", "商店", "Shop"),
    2001007: ("lobby", "endless locked toast", "通关第二章第五关后解锁无尽模式", "Clear chapter 2, level 5 to unlock Endless"),
    2001008: ("lobby", "gift car title", "赠送赛车", "Gift car"),
    2001009: ("lobby", "video car title", "看视频领赛车", "Watch for a car"),
    2026006: ("lobby", "shop caption", "赛车图纸", "Car blueprints"),
    # the garage cards
    1000010: ("garage", "star-up advice", "可升星", "Star up!"),
    # the options
    2002001: ("options", "title", "设置", "Settings"),
    2002002: ("options", "switch on", "开", "ON"),
    2002003: ("options", "switch off", "关", "OFF"),
    2002004: ("options", "sound effects label", "音效", "Sound"),
    2002005: ("options", "music label", "音乐", "Music"),
}
