"""get_user_info, change_photo and submit_invite_code."""

from . import periods, players
from .status import ALREADY_INVITED, NO_SUCH_USER, OWN_INVITE_CODE, ApiError

PHOTOS = 6     # the head image dialog offers t01 to t06


def get_user_info(app, call):
    with app.db.transaction() as c:
        me = c.execute("SELECT id, nickname, photo, money, invite_code, reward_notices FROM players "
                       "WHERE id = ?", (call.player_id,)).fetchone()
        owned = c.execute("SELECT props_id FROM owned_props WHERE player_id = ? ORDER BY props_id",
                          (call.player_id,)).fetchall()
        best = c.execute("SELECT score FROM scores WHERE player_id = ? AND period = ? AND period_key = ?",
                         (call.player_id, periods.TOTAL, periods.keys(call.now)[periods.TOTAL])).fetchone()
        # A reward notice is told once; the client keeps it from then on.
        c.execute("UPDATE players SET reward_notices = 0 WHERE id = ?", (call.player_id,))
    return {
        "name": players.display_name(me),
        "photo": me["photo"],
        "money": me["money"],
        "invite_code": me["invite_code"],
        "has_remind": me["reward_notices"],
        # props_id is also the index of the owned flag in the client's "User" record.
        "props": [{"props_id": row["props_id"]} for row in owned],
        "score": best["score"] if best else 0,
    }


def change_photo(app, call):
    photo = call.number("photo", 1, PHOTOS)
    with app.db.transaction() as c:
        c.execute("UPDATE players SET photo = ? WHERE id = ?", (photo, call.player_id))
    return {}


def apply_invite_code(c, player_id: int, code: str) -> None:
    """Records who invited the player and leaves the inviter a reward notice."""
    inviter = c.execute("SELECT id FROM players WHERE invite_code = ?", (code.strip().upper(),)).fetchone()
    if inviter is None:
        raise ApiError(NO_SUCH_USER)
    if inviter["id"] == player_id:
        raise ApiError(OWN_INVITE_CODE)
    cur = c.execute("UPDATE players SET invited_by = ? WHERE id = ? AND invited_by IS NULL",
                    (inviter["id"], player_id))
    if cur.rowcount == 0:
        raise ApiError(ALREADY_INVITED)
    c.execute("UPDATE players SET reward_notices = reward_notices + 1 WHERE id = ?", (inviter["id"],))


def submit_invite_code(app, call):
    code = call.text("code", 16, min_chars=1)
    with app.db.transaction() as c:
        apply_invite_code(c, call.player_id, code)
    return {}
