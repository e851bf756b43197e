"""game_init, register, login, change_account_name and do_recover_password."""

from . import credentials, limits, outbox, players, sessions, signin
from .status import (ACCOUNT_TAKEN, BAD_REQUEST, NICKNAME_FIXED, NICKNAME_TAKEN, NO_SUCH_USER,
                     NOT_AN_EMAIL, RECOVERY_RECORDED, ApiError)


def game_init(app, call):
    """A guest account; its password is returned once and stored on the device."""
    info = dict(language=call.text("language", 8), channel=call.text("channel", 32),
                version_code=call.text("version_code", 16))
    with app.db.transaction() as c:
        limits.take(c, "new_account", call.address, app.settings.new_account_limit, call.now)
    password = credentials.new_guest_password()
    password_hash = credentials.hash_digest(credentials.md5_hex(password), app.settings.hash_iterations)
    with app.db.transaction() as c:
        _, account = players.create(c, app.settings, players.generated_name("guest"), password_hash,
                                    "guest", call.now, **info)
    return {"account": account, "password": password}


def register(app, call):
    account = call.text("account", 64)
    if not players.is_email(account):
        raise ApiError(BAD_REQUEST, "account is not an e-mail address")
    digest = players.plain_password_digest(call, "password")
    language = call.text("language", 8)
    # Every refusal comes before the slow hash, so refused requests cost the
    # server no more than any other small call.
    with app.db.transaction() as c:
        _refuse_taken_account(c, account)
        limits.take(c, "new_account", call.address, app.settings.new_account_limit, call.now)
    password_hash = credentials.hash_digest(digest, app.settings.hash_iterations)
    with app.db.transaction() as c:
        _refuse_taken_account(c, account)     # taken by a request that ran in between
        player_id, _ = players.create(c, app.settings, lambda: account, password_hash, "registered",
                                      call.now, language=language)
    return {"player_id": str(player_id)}


def _refuse_taken_account(c, account):
    if c.execute("SELECT 1 FROM players WHERE account = ?", (account,)).fetchone():
        raise ApiError(ACCOUNT_TAKEN)


def login(app, call):
    account = call.text("account", 64, min_chars=1)
    digest = call.text("password", 32).lower()
    if not credentials.is_md5_hex(digest):
        raise ApiError(BAD_REQUEST, "password is not an MD5 digest")
    channel = call.text("channel", 32)
    version_code = call.text("version_code", 16)
    player_id = signin.check(app, account, digest, call.address, call.now)
    with app.db.transaction() as c:
        c.execute("UPDATE players SET channel = ?, version_code = ? WHERE id = ?",
                  (channel, version_code, player_id))
        token = sessions.issue(c, app.settings, player_id, call.address, call.now)
    return {"player_id": str(player_id), "token": token}


def change_account_name(app, call):
    """The account panel's save: e-mail account, password and (once) the nickname together."""
    old_account = call.text("old_account", 64, min_chars=1)
    new_account = call.text("new_account", 64)
    if not players.is_email(new_account):
        raise ApiError(BAD_REQUEST, "account is not an e-mail address")
    old_digest = players.plain_password_digest(call, "old_password", check_length=False)
    new_digest = players.plain_password_digest(call, "new_password")
    nickname = call.text("name", 64)

    # The token alone must not be enough to take the account over: the old
    # password is proved under the sign-in limits, and it must be the
    # account's own (see signin).
    if signin.check(app, old_account, old_digest, call.address, call.now,
                    accept=signin.OWN_PASSWORD) != call.player_id:
        raise ApiError(NO_SUCH_USER)
    new_hash = credentials.hash_digest(new_digest, app.settings.hash_iterations)

    with app.db.transaction() as c:
        me = c.execute("SELECT id, nickname FROM players WHERE id = ?", (call.player_id,)).fetchone()
        holder = c.execute("SELECT id FROM players WHERE account = ?", (new_account,)).fetchone()
        if holder and holder["id"] != call.player_id:
            raise ApiError(ACCOUNT_TAKEN)
        chosen = None
        if nickname != players.display_name(me):
            if me["nickname"] is not None:
                raise ApiError(NICKNAME_FIXED)
            players.check_nickname(nickname)
            if c.execute("SELECT 1 FROM players WHERE nickname = ? AND id != ?",
                         (nickname, call.player_id)).fetchone():
                raise ApiError(NICKNAME_TAKEN)
            chosen = nickname
        c.execute("UPDATE players SET account = ?, password_hash = ?, kind = 'named', "
                  "nickname = COALESCE(?, nickname) WHERE id = ?",
                  (new_account, new_hash, chosen, call.player_id))
        c.execute("DELETE FROM password_resets WHERE player_id = ?", (call.player_id,))
        sessions.end_others(c, call.player_id, call.token, call.now)
    return {}


def do_recover_password(app, call):
    """Records a reset code in the outbox; says the same whether or not the address has an account."""
    s = app.settings
    email = call.text("email", 64)
    language = call.text("language", 8)
    if not players.is_email(email):
        raise ApiError(NOT_AN_EMAIL)
    with app.db.transaction() as c:
        limits.take(c, "recover_address", call.address, s.recover_address_limit, call.now)
        limits.take(c, "recover_account", email.lower(), s.recover_account_limit, call.now)
        row = c.execute("SELECT id, account FROM players WHERE account = ?", (email,)).fetchone()
    # Hashed even for an unknown address, so the answer takes as long either way.
    code = credentials.new_reset_code()
    code_hash = credentials.hash_digest(credentials.md5_hex(code), s.hash_iterations)
    if row:
        with app.db.transaction() as c:
            c.execute("INSERT OR REPLACE INTO password_resets (player_id, code_hash, expires_at) VALUES (?, ?, ?)",
                      (row["id"], code_hash, call.now + s.reset_code_ttl))
            outbox.add_reset_message(c, row["account"], code, language, int(s.reset_code_ttl // 60), call.now)
    return {"status": RECOVERY_RECORDED}
