"""The body and checksum exactly as the client builds them, and the server's reading of them."""

import unittest

from harness import ServerTest
from kobserver import protocol
from wire import build_body, md5, urlencode


class ClientSigningExamples(unittest.TestCase):
    """The test client's copy of the signing must itself be right before anything rests on it."""

    def test_two_fields_are_sorted_and_signed(self):
        body = build_body({"b": "2", "a": "1"}, "m", "K")
        self.assertEqual(body, ("a=1&b=2&cs=" + md5("ma1b2K")).encode())

    def test_encoding_table(self):
        for text, wire in [(" ", "%20"), (".", "%2e"), ("'", "'"), ("é", "%c3%a9"), ("-_", "%2d%5f"),
                           ("!()*~", "!()*~"), ("a+b", "a%2bb"), ("Az09", "Az09")]:
            with self.subTest(text=text):
                self.assertEqual(urlencode(text), wire)

    def test_no_fields_no_body(self):
        self.assertEqual(build_body({}, "check_props_info", "K", "token"), b"")


class ServerReading(unittest.TestCase):
    def test_server_checksum_matches_the_client(self):
        fields = {"name": "Ann O'Neil é.", "player_id": "7"}
        signed = protocol.parse_body(build_body(fields, "change_photo", "MergeBoard1", "tok"))
        raw = {name: value.encode() for name, value in fields.items()}
        self.assertEqual(signed.fields, raw)
        self.assertEqual(signed.cs, protocol.calc_cs(raw, "change_photo", "MergeBoard1", "tok"))

    def test_extra_text_enters_the_checksum(self):
        self.assertEqual(protocol.calc_cs({"a": b"1"}, "m", "K", "", extra="x"), md5("mp" + md5("x") + "a1K"))

    def test_decoding_table(self):
        for raw, value in [(b"v=a%20b", b"a b"), (b"v=%C3%A9", "é".encode()), (b"v=a+b", b"a+b"),
                           (b"v=", b""), (b"v=%25", b"%")]:
            with self.subTest(raw=raw):
                self.assertEqual(protocol.parse_body(raw).fields["v"], value)

    def test_malformed_bodies(self):
        for raw in [b"v=%zz", b"v=%4", b"v", b"V=1", b"v=1&v=2", b"v=1&&w=2", b"cs=1&cs=2"]:
            with self.subTest(raw=raw), self.assertRaises(protocol.MalformedBody):
                protocol.parse_body(raw)


class RoundTrip(ServerTest):
    def test_awkward_text_survives_the_trip(self):
        # Every byte class the client escapes, through a real call and back out of the database.
        client = self.signed_in()
        name = "Ann é. O'Neil+1 &=%~ 名字"
        reply = client.call("binding_sns", player_id=client.player_id, domain_user_id="u-1.2",
                            head_url="http://pics.example/a b?c=d&e", domain_name=name, domain_type="fb")
        self.assertStatus(reply, 0)
        bound = client.call("get_user_sns", player_id=client.player_id)["domain"]
        self.assertEqual(bound, [{"domain_type": "fb", "domain_name": name, "domain_user_id": "u-1.2",
                                  "head_url": "http://pics.example/a b?c=d&e"}])


if __name__ == "__main__":
    unittest.main()
