#!/usr/bin/env python3
"""The layer check on small trees made for the purpose: each fault it must
name, and the includes it must let through."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402


def make_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)


class LayerCheckTest(unittest.TestCase):
    def faults(self, files):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, files)
            return check_layers.check(root)

    def test_allowed_includes_pass(self):
        self.assertEqual(self.faults({
            "engine/base/Ref.h": "",
            "engine/Node.h": '#include "engine/base/Ref.h"\n',
            "engine/backend/Backend.h": '#include "engine/Node.h"\n',
            "engine/Director.cpp": '#include "engine/backend/Backend.h"\n',
            "engine/backend/headless/Headless.cpp": '#include "engine/backend/Backend.h"\n',
            "Classes/persist/Store.h": '#include "engine/base/Ref.h"\n',
            "Classes/data/Info.h": '#include "persist/Store.h"\n',
            "Classes/rules/State.h": '#include "data/Info.h"\n#include "Local.h"\n',
            "Classes/rules/Local.h": "",
            "Classes/toolkit/Basic.h": '#include "engine/Node.h"\n',
            "Classes/game/Board.h": '#include "menus/Map.h"\n#include "toolkit/Basic.h"\n',
            "Classes/menus/Map.h": '#include "game/Board.h"\n',
            "Classes/shell/Scene.cpp": '#include "game/Board.h"\n',
        }), [])

    def test_each_upward_include_is_named_with_file_and_line(self):
        cases = [
            ("Classes/data/Info.h", "rules/State.h", "data may not use rules"),
            ("Classes/rules/State.h", "engine/Node.h", "rules may not use engine"),
            ("Classes/net/Call.cpp", "toolkit/Basic.h", "net may not use toolkit"),
            ("engine/Director.cpp", "engine/backend/headless/Headless.h", "engine may not use engine backends"),
            ("Classes/widgets/Scroll.h", "shell/Scene.h", "widgets may not use shell"),
            ("Classes/game/Board.cpp", "shell/Scene.h", "screens may not use shell"),
            ("Classes/toolkit/Basic.cpp", "game/Board.h", "toolkit may not use screens"),
        ]
        targets = {
            "Classes/rules/State.h": "", "engine/Node.h": "", "Classes/toolkit/Basic.h": "",
            "engine/backend/headless/Headless.h": "", "Classes/shell/Scene.h": "", "Classes/game/Board.h": "",
        }
        for source, included, message in cases:
            with self.subTest(source=source):
                files = dict(targets)
                files[source] = "// first line\n#include \"%s\"\n" % included
                faults = self.faults(files)
                self.assertEqual(len(faults), 1, faults)
                self.assertTrue(faults[0].startswith(source + ":2: "), faults[0])
                self.assertIn(message, faults[0])

    def test_a_circle_of_folders_is_named_outside_the_screens(self):
        faults = self.faults({
            "Classes/persist/Store.h": '#include "persist/user/Prefs.h"\n',
            "Classes/persist/user/Prefs.h": '#include "persist/Store.h"\n',
        })
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("circle", faults[0])
        self.assertIn("Classes/persist, Classes/persist/user", faults[0])
        self.assertIn("Classes/persist/Store.h:1", faults[0])

    def test_unknown_includes_are_left_alone(self):
        self.assertEqual(self.faults({"Classes/rules/State.h": '#include "gtest/gtest.h"\n#include <vector>\n'}), [])


if __name__ == "__main__":
    unittest.main()
