"""Guest accounts, registration, sign-in, tokens and how passwords are kept."""

import unittest
from unittest import mock

from harness import ServerTest
from kobserver import credentials
from wire import md5


class FirstStart(ServerTest):
    def test_game_init_login_get_user_info(self):
        client = self.server.client()
        guest = client.call("game_init", token=False, language="1", channel="desktop", version_code="12")
        self.assertStatus(guest, 0)
        self.assertNotIn("@", guest["account"])          # guests stay off the sign-in screen's fields
        login = client.sign_in(guest["account"], guest["password"])
        self.assertStatus(login, 0)
        self.assertTrue(login["player_id"].isdigit())
        self.assertRegex(login["token"], r"^[0-9a-f]{32}$")

        info = client.call("get_user_info", player_id=client.player_id)
        self.assertEqual(info, {"status": 0, "name": client.player_id, "photo": 1, "money": 0,
                                "invite_code": info["invite_code"], "has_remind": 0, "props": [], "score": 0})
        self.assertRegex(info["invite_code"], r"^[A-Z2-9]{8}$")

    def test_next_start_signs_in_with_the_saved_guest(self):
        first = self.server.client()
        account, password = first.new_guest()
        second = self.server.client()
        self.assertStatus(second.sign_in(account, password), 0)
        self.assertEqual(second.player_id, first.player_id)
        for device in (first, second):      # both devices stay signed in
            self.assertStatus(device.call("get_user_money", player_id=device.player_id), 0)

    def test_wrong_password_and_unknown_account_look_alike(self):
        account, _ = self.server.client().new_guest()
        for who, password in [(account, "wrong"), ("nobody@example.com", "wrong")]:
            with self.subTest(who=who):
                self.assertEqual(self.server.client().sign_in(who, password), {"status": 1})

    def test_login_wants_the_md5_digest(self):
        account, password = self.server.client().new_guest()
        reply = self.server.client().call("login", token=False, account=account, password=password,
                                          channel="c", version_code="1")
        self.assertStatus(reply, 40)


class Registration(ServerTest):
    def test_register_then_login(self):
        client = self.server.client()
        reply = client.call("register", token=False, account="ann@example.com", password="secret1", language="1")
        self.assertStatus(reply, 0)
        self.assertStatus(client.sign_in("ANN@example.com", "secret1"), 0)     # names ignore case
        self.assertEqual(client.player_id, reply["player_id"])

    def test_refusals(self):
        self.server.client().call("register", token=False, account="bob@example.com", password="secret1",
                                  language="1")
        for account, password, status in [("bob@example.com", "secret2", 12), ("Bob@Example.com", "secret2", 12),
                                          ("bob", "secret2", 40), ("cy@example.com", "short", 40),
                                          ("cy@example.com", "x" * 17, 40)]:
            with self.subTest(account=account, password=password):
                reply = self.server.client().call("register", token=False, account=account, password=password,
                                                  language="1")
                self.assertStatus(reply, status)


class RegistrationCost(ServerTest):
    server_options = {"new_account_limit": 2}

    def test_refused_registrations_hash_nothing(self):
        self.server.client().call("register", token=False, account="taken@example.com", password="secret1",
                                  language="1")
        self.server.client().call("register", token=False, account="second@example.com", password="secret1",
                                  language="1")
        with mock.patch.object(credentials, "hash_digest", wraps=credentials.hash_digest) as hashing:
            for account, status in [("taken@example.com", 12), ("third@example.com", 45), ("bad", 40)]:
                with self.subTest(account=account):
                    reply = self.server.client().call("register", token=False, account=account,
                                                      password="secret1", language="1")
                    self.assertStatus(reply, status)
        self.assertEqual(hashing.call_count, 0)


class StoredPasswords(ServerTest):
    def test_only_salted_slow_hashes_are_stored(self):
        for account in ("p1@example.com", "p2@example.com"):
            self.server.client().call("register", token=False, account=account, password="same-pw", language="1")
        stored = [row[0] for row in self.server.sql(
            "SELECT password_hash FROM players WHERE account IN ('p1@example.com', 'p2@example.com')")]
        self.assertEqual(len(stored), 2)
        for text in stored:
            self.assertRegex(text, r"^pbkdf2_sha256\$1000\$[0-9a-f]{32}\$[0-9a-f]{64}$")
            self.assertNotIn(md5("same-pw"), text)
        self.assertNotEqual(stored[0].split("$")[2], stored[1].split("$")[2])   # one salt per account

    def test_hashes_made_with_other_round_counts_still_verify(self):
        self.server.client().call("register", token=False, account="old@example.com", password="secret1",
                                  language="1")
        self.server.settings.hash_iterations = 1500      # an operator raised the cost later
        try:
            self.assertStatus(self.server.client().sign_in("old@example.com", "secret1"), 0)
        finally:
            self.server.settings.hash_iterations = 1000


class TokenLifetime(ServerTest):
    def test_a_token_expires_and_a_new_sign_in_helps(self):
        client = self.server.client()
        account, password = client.new_guest()
        self.server.clock.advance(self.server.settings.token_ttl + 1)
        self.assertStatus(client.call("get_user_money", player_id=client.player_id), 27)
        client.sign_in(account, password)
        self.assertStatus(client.call("get_user_money", player_id=client.player_id), 0)

    def test_only_the_newest_tokens_of_a_player_stay_live(self):
        first = self.server.client()
        account, password = first.new_guest()
        later = [self.server.client() for _ in range(self.server.settings.sessions_per_player)]
        for device in later:
            self.server.clock.advance(1)
            device.sign_in(account, password)
        self.assertStatus(first.call("get_user_money", player_id=first.player_id), 27)
        for device in later:
            self.assertStatus(device.call("get_user_money", player_id=device.player_id), 0)


if __name__ == "__main__":
    unittest.main()
