"""The friend filter: posted platform ids against the players' bindings."""

import unittest
import urllib.parse

from harness import ServerTest
from test_platforms import platform_sign_in
from kobserver.status import BAD_REQUEST
from wire import post


def filter_body(ids, domain="fb", me="me-1"):
    """The body the client posts: each id percent-encoded, joined by ",", then the form encoding."""
    joined = ",".join(urllib.parse.quote(i, safe="") for i in ids)
    return urllib.parse.urlencode({"domain_type": domain, "domain_user_id": me, "other_ids": joined}).encode()


class FriendFilter(ServerTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        for user_id in ("fb-1", "a&b=c", "100%", "x,y", "名字"):
            assert platform_sign_in(cls.server.client(), user_id, "fb")["status"] == 0
        assert platform_sign_in(cls.server.client(), "weibo-only", "weibo")["status"] == 0
        # Sign-in refuses control characters in a platform id; a platform's own
        # ids may still hold one, so this binding is made by hand.
        player = cls.server.sql("SELECT player_id FROM bindings WHERE domain_user_id = 'fb-1'")[0][0]
        cls.server.sql("INSERT INTO bindings VALUES (?, 'renren', 'line\nbreak', 'L', '', 0)", player)

    def resolve(self, ids, domain="fb"):
        code, reply = post(self.port, "friend_filter", filter_body(ids, domain))
        self.assertEqual(code, 200)
        return reply

    def test_each_id_is_answered_in_order_by_its_binding(self):
        self.assertEqual(self.resolve(["nobody", "fb-1", "weibo-only", "fb-1"]), [0, 1, 0, 1])
        self.assertEqual(self.resolve(["weibo-only", "fb-1"], "weibo"), [1, 0])
        self.assertEqual(self.resolve(["line", "line\nbreak"], "renren"), [0, 1])

    def test_hostile_ids_arrive_intact_and_add_no_field(self):
        cases = [
            (["a&b=c"], [1]),
            (["a"], [0]),                       # the part before "&" is no id of its own
            (["100%"], [1]),
            (["x,y"], [1]),                     # a "," inside an id does not split it
            (["x", "y"], [0, 0]),
            (["line\nbreak"], [0]),              # not bound on fb
            (["line"], [0]),
            (["名字", "fb-1&domain_type=weibo"], [1, 0]),
        ]
        for ids, expected in cases:
            with self.subTest(ids=ids):
                self.assertEqual(self.resolve(ids), expected)

    def test_the_plain_concatenation_lets_an_id_change_a_field(self):
        # What an unencoded body would do: "&domain_type=weibo" inside an id
        # gives the field twice, and the filter refuses rather than guess.
        body = b"domain_type=fb&domain_user_id=me&other_ids=fb-1&domain_type=weibo"
        code, reply = post(self.port, "friend_filter", body)
        self.assertEqual((code, reply), (200, {"status": BAD_REQUEST}))

    def test_no_friends_give_an_empty_array(self):
        self.assertEqual(self.resolve([]), [])

    def test_bad_bodies_get_a_status_object(self):
        for body in (b"", b"domain_type=fb", b"domain_type=gree&domain_user_id=me&other_ids=fb-1",
                     b"domain_type=fb&domain_user_id=me&other_ids=%ff", b"\xff\xfe"):
            with self.subTest(body=body):
                code, reply = post(self.port, "friend_filter", body)
                self.assertEqual(code, 200)
                self.assertIsInstance(reply, dict)
                self.assertEqual(reply["status"], BAD_REQUEST)


if __name__ == "__main__":
    unittest.main()
