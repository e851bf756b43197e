"""check_item_info_5, get_user_money, check_props_info and purchase_props."""

from .status import NOT_ENOUGH_MONEY, UNKNOWN_ITEM, ApiError


def check_item_info_5(app, call):
    """The bank's money packs.  Payment and crediting happen outside this server (see admin.py)."""
    call.number("platform", 0, 99)
    with app.db.transaction() as c:
        rows = c.execute("SELECT id, gold, price FROM bank_items ORDER BY id").fetchall()
    return {"info": [{"id": r["id"], "gold": r["gold"], "price": r["price"]} for r in rows]}


def get_user_money(app, call):
    with app.db.transaction() as c:
        money = c.execute("SELECT money FROM players WHERE id = ?", (call.player_id,)).fetchone()["money"]
    return {"num": money}


def check_props_info(app, call):
    with app.db.transaction() as c:
        rows = c.execute("SELECT id, price FROM props ORDER BY id").fetchall()
    return {"info": [{"id": r["id"], "gold": str(r["price"])} for r in rows]}   # the client reads a text


def purchase_props(app, call):
    props_id = call.number("id", 1, 1_000_000)
    with app.db.transaction() as c:
        props = c.execute("SELECT price, ownable FROM props WHERE id = ?", (props_id,)).fetchone()
        if props is None:
            raise ApiError(UNKNOWN_ITEM)
        owned = props["ownable"] and c.execute(
            "SELECT 1 FROM owned_props WHERE player_id = ? AND props_id = ?", (call.player_id, props_id)).fetchone()
        if not owned:
            # Spend only if the wallet covers it, in one statement, so two purchases at once
            # can never take the wallet below zero.
            spent = c.execute("UPDATE players SET money = money - ? WHERE id = ? AND money >= ?",
                              (props["price"], call.player_id, props["price"])).rowcount
            if not spent:
                raise ApiError(NOT_ENOUGH_MONEY)
            c.execute("INSERT INTO purchases (player_id, props_id, price, at) VALUES (?, ?, ?, ?)",
                      (call.player_id, props_id, props["price"], call.now))
            if props["ownable"]:
                c.execute("INSERT INTO owned_props (player_id, props_id) VALUES (?, ?)", (call.player_id, props_id))
        # Buying a kept item again (a repeated or replayed request) costs nothing.
        money = c.execute("SELECT money FROM players WHERE id = ?", (call.player_id,)).fetchone()["money"]
    return {"money": money}
