"""Limits on failed sign-ins per account and per address, and on new accounts per address."""

import unittest

from harness import ServerTest


def register(server, account, password="secret1"):
    reply = server.client().call("register", token=False, account=account, password=password, language="1")
    assert reply["status"] == 0, reply


class PerAccount(ServerTest):
    server_options = {"account_fail_limit": 3, "address_fail_limit": 100}

    def test_an_account_locks_after_its_failures_until_the_window_passes(self):
        register(self.server, "lock@example.com")
        register(self.server, "free@example.com")
        attempts = [self.server.client().sign_in("lock@example.com", "wrong")["status"] for _ in range(3)]
        self.assertEqual(attempts, [1, 1, 1])
        self.assertStatus(self.server.client().sign_in("lock@example.com", "secret1"), 45)   # even the right one
        self.assertStatus(self.server.client().sign_in("free@example.com", "secret1"), 0)    # others are not hit
        self.server.clock.advance(self.server.settings.fail_window + 1)
        self.assertStatus(self.server.client().sign_in("lock@example.com", "secret1"), 0)

    def test_a_success_clears_the_account_count(self):
        register(self.server, "mixed@example.com")
        for password in ["wrong", "wrong", "secret1", "wrong", "wrong", "secret1"]:
            reply = self.server.client().sign_in("mixed@example.com", password)
        self.assertStatus(reply, 0)

    def test_a_wrong_old_password_on_rename_counts(self):
        client = self.server.client()
        account, password = client.new_guest()
        for _ in range(3):
            reply = client.call("change_account_name", old_account=account, new_account="new@example.com",
                                old_password="wrong", new_password="secret1", player_id=client.player_id,
                                name=client.player_id)
            self.assertStatus(reply, 1)
        self.assertStatus(self.server.client().sign_in(account, password), 45)


class PerAddress(ServerTest):
    server_options = {"account_fail_limit": 100, "address_fail_limit": 4}

    def test_an_address_locks_after_failures_on_many_accounts(self):
        register(self.server, "fresh@example.com")
        for n in range(4):
            self.assertStatus(self.server.client().sign_in(f"guess{n}@example.com", "wrong"), 1)
        self.assertStatus(self.server.client().sign_in("fresh@example.com", "secret1"), 45)
        self.server.clock.advance(self.server.settings.fail_window + 1)
        self.assertStatus(self.server.client().sign_in("fresh@example.com", "secret1"), 0)


class NewAccounts(ServerTest):
    server_options = {"new_account_limit": 2}

    def test_guest_accounts_per_address_per_hour(self):
        client = self.server.client()
        statuses = [client.call("game_init", token=False, language="1", channel="c", version_code="1")["status"]
                    for _ in range(3)]
        self.assertEqual(statuses, [0, 0, 45])
        self.server.clock.advance(3601)
        self.assertStatus(client.call("game_init", token=False, language="1", channel="c", version_code="1"), 0)


if __name__ == "__main__":
    unittest.main()
