"""Texts of the level choice: the level titles of the map items, the chapter carousel and the level map."""

ROWS = {
    # Level titles on the map items, by goal kind.
    1006001: ("level", "map title Time", "限时赛", "Time race"),
    1006003: ("level", "map title Overtake", "超车赛", "Overtake race"),
    1006004: ("level", "map title Distance", "到达终点", "To the finish"),
    1006005: ("level", "map title Checkpoint", "检查点赛", "Checkpoints"),
    1006006: ("level", "map title Race", "竞速赛", "Race"),
    1006007: ("level", "map title Combo", "连击赛", "Combo race"),
    1006008: ("level", "map title HitFlyAway", "撞飞赛", "Knock-out race"),
    1006009: ("level", "map title KeepSpeed", "保速赛", "Speed race"),
    1006010: ("level", "map title ContinuePassCheckPoint", "连续检查点", "Checkpoint chain"),
    1001019: ("level", "map title Special", "特技赛", "Stunt race"),
    1001021: ("level", "map title Crash", "撞车赛", "Crash race"),
    # The level map.
    2003001: ("level", "map stars", "本章星星", "Chapter stars"),
    2003002: ("level", "map chapter button", "选择章节", "Chapters"),
    # The chapter carousel.
    2004001: ("chapter", "carousel title", "选择章节", "Choose a chapter"),
    2004002: ("chapter", "carousel stars", "全部星星", "All stars"),
    2004003: ("chapter", "card stars", "已获星星", "Stars earned"),
    2004004: ("chapter", "card enter", "进入", "Enter"),
}
