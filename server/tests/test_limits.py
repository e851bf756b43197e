"""Limits on failed sign-ins per account and per address, and on new accounts per address."""

import threading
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


class Bursts(ServerTest):
    # A slow hash leaves a wide gap between checking a limit and learning the outcome.
    server_options = {"account_fail_limit": 5, "address_fail_limit": 1000, "hash_iterations": 20000}

    def burst(self, account, passwords):
        statuses = [None] * len(passwords)
        start = threading.Barrier(len(passwords))

        def guess(n):
            start.wait()
            statuses[n] = self.server.client().sign_in(account, passwords[n])["status"]

        threads = [threading.Thread(target=guess, args=(n,)) for n in range(len(passwords))]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        return statuses

    def test_guesses_sent_at_once_are_limited_as_guesses_one_by_one(self):
        register(self.server, "burst@example.com", "rightpw")
        statuses = self.burst("burst@example.com", ["wrong%d" % n for n in range(60)])
        self.assertEqual(sorted(statuses), [1] * 5 + [45] * 55)
        self.assertStatus(self.server.client().sign_in("burst@example.com", "rightpw"), 45)

    def test_a_right_guess_in_a_burst_frees_only_the_checks_before_it(self):
        register(self.server, "early@example.com", "rightpw")
        statuses = self.burst("early@example.com", ["wrong%d" % n for n in range(39)] + ["rightpw"])
        # One by one, at most 5 guesses come before the right one and 5 after it.
        self.assertLessEqual(len([s for s in statuses if s != 45]), 11, statuses)
        self.assertEqual(set(statuses) - {0, 1, 45}, set())

    def test_a_right_password_leaves_no_failure_behind(self):
        register(self.server, "clean@example.com", "rightpw")
        counted = "SELECT COUNT(*) FROM attempts WHERE subject IN ('clean@example.com', '127.0.0.1')"
        before = self.server.sql(counted)
        for _ in range(8):
            self.assertStatus(self.server.client().sign_in("clean@example.com", "rightpw"), 0)
        self.assertEqual(self.server.sql(counted), before)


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
