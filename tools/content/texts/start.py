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
    1005001: ("selection", "power title", "战力", "Power"),
    1004001: ("selection", "acceleration", "加速", "Acceleration"),
    1004002: ("selection", "top speed", "极速", "Top speed"),
    1004003: ("selection", "nitro", "氮气", "Nitro"),
    1004004: ("selection", "shield", "护盾", "Shield"),
    2006001: ("selection", "start button", "开始", "Start"),
    2006002: ("selection", "upgrade button", "改装", "Upgrade"),
    # the reward cards
    1003006: ("cards", "coin card name", "金币", "Coins"),
    1000063: ("cards", "star level of a car", "%s星", "Star %s"),
    2013001: ("cards", "ready to assemble", "可合成", "Ready to build"),
    2013002: ("cards", "ready to rise a star", "可升星", "Ready to star up"),
}
