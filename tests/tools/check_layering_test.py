#!/usr/bin/env python3
"""The layering check on small source trees: each case is a tree, whether the
check must pass, and the words its complaint must contain."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check-layering")

TABLE = """# bottom up
engine: core render
game: core combat match
content:
"""

# A tree where every include goes down.
CLEAN = {
    "tools/layering.txt": TABLE,
    "engine/core/Object.h": "#pragma once\n",
    "engine/render/Mesh.h": '#include "engine/core/Object.h"\n',
    "game/core/Health.h": '#include "engine/render/Mesh.h"\n#include <vector>\n',
    "game/combat/HitPoint.cpp": '#include "game/combat/HitPoint.h"\n#include "game/core/Health.h"\n',
    "game/combat/HitPoint.h": "#pragma once\n",
    "game/match/Score.cpp": '#include "game/combat/HitPoint.h"\n#include "LocalHelper.h"\n',
    "game/match/CMakeLists.txt": "add_library(game_match STATIC Score.cpp)\n"
                                 "target_link_libraries(game_match PUBLIC game_combat game_core engine_render)\n",
    "content/arena/Arena.cpp": '#include "game/match/Score.h"\n#include "content/menu/Menu.h"\n',
    "content/menu/Menu.cpp": '#include "content/arena/Arena.h"\n',
}


def tree(**changes):
    files = dict(CLEAN)
    for path, text in changes.items():
        path = path.replace("__", "/").replace("_DOT_", ".")
        if text is None:
            files.pop(path, None)
        else:
            files[path] = text
    return files


CASES = [
    # (name, files, passes, words in the complaint)
    ("clean tree", CLEAN, True, ["every include and link goes down"]),
    ("engine includes game",
     tree(engine__core__Object_DOT_h='#pragma once\n#include "game/core/Health.h"\n'), False,
     ["engine/core/Object.h:2 includes game/core/Health.h", "engine may not include game"]),
    ("engine includes content",
     tree(engine__render__Mesh_DOT_cpp='#include "content/arena/Arena.h"\n'), False,
     ["engine/render/Mesh.cpp:1 includes content/arena/Arena.h", "engine may not include content"]),
    ("game includes content",
     tree(game__core__Health_DOT_cpp='  #  include "content/menu/Menu.h"\n'), False,
     ["game/core/Health.cpp:1 includes content/menu/Menu.h", "game may not include content"]),
    ("lower area includes a higher one",
     tree(game__combat__HitPoint_DOT_h='#pragma once\n#include "game/match/Score.h"\n'), False,
     ["game/combat/HitPoint.h:2 includes game/match/Score.h", "game/match is above game/combat",
      "game/combat and game/match include each other"]),
    ("engine area above another",
     tree(engine__core__Object_DOT_cpp='#include "engine/render/Mesh.h"\n'), False,
     ["engine/render is above engine/core"]),
    ("an area missing from the table",
     tree(game__shop__Store_DOT_cpp='#include "game/core/Health.h"\n'), False,
     ["game/shop: an area missing from tools/layering.txt"]),
    ("an area linking one above it",
     tree(game__combat__CMakeLists_DOT_txt="target_link_libraries(game_combat PUBLIC game_core\n  game_match)  # game_ai\n"),
     False, ["game/combat/CMakeLists.txt:2 links game_match, which is above game/combat"]),
    ("content with its own order",
     tree(tools__layering_DOT_txt=TABLE.replace("content:", "content: arena menu")), False,
     ["content/arena/Arena.cpp:2 includes content/menu/Menu.h", "content/menu is above content/arena",
      "content/arena and content/menu include each other"]),
    ("a commented include",
     tree(game__core__Health_DOT_cpp='// #include "game/match/Score.h"\n/* #include "game/match/Score.h" */\n'),
     True, []),
]


class CheckLayeringTest(unittest.TestCase):
    def test_cases(self):
        for name, files, passes, words in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                for path, text in files.items():
                    os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                    with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                        f.write(text)
                run = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
                self.assertEqual(run.returncode == 0, passes, run.stdout + run.stderr)
                for word in words:
                    self.assertIn(word, run.stdout + run.stderr)

    def test_this_checkout_passes(self):
        run = subprocess.run([sys.executable, CHECK], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)


if __name__ == "__main__":
    unittest.main()
