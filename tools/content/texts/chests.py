"""Texts of the new-car and risen-star popup, the chest screen, the new-car tip and the chapter unlock
dialog: ROWS = {id: (group, note, Chinese, English)}."""

ROWS = {
    2017001: ("getcar", "headline", "新车入库", "NEW CAR"),
    2017002: ("getcar", "sub-headline", "恭喜获得", "Congratulations"),
    2017003: ("getcar", "title line", "一辆新车加入了你的车库！", "A new car has joined your garage!"),
    2017004: ("getcar", "button", "继续", "Continue"),
    2018001: ("upstar", "headline", "升星成功", "STAR UP"),
    2018002: ("upstar", "sub-headline", "恭喜", "Congratulations"),
    2018003: ("upstar", "title line", "你的赛车更强大了！", "Your car has grown stronger!"),
    2018005: ("upstar", "power limit", "战力上限：%s", "Power limit: %s"),
    2018006: ("upstar", "property limit", "属性等级上限：%s", "Property level limit: %s"),
    2014001: ("chest", "preview title", "可能获得的奖励", "Possible rewards"),
    2014003: ("chest", "tip line", "点击继续", "Tap to continue"),
    2014004: ("chest", "summary title", "获得奖励", "Rewards"),
    2025001: ("newcartip", "title", "可以合成新车了！", "A new car is ready!"),
    2025002: ("newcartip", "explanation", "你的碎片已经足够合成这辆车，去车库看看吧。",
              "You have enough fragments to assemble this car. Go and see it in the garage."),
    2025003: ("newcartip", "go button", "前往", "Go"),
    5600001: ("chest", "continue button", "继续", "Continue"),
    5600002: ("unlockchapter", "title", "新区域解锁", "NEW REGION"),
    5600003: ("unlockchapter", "explanation", "你打开了一个新的区域！", "You have opened a new region!"),
    5600004: ("unlockchapter", "cars line", "在这里可以获得这些赛车：", "These cars can be won here:"),
    5600005: ("unlockchapter", "confirm", "确定", "OK"),
    5600006: ("newcartip", "back button", "返回", "Back"),
}
