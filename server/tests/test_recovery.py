"""Password recovery: a reset code recorded in the outbox, never a mail and never the old password."""

import re
import unittest

from harness import ServerTest


class Recovery(ServerTest):
    server_options = {"recover_address_limit": 0}

    def setUp(self):
        self.account = f"{self.id().rsplit('.', 1)[1]}@example.com"
        reply = self.server.client().call("register", token=False, account=self.account, password="oldpass1",
                                          language="1")
        self.assertStatus(reply, 0)

    def recover(self, email, language="1"):
        return self.server.client().call("do_recover_password", email=email, language=language)

    def mailed_codes(self):
        rows = self.server.sql("SELECT body FROM outbox WHERE to_address = ? ORDER BY id", self.account)
        return [re.search(r"^    (\S+)$", body, re.MULTILINE).group(1) for (body,) in rows]

    def test_the_mailed_code_becomes_the_password(self):
        self.assertEqual(self.recover(self.account.upper()), {"status": 19})
        [code] = self.mailed_codes()
        self.assertStatus(self.server.client().sign_in(self.account, code), 0)
        self.assertStatus(self.server.client().sign_in(self.account, "oldpass1"), 1)
        self.assertStatus(self.server.client().sign_in(self.account, code), 0)

    def test_signing_in_with_the_password_cancels_the_reset(self):
        self.recover(self.account)
        [code] = self.mailed_codes()
        self.server.client().sign_in(self.account, "oldpass1")
        self.assertStatus(self.server.client().sign_in(self.account, code), 1)

    def test_the_code_runs_out(self):
        self.recover(self.account)
        [code] = self.mailed_codes()
        self.server.clock.advance(self.server.settings.reset_code_ttl + 1)
        self.assertStatus(self.server.client().sign_in(self.account, code), 1)
        self.assertStatus(self.server.client().sign_in(self.account, "oldpass1"), 0)

    def test_unknown_and_malformed_addresses(self):
        before = self.server.sql("SELECT COUNT(*) FROM outbox")
        self.assertEqual(self.recover("nobody@example.com"), {"status": 19})    # no hint that it is unknown
        self.assertEqual(self.server.sql("SELECT COUNT(*) FROM outbox"), before)
        self.assertEqual(self.recover("not an address"), {"status": 20})

    def test_chinese_message_and_request_limit(self):
        self.assertEqual(self.recover(self.account, language="2"), {"status": 19})
        self.assertIn("找回密码", self.server.sql("SELECT subject FROM outbox WHERE to_address = ?", self.account)[0])
        self.recover(self.account)
        self.recover(self.account)
        self.assertEqual(self.recover(self.account), {"status": 45})
        self.assertEqual(len(self.mailed_codes()), 3)


if __name__ == "__main__":
    unittest.main()
