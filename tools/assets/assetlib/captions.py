"""Caption texts of the text pictures, English and Chinese. The two language
sheets hold the same frame names; the game loads the one of its language."""

# Text pictures the screens name directly: frame -> (size, English, Chinese).
NAMED = {
    "wb01.png": ((100, 34), "OK", "确定"),
    "wb24.png": ((90, 32), "Owned", "已拥有"),
    "wb25.png": ((110, 36), "Claim", "领取"),
    "wb26.png": ((150, 32), "Replay tutorial", "重玩教学"),
    "wc08.png": ((180, 40), "Music: on", "音乐：开"),
    "wc09.png": ((180, 40), "Music: off", "音乐：关"),
    "wc13.png": ((110, 30), "Not linked", "未绑定"),
    "wc15.png": ((110, 30), "Linked", "已绑定"),
    "wf03.png": ((120, 32), "Task", "任务"),
    "wf04.png": ((120, 32), "Progress", "进度"),
    "wf05.png": ((120, 32), "Reward", "奖励"),
    "wf06.png": ((220, 48), "Pass goal", "过关目标"),
    "wz06.png": ((100, 34), "Retry", "重试"),
}

NEXT_BUTTON = ("wf07.png", (120, 48), "Next", "下一页")

PLATFORMS = [
    # row order of the sign-in, share and account screens: name, English, Chinese, colour, letter
    ("facebook", "Facebook", "Facebook", (59, 89, 152, 255), "f"),
    ("weibo", "Weibo", "新浪微博", (220, 50, 50, 255), "W"),
    ("kaixin", "Kaixin", "开心网", (240, 130, 30, 255), "K"),
    ("renren", "Renren", "人人网", (30, 110, 200, 255), "R"),
    ("mixi", "mixi", "mixi", (210, 160, 40, 255), "m"),
    ("me2day", "me2day", "me2day", (90, 180, 60, 255), "me"),
]

TITLE = ("Lantern Valley", "灯笼谷")
# Not "Store": the texts call the cell the storage, and the Store is the shop.
STORAGE = ("STORAGE", "仓库")
