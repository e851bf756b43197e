"""upload_score and get_rank: best endless-level scores per day, week, month and in total."""

from . import periods, players

MAX_SCORE = 2**31 - 1        # the client keeps scores in an int
PAGE_ROWS = 25
MAX_PAGE = 10_000            # bounds the OFFSET a request can ask for

_UPLOADED = (("day_score", periods.DAY), ("week_score", periods.WEEK),
             ("month_score", periods.MONTH), ("score", periods.TOTAL))


def upload_score(app, call):
    """Each value is the client's best of the period; the server keeps the higher of its own and it."""
    values = [(period, call.number(field, 0, MAX_SCORE)) for field, period in _UPLOADED]
    keys = periods.keys(call.now)
    with app.db.transaction() as c:
        for period, score in values:
            if score == 0:
                continue      # nothing played in the period: stay off its list
            c.execute("INSERT INTO scores (player_id, period, period_key, score, reached_at) VALUES (?, ?, ?, ?, ?) "
                      "ON CONFLICT (player_id, period, period_key) DO UPDATE SET "
                      "score = excluded.score, reached_at = excluded.reached_at WHERE excluded.score > scores.score",
                      (call.player_id, period, keys[period], score, call.now))
    return {}


def get_rank(app, call):
    period = periods.BY_TYPE[call.number("type", 1, 4)]
    page = call.number("page", 1, MAX_PAGE)
    rows_per_page = call.number("num", 1, PAGE_ROWS)
    key = periods.keys(call.now)[period]
    with app.db.transaction() as c:
        # Ties go to whoever reached the score first, then to the older account,
        # so pages never overlap or skip a row.
        rows = c.execute(
            "SELECT p.id, p.nickname, p.photo, s.score FROM scores s JOIN players p ON p.id = s.player_id "
            "WHERE s.period = ? AND s.period_key = ? ORDER BY s.score DESC, s.reached_at, s.player_id "
            "LIMIT ? OFFSET ?", (period, key, rows_per_page, (page - 1) * rows_per_page)).fetchall()
        mine = c.execute("SELECT score, reached_at FROM scores WHERE player_id = ? AND period = ? "
                         "AND period_key = ?", (call.player_id, period, key)).fetchone()
        rank = ""
        if mine:
            ahead = c.execute(
                "SELECT COUNT(*) FROM scores WHERE period = ? AND period_key = ? AND (score > ? OR "
                "(score = ? AND (reached_at < ? OR (reached_at = ? AND player_id < ?))))",
                (period, key, mine["score"], mine["score"], mine["reached_at"], mine["reached_at"],
                 call.player_id)).fetchone()[0]
            rank = str(ahead + 1)
    return {
        "rank": rank,         # empty: no score in this period yet
        "ranks": [{"photo": row["photo"], "name": players.display_name(row), "score": str(row["score"])}
                  for row in rows],
    }
