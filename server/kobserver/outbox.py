"""Messages the server would mail, kept in the outbox table for an operator to deliver."""

_TEXTS = {
    # The client sends language "2" when the game shows Chinese, "1" otherwise.
    # The code stands on a line of its own so that it can be copied whole.
    "2": ("找回密码",
          "有人为账号 {account} 申请了找回密码。请在 {minutes} 分钟内用此账号和下面的密码登录：\n"
          "\n    {code}\n\n"
          "登录后它就是新密码，可在账号设置里修改。如果不是您本人申请，请忽略本邮件，原密码不变。\n"),
    "1": ("Your password",
          "Someone asked to recover the password of the account {account}. "
          "Within {minutes} minutes, sign in with this account and this password:\n"
          "\n    {code}\n\n"
          "From then on it is your password; you can change it in the account panel. "
          "If you did not ask for this, ignore this message: your password stays as it is.\n"),
}


def add_reset_message(c, account: str, code: str, language: str, minutes: int, now: float) -> None:
    subject, body = _TEXTS.get(language, _TEXTS["1"])
    c.execute("INSERT INTO outbox (created_at, to_address, subject, body) VALUES (?, ?, ?, ?)",
              (now, account, subject, body.format(account=account, code=code, minutes=minutes)))
