"""The two-player battle calls: get ready, be matched into a room, send skills, exchange grid counts.

No screen of the game starts these yet; the server keeps them simple.  A room
holds two players; a waiting room that nobody polls for a minute is not
joined any more, and a room with no call for ten minutes is over.
"""

from . import players
from .status import BATTLE_WAITING, NOT_IN_ROOM, OK, ApiError

WAITING_FRESH = 60.0
ROOM_IDLE = 600.0
GRID_CELLS = 36               # the 6 x 6 board
SKILLS_PER_REPLY = 20
ROOM_ID_MAX = 2**62


def _battle_name(c, player_id):
    row = c.execute("SELECT name FROM battle_ready WHERE player_id = ?", (player_id,)).fetchone()
    if row:
        return row["name"]
    return players.display_name(c.execute("SELECT id, nickname FROM players WHERE id = ?",
                                          (player_id,)).fetchone())


def _opponent(room, player_id):
    return room["player_b"] if room["player_a"] == player_id else room["player_a"]


def _matched_room(c, call):
    room_id = call.number("room_id", 1, ROOM_ID_MAX)
    room = c.execute("SELECT * FROM battle_rooms WHERE id = ? AND (player_a = ? OR player_b = ?) "
                     "AND player_b IS NOT NULL AND updated_at > ?",
                     (room_id, call.player_id, call.player_id, call.now - ROOM_IDLE)).fetchone()
    if room is None:
        raise ApiError(NOT_IN_ROOM)
    c.execute("UPDATE battle_rooms SET updated_at = ? WHERE id = ?", (call.now, room_id))
    return room


def user_battle_ready(app, call):
    """Enters the player for a new battle under a name; any earlier room is left."""
    name = call.text("name", 64, min_chars=1)
    with app.db.transaction() as c:
        c.execute("INSERT OR REPLACE INTO battle_ready (player_id, name, ready_at) VALUES (?, ?, ?)",
                  (call.player_id, name, call.now))
        c.execute("UPDATE battle_rooms SET updated_at = 0 WHERE (player_a = ? OR player_b = ?) AND updated_at > 0",
                  (call.player_id, call.player_id))
    return {}


def battle_match(app, call):
    """Status 9 with a room while waiting for an opponent, 0 once matched; "z" is the client's code."""
    me = call.player_id
    with app.db.transaction() as c:
        room = c.execute("SELECT * FROM battle_rooms WHERE (player_a = ? OR player_b = ?) AND updated_at > ? "
                         "ORDER BY id DESC LIMIT 1", (me, me, call.now - ROOM_IDLE)).fetchone()
        if room is None:
            waiting = c.execute("SELECT id FROM battle_rooms WHERE player_b IS NULL AND player_a != ? "
                                "AND updated_at > ? ORDER BY id LIMIT 1",
                                (me, call.now - WAITING_FRESH)).fetchone()
            if waiting:
                c.execute("UPDATE battle_rooms SET player_b = ?, updated_at = ? WHERE id = ?",
                          (me, call.now, waiting["id"]))
                room_id = waiting["id"]
            else:
                room_id = c.execute("INSERT INTO battle_rooms (player_a, updated_at) VALUES (?, ?)",
                                    (me, call.now)).lastrowid
        else:
            room_id = room["id"]
            c.execute("UPDATE battle_rooms SET updated_at = ? WHERE id = ?", (call.now, room_id))
        room = c.execute("SELECT * FROM battle_rooms WHERE id = ?", (room_id,)).fetchone()
        opponent = _opponent(room, me)
        name = _battle_name(c, opponent) if opponent else ""
    status = OK if opponent else BATTLE_WAITING
    return {"status": status, "room_id": str(room_id), "z": 0, "name": name}


def battle_update_skill(app, call):
    """Passes a skill to the opponent, who receives it with its next user_check_battle."""
    skill = call.text("skill", 32, min_chars=1)
    with app.db.transaction() as c:
        room = _matched_room(c, call)
        c.execute("INSERT INTO battle_skills (room_id, to_player, skill) VALUES (?, ?, ?)",
                  (room["id"], _opponent(room, call.player_id), skill))
    return {"room_id": str(room["id"])}


def user_check_battle(app, call):
    """Stores the player's filled-cell count and hands back the opponent's, with skills sent since."""
    grid_num = call.number("grid_num", 0, GRID_CELLS)
    with app.db.transaction() as c:
        room = _matched_room(c, call)
        opponent = _opponent(room, call.player_id)
        c.execute("INSERT OR REPLACE INTO battle_grids (room_id, player_id, grid_num) VALUES (?, ?, ?)",
                  (room["id"], call.player_id, grid_num))
        theirs = c.execute("SELECT grid_num FROM battle_grids WHERE room_id = ? AND player_id = ?",
                           (room["id"], opponent)).fetchone()
        skills = c.execute("SELECT id, skill FROM battle_skills WHERE room_id = ? AND to_player = ? "
                           "AND delivered = 0 ORDER BY id LIMIT ?",
                           (room["id"], call.player_id, SKILLS_PER_REPLY)).fetchall()
        c.executemany("UPDATE battle_skills SET delivered = 1 WHERE id = ?", [(s["id"],) for s in skills])
        name = _battle_name(c, opponent)
    return {"room_id": str(room["id"]), "grid_num": theirs["grid_num"] if theirs else -1,
            "skills": [s["skill"] for s in skills], "name": name}
