"""Score uploads and the day, week, month and total rank lists, 25 rows a page."""

import calendar
import unittest

from harness import ServerTest
from kobserver import periods

DAY, WEEK, MONTH, TOTAL = "1", "2", "3", "4"


def utc(year, month, day):
    return calendar.timegm((year, month, day, 12, 0, 0))


class PeriodNumbers(unittest.TestCase):
    def test_numbered_as_the_client_stamps_its_bests(self):
        cases = [
            ((2022, 1, 1), "2022-d0", "2022-w1", "2022-m1"),      # Saturday: (0 - 6) / 7 + 1 = 1
            ((2022, 1, 8), "2022-d7", "2022-w1", "2022-m1"),      # Saturday: (7 - 6) / 7 + 1 = 1
            ((2022, 1, 9), "2022-d8", "2022-w2", "2022-m1"),      # Sunday starts week 2
            ((2023, 1, 1), "2023-d0", "2023-w1", "2023-m1"),      # Sunday
            ((2023, 11, 14), "2023-d317", "2023-w46", "2023-m11"),
            ((2024, 12, 31), "2024-d365", "2024-w52", "2024-m12"),  # leap year: day 365 exists
        ]
        for date, day, week, month in cases:
            with self.subTest(date=date):
                keys = periods.keys(utc(*date))
                self.assertEqual((keys["day"], keys["week"], keys["month"]), (day, week, month))


class RankLists(ServerTest):
    server_options = {"new_account_limit": 0}

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # 30 players; player k scores 1000 - 10 k in total and k + 1 today.
        cls.players = []
        for k in range(30):
            client = cls.server.client()
            client.new_guest()
            client.call("upload_score", player_id=client.player_id, day_score=str(k + 1), week_score="0",
                        month_score="0", score=str(1000 - 10 * k))
            cls.players.append(client)

    def page(self, client, kind, page):
        return client.call("get_rank", player_id=client.player_id, page=str(page), num="25", type=kind)

    def test_pages_of_25(self):
        me = self.players[27]
        first, second = self.page(me, TOTAL, 1), self.page(me, TOTAL, 2)
        self.assertEqual((first["status"], len(first["ranks"]), len(second["ranks"])), (0, 25, 5))
        scores = [int(row["score"]) for row in first["ranks"] + second["ranks"]]
        self.assertEqual(scores, [1000 - 10 * k for k in range(30)])
        self.assertEqual(first["rank"], "28")
        self.assertEqual(first["ranks"][0], {"photo": 1, "name": self.players[0].player_id, "score": "1000"})
        self.assertEqual(self.page(me, TOTAL, 3)["ranks"], [])

    def test_day_list_and_a_player_without_a_score(self):
        day = self.page(self.players[0], DAY, 1)
        self.assertEqual(day["ranks"][0]["score"], "30")
        self.assertEqual(day["rank"], "30")
        self.assertEqual(self.page(self.players[0], WEEK, 1), {"status": 0, "rank": "", "ranks": []})

    def test_upload_keeps_the_best_and_ties_go_to_the_earlier(self):
        late = self.players[29]                 # total 710
        late.call("upload_score", player_id=late.player_id, day_score="0", week_score="0", month_score="0",
                  score="5")
        self.assertEqual(self.page(late, TOTAL, 2)["ranks"][-1]["score"], "710")
        # Reaching 900 later than player 10 puts it right after player 10.
        self.server.clock.advance(1)
        late.call("upload_score", player_id=late.player_id, day_score="0", week_score="0", month_score="0",
                  score="900")
        names = [row["name"] for row in self.page(late, TOTAL, 1)["ranks"]]
        self.assertEqual(names.index(late.player_id), names.index(self.players[10].player_id) + 1)
        self.assertEqual(self.page(late, TOTAL, 1)["rank"], "12")


class PeriodRollover(ServerTest):
    def test_a_new_day_empties_the_day_list_only(self):
        client = self.signed_in()
        client.call("upload_score", player_id=client.player_id, day_score="50", week_score="60", month_score="70",
                    score="80")
        self.server.clock.advance(2 * 3600)       # Tuesday 22:13 becomes Wednesday: same week and month
        lists = {kind: client.call("get_rank", player_id=client.player_id, page="1", num="25", type=kind)["ranks"]
                 for kind in (DAY, WEEK, MONTH, TOTAL)}
        self.assertEqual({kind: [row["score"] for row in rows] for kind, rows in lists.items()},
                         {DAY: [], WEEK: ["60"], MONTH: ["70"], TOTAL: ["80"]})
        self.assertEqual(client.call("get_user_info", player_id=client.player_id)["score"], 80)


if __name__ == "__main__":
    unittest.main()
