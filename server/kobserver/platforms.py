"""domain_login, get_user_sns, binding_sns and cancel_binding.

Nothing in these calls proves that the caller is the platform user it names:
the platform's own sign-in happens on the phone and only its result, the
platform user id, reaches the server.  See the README.
"""

from . import credentials, limits, players, sessions
from .profile import apply_invite_code
from .status import BAD_REQUEST, PLATFORM_ID_TAKEN, ApiError

# The domain names the client sends (its platform name table).
DOMAINS = ("fb", "weibo", "kaixin", "renren", "mixi", "me2day")


def _domain(call):
    domain = call.text("domain_type", 16)
    if domain not in DOMAINS:
        raise ApiError(BAD_REQUEST, "unknown domain")
    return domain


def _platform_user(call):
    return (call.text("domain_user_id", 64, min_chars=1), call.text("domain_name", 64),
            call.text("head_url", 512))


def domain_login(app, call):
    """Signs in the player bound to a platform user, creating one on first sight."""
    s = app.settings
    domain = _domain(call)
    user_id, user_name, head_url = _platform_user(call)
    language = call.text("language", 8)
    invite_code = call.text("invite_code", 16)
    created = False
    with app.db.transaction() as c:
        bound = c.execute("SELECT player_id FROM bindings WHERE domain_type = ? AND domain_user_id = ?",
                          (domain, user_id)).fetchone()
        if bound:
            player_id = bound["player_id"]
            c.execute("UPDATE bindings SET domain_name = ?, head_url = ? WHERE domain_type = ? "
                      "AND domain_user_id = ?", (user_name, head_url, domain, user_id))
        else:
            limits.take(c, "new_account", call.address, s.new_account_limit, call.now)
            # Created with an unusable password; the derived one is hashed below, outside the lock.
            player_id, _ = players.create(c, s, players.generated_name(domain + "_"), "", "platform",
                                          call.now, language=language)
            c.execute("INSERT INTO bindings (player_id, domain_type, domain_user_id, domain_name, head_url, "
                      "bound_at) VALUES (?, ?, ?, ?, ?, ?)",
                      (player_id, domain, user_id, user_name, head_url, call.now))
            created = True
            if invite_code:
                try:
                    apply_invite_code(c, player_id, invite_code)
                except ApiError:
                    pass     # a wrong code must not stop the sign-in
    password = credentials.platform_password(app.platform_secret, player_id)
    if created:
        password_hash = credentials.hash_digest(credentials.md5_hex(password), s.hash_iterations)
    with app.db.transaction() as c:
        if created:
            c.execute("UPDATE players SET password_hash = ? WHERE id = ?", (password_hash, player_id))
        account = c.execute("SELECT account FROM players WHERE id = ?", (player_id,)).fetchone()["account"]
        token = sessions.issue(c, s, player_id, call.address, call.now)
    return {"player_id": str(player_id), "token": token, "account": account, "password": password}


def get_user_sns(app, call):
    with app.db.transaction() as c:
        rows = c.execute("SELECT domain_type, domain_name, domain_user_id, head_url FROM bindings "
                         "WHERE player_id = ? ORDER BY bound_at, domain_type", (call.player_id,)).fetchall()
    return {"domain": [dict(row) for row in rows]}


def binding_sns(app, call):
    domain = _domain(call)
    user_id, user_name, head_url = _platform_user(call)
    with app.db.transaction() as c:
        holder = c.execute("SELECT player_id FROM bindings WHERE domain_type = ? AND domain_user_id = ?",
                           (domain, user_id)).fetchone()
        if holder and holder["player_id"] != call.player_id:
            raise ApiError(PLATFORM_ID_TAKEN)
        # One binding per platform: binding another user of the same platform replaces it.
        c.execute("INSERT INTO bindings (player_id, domain_type, domain_user_id, domain_name, head_url, bound_at) "
                  "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (player_id, domain_type) DO UPDATE SET "
                  "domain_user_id = excluded.domain_user_id, domain_name = excluded.domain_name, "
                  "head_url = excluded.head_url, bound_at = excluded.bound_at",
                  (call.player_id, domain, user_id, user_name, head_url, call.now))
    return {}


def cancel_binding(app, call):
    domain = _domain(call)
    with app.db.transaction() as c:
        c.execute("DELETE FROM bindings WHERE player_id = ? AND domain_type = ?", (call.player_id, domain))
    return {}
