#!/usr/bin/env python3
"""tests/web/run.sh puts the test's scripts beside the page only while the test runs: however the run ends
(the test passing or failing, TERM, HUP or INT), they are gone afterwards, the test's program with them,
and whatever else stands in the page's scripts/ stays. The browser test itself is stood in for by a
program that waits."""

import os
import signal
import subprocess
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
RUN = os.path.join(HERE, 'run.sh')
TEST_SCRIPTS = sorted(os.listdir(os.path.join(HERE, 'scripts')))

# Stands in for node: says where it runs, then exits as told or waits to be ended.
STAND_IN = '''#!/bin/sh
echo $$ >"$STAND_IN_PID.tmp"
mv "$STAND_IN_PID.tmp" "$STAND_IN_PID"
[ -n "${STAND_IN_EXIT:-}" ] && exit "$STAND_IN_EXIT"
exec sleep 120
'''


def running(pid):
    try:
        with open(f'/proc/{pid}/stat', encoding='utf-8') as stat:
            return stat.read().rsplit(')', 1)[1].split()[0] != 'Z'
    except OSError:
        return False


class RunRemovesTheScriptsTest(unittest.TestCase):
    def start(self, folder, exit_code=None):
        stand_in = os.path.join(folder, 'node')
        with open(stand_in, 'w', encoding='utf-8') as out:
            out.write(STAND_IN)
        os.chmod(stand_in, 0o755)
        page = os.path.join(folder, 'build-web', 'page')
        os.makedirs(os.path.join(page, 'scripts'))
        with open(os.path.join(page, 'index.html'), 'w', encoding='utf-8') as out:
            out.write('<!DOCTYPE html>\n')
        with open(os.path.join(page, 'scripts', 'mine.txt'), 'w', encoding='utf-8') as out:
            out.write('frames 1\n')
        environment = dict(os.environ, NODE=stand_in, NPM='true', STAND_IN_PID=os.path.join(folder, 'pid'))
        if exit_code is not None:
            environment['STAND_IN_EXIT'] = str(exit_code)
        run = subprocess.Popen(['sh', RUN, os.path.join(folder, 'build-web')], env=environment,
                               stdout=subprocess.DEVNULL)
        deadline = time.monotonic() + 30
        while not os.path.exists(environment['STAND_IN_PID']):
            self.assertIsNone(run.poll(), 'run.sh ended before the test started')
            self.assertLess(time.monotonic(), deadline, 'the test never started')
            time.sleep(0.02)
        with open(environment['STAND_IN_PID'], encoding='utf-8') as pid:
            test_pid = int(pid.read())
        self.addCleanup(lambda: running(test_pid) and os.kill(test_pid, signal.SIGKILL))
        self.addCleanup(lambda: run.poll() is None and run.kill())
        return run, test_pid, os.path.join(page, 'scripts')

    def check_after(self, scripts, test_pid):
        self.assertEqual(sorted(os.listdir(scripts)), ['mine.txt'])
        deadline = time.monotonic() + 10
        while running(test_pid) and time.monotonic() < deadline:
            time.sleep(0.02)
        self.assertFalse(running(test_pid), 'the test outlives run.sh')

    def test_a_signal_ends_the_test_and_removes_the_scripts(self):
        for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            with self.subTest(signal=number.name), tempfile.TemporaryDirectory() as folder:
                run, test_pid, scripts = self.start(folder)
                self.assertEqual(sorted(os.listdir(scripts)), sorted(TEST_SCRIPTS + ['mine.txt']),
                                 'the scripts stand beside the page while the test runs')
                run.send_signal(number)
                try:
                    code = run.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    self.fail('run.sh did not end at the signal')
                self.assertEqual(code, 128 + number)
                self.check_after(scripts, test_pid)

    def test_a_test_that_ends_by_itself_removes_the_scripts_and_keeps_its_code(self):
        for exit_code in (0, 1):
            with self.subTest(exit_code=exit_code), tempfile.TemporaryDirectory() as folder:
                run, test_pid, scripts = self.start(folder, exit_code)
                self.assertEqual(run.wait(timeout=30), exit_code)
                self.check_after(scripts, test_pid)


if __name__ == '__main__':
    unittest.main()
