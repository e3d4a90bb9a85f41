"""Texts of the level and endless briefings, the vehicle selection and the reward cards."""

ROWS = {
    # the level briefing
    1003007: ("briefing", "main target tag", "主线", "Main"),
    1005002: ("briefing", "recommended power", "推荐战力", "Recommended"),
    2005001: ("briefing", "target heading", "关卡目标", "Targets"),
    2005002: ("briefing", "reward heading", "关卡奖励", "Rewards"),
    2005003: ("briefing", "next button", "下一步", "Next"),
    2005004: ("briefing", "coin card tag", "丰厚", "Big prize"),
    # the endless briefing
    2028001: ("endless", "title", "无尽模式", "Endless Run"),
    2028002: ("endless", "target heading", "挑战目标", "Target"),
    2028003: ("endless", "reward heading", "挑战奖励", "Rewards"),
    2028004: ("endless", "next button", "下一步", "Next"),
    2028006: ("endless", "target", "在时间耗尽前跑得越远越好，每次超车都能加时", "Drive as far as you can before time runs out; every overtake adds time"),
    # the vehicle selection
    2006001: ("selection", "start button", "开始", "Start"),
    2006002: ("selection", "upgrade button", "改装", "Upgrade"),
    # the reward cards
    1000063: ("cards", "star level of a car", "%s星", "Star %s"),
}
