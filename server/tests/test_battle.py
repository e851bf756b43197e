"""The battle calls: ready, match, skills and grid counts between two players."""

import unittest

from harness import ServerTest
from kobserver.battle import ROOM_IDLE


class Battle(ServerTest):
    def setUp(self):
        self.server.clock.advance(ROOM_IDLE + 1)     # rooms left by an earlier test are over

    def test_two_players_meet_and_trade_skills(self):
        ann, bob, eve = self.signed_in(), self.signed_in(), self.signed_in()
        for client, name in [(ann, "Ann"), (bob, "Bob"), (eve, "Eve")]:
            self.assertStatus(client.call("user_battle_ready", player_id=client.player_id, name=name), 0)

        waiting = ann.call("battle_match", player_id=ann.player_id)
        self.assertEqual((waiting["status"], waiting["z"], waiting["name"]), (9, 0, ""))
        room = waiting["room_id"]
        joined = bob.call("battle_match", player_id=bob.player_id)
        self.assertEqual((joined["status"], joined["room_id"], joined["name"]), (0, room, "Ann"))
        self.assertEqual(ann.call("battle_match", player_id=ann.player_id)["name"], "Bob")

        self.assertEqual(ann.call("battle_update_skill", player_id=ann.player_id, room_id=room, skill="freeze"),
                         {"status": 0, "room_id": room})
        self.assertEqual(bob.call("user_check_battle", player_id=bob.player_id, room_id=room, grid_num="10"),
                         {"status": 0, "room_id": room, "grid_num": -1, "skills": ["freeze"], "name": "Ann"})
        self.assertEqual(ann.call("user_check_battle", player_id=ann.player_id, room_id=room, grid_num="12"),
                         {"status": 0, "room_id": room, "grid_num": 10, "skills": [], "name": "Bob"})
        self.assertEqual(bob.call("user_check_battle", player_id=bob.player_id, room_id=room, grid_num="11")["skills"],
                         [])     # a skill is delivered once

        self.assertStatus(eve.call("battle_update_skill", player_id=eve.player_id, room_id=room, skill="x"), 50)
        self.assertStatus(eve.call("user_check_battle", player_id=eve.player_id, room_id=room, grid_num="1"), 50)
        self.assertStatus(bob.call("user_check_battle", player_id=bob.player_id, room_id=room, grid_num="37"), 40)

    def test_ready_again_leaves_the_old_room(self):
        ann, bob = self.signed_in(), self.signed_in()
        ann.call("battle_match", player_id=ann.player_id)
        room = bob.call("battle_match", player_id=bob.player_id)["room_id"]
        ann.call("user_battle_ready", player_id=ann.player_id, name="Ann")
        self.assertEqual(ann.call("battle_match", player_id=ann.player_id)["status"], 9)
        self.assertStatus(bob.call("user_check_battle", player_id=bob.player_id, room_id=room, grid_num="1"), 50)

    def test_refusals_carry_the_code_in_z(self):
        ann = self.signed_in()
        ann.token = "0" * 32
        self.assertEqual(ann.call("battle_match", player_id=ann.player_id), {"status": 41, "z": 41})


if __name__ == "__main__":
    unittest.main()
