#!/usr/bin/env python3
"""A pinned winning round, dumped frame by frame, manual and automatic.

At no frame may the celebration's content, the lit pay line or the block's
win notice stand while a reel spins (its ScrollView's isAutoPlay) for a later
round; the celebration never stands over the message dialog; the dialog opens
once the plate has counted up to the whole win; the bar's gold rolls up with
the plate.

    win-frames.py PROGRAM WORK_DIR
"""

import json
import os
import shutil
import subprocess
import sys

# The first round from this start instant wins 16 at X1.
START_TIME = "1798200000.404"
WIN = 16
GOLD_AFTER_BET = 999

ENTER = """frames 3
click acceptButton
frames 5
platform login-as 小明
platform age 30
click loginAccountButton
wait 1
click newGameButton
frames 3
click levelGameObject
frames 2
"""

PARTS = ["/UI/Game/Reels", "/UI/Game/winCelebration/content", "/UI/Game/ResourceBar/GoldPanel/textGold"]


def find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None


def component(node, kind):
    for c in node.get("components", []):
        if c.get("type") == kind:
            return c
    return None


def decode_all(text):
    decoder = json.JSONDecoder()
    docs, at = [], 0
    while True:
        while at < len(text) and text[at].isspace():
            at += 1
        if at >= len(text):
            return docs
        doc, at = decoder.raw_decode(text, at)
        docs.append(doc)


def run(program, work, name, actions, extra_parts, frames):
    data = os.path.join(work, name)
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    parts = PARTS + extra_parts
    lines = [ENTER, actions]
    for _ in range(frames):
        lines.append("frames 1\n" + "".join(f"dump {p}\n" for p in parts))
    script = os.path.join(data, "script.txt")
    with open(script, "w", encoding="utf-8") as out:
        out.write("".join(lines))
    env = dict(os.environ, LUCKYREELS_START_TIME=START_TIME, SDL_AUDIODRIVER="dummy")
    done = subprocess.run([program, "--headless", "--script", script, "--data-dir", data], env=env,
                          capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"win-frames: {name}: exit {done.returncode}: {done.stderr.strip()}")
    docs = decode_all(done.stdout)
    if len(docs) != frames * len(parts):
        sys.exit(f"win-frames: {name}: {len(docs)} dumps, expected {frames * len(parts)}")
    return [docs[i:i + len(parts)] for i in range(0, len(docs), len(parts))]


def frame_state(dumps):
    reels, content, gold = dumps[0], dumps[1], dumps[2]
    spinning = any((component(find(reels, f"Reel{i}"), "UI.TarqUI.ScrollView") or {}).get("isAutoPlay")
                   for i in (1, 2, 3))
    line = find(reels, "winLine")
    amount = find(content, "amountText")
    return {
        "spinning": spinning,
        "line": bool(line and line.get("active")),
        "content": bool(content.get("active")),
        "amount": component(amount, "Engine.Text").get("text") if amount else "",
        "gold": component(gold, "Engine.Text").get("text"),
    }


def main():
    program, work = sys.argv[1], sys.argv[2]
    failures = []

    def check(condition, message):
        if not condition:
            failures.append(message)

    # Manual: the prompt first, so that the dialog exists to be dumped; the round from 5.4 s to 7 s.
    frames = run(program, work, "manual", "click promptButton\nframes 1\nkey return\nframes 1\n"
                 "click spinButton\nwait 5.4\n", ["/UI/MessageUI"], 96)
    last = None
    opened = None
    for index, dumps in enumerate(frames):
        state = frame_state(dumps)
        state["message"] = bool(dumps[3].get("active"))
        at = f"manual frame {index}"
        check(not (state["spinning"] and (state["content"] or state["line"])), f"{at}: a win over spinning reels")
        check(not (state["message"] and state["content"]), f"{at}: the celebration over the dialog")
        if state["content"] and state["amount"]:
            check(state["gold"] == str(GOLD_AFTER_BET + int(float(state["amount"]))),
                  f"{at}: the bar shows {state['gold']} while the plate shows {state['amount']}")
        if state["message"] and opened is None:
            opened = index
            check(last is not None and last["content"] and last["amount"] == str(WIN),
                  f"{at}: the dialog opened before the plate had counted up: {last}")
            check(state["gold"] == str(GOLD_AFTER_BET + WIN), f"{at}: the bar shows {state['gold']}")
        last = state
    check(opened is not None, "manual: the dialog never opened")

    # Automatic: from just before the first win to past the start of the second round.
    frames = run(program, work, "automatic", "click autoButton\nwait 5.4\n", ["/UI/AnimBlock/notice"], 260)
    seen = {"content": 0, "spinning_after": 0, "notice": 0}
    for index, dumps in enumerate(frames):
        state = frame_state(dumps)
        notice = dumps[3]
        notice_text = component(find(notice, "noticeText"), "Engine.Text").get("text")
        notice_shown = bool(notice.get("active")) and bool(notice_text)
        at = f"automatic frame {index}"
        check(not (state["spinning"] and (state["content"] or state["line"] or notice_shown)),
              f"{at}: a win over reels spinning for the next round")
        if notice_shown and state["content"]:
            check(state["amount"] == str(WIN), f"{at}: the notice says {notice_text} while the plate shows "
                  f"{state['amount']}")
        seen["content"] += state["content"]
        seen["notice"] += notice_shown
        seen["spinning_after"] += state["spinning"] and seen["content"] > 0
    check(seen["content"] > 0, "automatic: no celebration")
    check(seen["notice"] > 0, "automatic: no notice")
    check(seen["spinning_after"] > 0, "automatic: the next round never started")

    for message in failures[:20]:
        print("win-frames:", message)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
