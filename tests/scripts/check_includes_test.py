#!/usr/bin/env python3
"""The layer check on small trees: what it lets through and what it names."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-includes.py")

# A tree that follows the layers, with the exceptions the checker still accepts.
BASE = {
    "engine/Runtime/Log.h": "#pragma once\n",
    "engine/Scene/Scene.h": '#include "engine/Runtime/Log.h"\n',
    "platform/Sdk.h": '#include "engine/Scene/Scene.h"\n',
    "game/Main.h": '#include "platform/Sdk.h"\n#include "UI/Carousel/CarouselDataConfig.h"\n',
    "game/UIBack.cpp": '#include "UI/UIManager.h"\n',
    "game/GameTypes.cpp": '#include "Procedure/LoginProcedure.h"\n',
    "game/UI/UIManager.h": '#include "Main.h"\n#include "Account/Login.h"\n',
    "game/UI/Carousel/CarouselDataConfig.h": "#pragma once\n",
    "game/Procedure/LoginProcedure.h": "#pragma once\n",
    "game/Account/Login.h": "#pragma once\n",
    "game/Account/Login.cpp": '#include "Login.h"\n',
    "game/Account/NetAccountData.h": "#pragma once\n",
    "game/Achieve/AchieveComponent.h": '#include "Account/NetAccountData.h"\n',
    "game/Resource/ResourceSystem.cpp": '#include "Main.h"\n',
    "game/Procedure/LoginProcedure.cpp": '#include "Main.h"\n',
    "game/Core/CoreComponent.cpp": '#include "UI/UIManager.h"\n',
    "app/main.cpp": '#include "Main.h"\n#include "engine/Runtime/Log.h"\n',
}

# (what the tree has, files added or replaced (None removes one), whether it passes, texts the report names)
CASES = [
    ("a tree that follows the layers passes", {}, True, []),
    ("the engine including the platform fails", {"engine/Scene/Scene.h": '#pragma once\n#include "platform/Sdk.h"\n'},
     False, ['engine/Scene/Scene.h:2: #include "platform/Sdk.h"', "engine may not include platform"]),
    ("a lower engine folder including a higher one fails",
     {"engine/Runtime/Player.cpp": '#include "engine/Scene/Scene.h"\n'},
     False, ['engine/Runtime/Player.cpp:1: #include "engine/Scene/Scene.h"', "Runtime may not include Scene"]),
    ("the game's account including its UI through the game's include folder fails",
     {"game/Account/Login.cpp": '#include "Login.h"\n\n#include "UI/UIManager.h"\n'},
     False, ['game/Account/Login.cpp:3: #include "UI/UIManager.h"', "Account may not include UI"]),
    ("the platform including the game fails", {"platform/Screens/Screen.cpp": '#include "game/Main.h"\n'},
     False, ["platform may not include game"]),
    ("a registry of the types above it may include them", {}, True, []),
    ("an include of a file that is not there fails", {"game/Tool/Timer.cpp": '#include "Tool/Missing.h"\n'},
     False, ['game/Tool/Timer.cpp:1: #include "Tool/Missing.h": no such file']),
    ("a folder without a place in the order fails", {"engine/Physics/Body.h": "#pragma once\n"},
     False, ["engine/Physics/Body.h: folder engine/Physics has no place"]),
    ("an include of a file outside the roots fails", {"tests/Fixture.h": "#pragma once\n",
                                                      "engine/Scene/Scene.h": '#include "tests/Fixture.h"\n'},
     False, ["outside engine, platform, game and app"]),
    ("an accepted exception that is gone has to leave the list", {"game/UIBack.cpp": None},
     False, ["game/. no longer includes game/UI/UIManager.h"]),
    ("a known exception from a folder it was not accepted for fails",
     {"game/Account/Login.cpp": '#include "UI/Carousel/CarouselDataConfig.h"\n'}, False,
     ["Account may not include UI"]),
    ("a file beside the wiring that is not wiring may not include what it may",
     {"game/Main.cpp": '#include "Procedure/LoginProcedure.h"\n'}, False,
     ['game/Main.cpp:1: #include "Procedure/LoginProcedure.h": . may not include Procedure']),
    ("a commented-out or system include is not read",
     {"engine/Runtime/Time.h": '// #include "engine/UI/Text.h"\n#include <vector>\n'}, True, []),
]


def run(files):
    with tempfile.TemporaryDirectory(prefix="check_includes_test_") as top:
        for path, text in files.items():
            if text is None:
                continue
            os.makedirs(os.path.join(top, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(top, path), "w", encoding="utf-8") as out:
                out.write(text)
        done = subprocess.run([sys.executable, CHECKER, "--root", top], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


class CheckIncludesTest(unittest.TestCase):
    def test_cases(self):
        for name, change, passes, texts in CASES:
            with self.subTest(name):
                code, report = run({**BASE, **change})
                self.assertEqual(code == 0, passes, report)
                for text in texts:
                    self.assertIn(text, report)


if __name__ == "__main__":
    unittest.main()
