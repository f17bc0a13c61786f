"""Runs a program in a private tmux server at a fixed size and reads its
screen back: characters, and PC text attributes rebuilt from the colours."""

import argparse
import os
import re
import shlex
import subprocess
import sys
import tempfile
import time

_SGR = re.compile(r'\x1b\[([0-9;]*)m|\x1b[^a-zA-Z]*[a-zA-Z]')
_ANSI_TO_PC = [0, 4, 2, 6, 1, 5, 3, 7]  # curses order -> PC order


def parse_args():
    parser = argparse.ArgumentParser()
    parser.add_argument('--bin', required=True, help='folder of the built programs')
    parser.add_argument('--db', required=True, help='the bundled database folder')
    parser.add_argument('--part', help='N/M: of a test made of M independent parts, run part N only '
                        '(the parts then run side by side as tests of their own)')
    return parser.parse_args()


def parts_to_run(args, parts):
    """The parts a test runs: all of them, or the one --part N/M names. M must
    be the test's number of parts, so that a part added to the test and not to
    the build's list of tests fails rather than going untested."""
    if args.part is None:
        return list(parts)
    number, total = (int(n) for n in args.part.split('/'))
    if total != len(parts):
        raise SystemExit('--part %s: the test has %d parts, not %d' % (args.part, len(parts), total))
    return [parts[number - 1]]


class Session:
    """One program in one tmux server. The program runs in a wrapper shell
    that records its exit status and the terminal modes before and after."""

    def __init__(self, command, cwd, width=80, height=25, env=None):
        self.socket = 'kx%d_%d' % (os.getpid(), int(time.time() * 1000) % 100000)
        self.work = tempfile.mkdtemp(prefix='kolmatrax-e2e-')
        wrapper = os.path.join(self.work, 'wrapper.sh')
        with open(wrapper, 'w') as out:
            out.write('cd %s\n' % shlex.quote(cwd))
            out.write('stty -g > %s/stty.before\n' % self.work)
            out.write('%s\n' % command)
            out.write('echo $? > %s/status.tmp; mv %s/status.tmp %s/status\n' % ((self.work,) * 3))
            out.write('stty -g > %s/stty.after\n' % self.work)
            out.write('sleep 600\n')
        environment = dict(os.environ)
        environment['TERM'] = 'tmux-256color'
        # The drives' run history goes to the session's own scratch folder,
        # never to the user's.
        environment['XDG_DATA_HOME'] = os.path.join(self.work, 'data')
        environment.update(env or {})
        self._tmux('-f', '/dev/null', 'new-session', '-d', '-s', 't', '-x', str(width), '-y', str(height),
                   'bash --norc --noprofile %s' % shlex.quote(wrapper), env=environment)
        self._tmux('set-option', '-g', 'status', 'off')

    def _tmux(self, *args, env=None):
        return subprocess.run(['tmux', '-L', self.socket] + list(args), capture_output=True, text=True,
                              check=True, env=env).stdout

    def close(self):
        subprocess.run(['tmux', '-L', self.socket, 'kill-server'], capture_output=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # --- input ---------------------------------------------------------
    def keys(self, *keys):
        """Sends tmux key names (Enter, Space, Escape) or literal text."""
        for key in keys:
            if key in ('Enter', 'Space', 'Escape', 'BSpace', 'Up', 'Down', 'Left', 'Right', 'C-c', 'C-d'):
                self._tmux('send-keys', '-t', 't', key)
            else:
                self._tmux('send-keys', '-t', 't', '-l', key)

    def line(self, text):
        self.keys(text, 'Enter')

    def burst(self, *keys):
        """Sends keys in one go, as fast typing or a paste delivers them:
        tmux key names (Enter, BSpace, C-d) and literal text alike."""
        self._tmux('send-keys', '-t', 't', *keys)

    # --- screen --------------------------------------------------------
    def grid(self):
        """Rows of [char, fg, bg, bold]; fg/bg None where the default."""
        out = self._tmux('capture-pane', '-p', '-e', '-N', '-t', 't')
        state = {'fg': None, 'bg': None, 'bold': False}
        rows = []
        for text in out.split('\n'):
            row, pos = [], 0
            for match in list(_SGR.finditer(text)) + [None]:
                end = match.start() if match else len(text)
                row += [[c, state['fg'], state['bg'], state['bold']] for c in text[pos:end]]
                if match is None:
                    break
                pos = match.end()
                if match.group(1) is None:
                    continue
                values = iter([int(v or 0) for v in match.group(1).split(';')])
                for v in values:
                    if v == 0:
                        state.update(fg=None, bg=None, bold=False)
                    elif v == 1:
                        state['bold'] = True
                    elif v == 22:
                        state['bold'] = False
                    elif 30 <= v <= 37 or 90 <= v <= 97:
                        state['fg'] = v % 10 + (8 if v >= 90 else 0)
                    elif 40 <= v <= 47 or 100 <= v <= 107:
                        state['bg'] = v % 10 + (8 if v >= 100 else 0)
                    elif v == 39:
                        state['fg'] = None
                    elif v == 49:
                        state['bg'] = None
                    elif v in (38, 48) and next(values) == 5:
                        state['fg' if v == 38 else 'bg'] = next(values)
            rows.append(row)
        return rows

    def text(self, row, col=0, length=None):
        line = ''.join(cell[0] for cell in self.grid()[row])
        line = line.ljust(80)
        return line[col:] if length is None else line[col:col + length]

    def screen(self):
        return '\n'.join('%2d|%s' % (i, ''.join(c[0] for c in r)) for i, r in enumerate(self.grid()))

    def attr(self, row, col):
        """The PC attribute of a cell (light grey on black where default)."""
        _, fg, bg, bold = self.grid()[row][col]
        f = 7 if fg is None else _ANSI_TO_PC[fg & 7] | (fg & 8)
        b = 0 if bg is None else _ANSI_TO_PC[bg & 7] | (bg & 8)
        return (b << 4) | (f | 8 if bold else f)

    def wait_for(self, text, row=None, col=None, timeout=10.0):
        """Waits until text stands at (row, col), anywhere in row, or anywhere."""
        deadline = time.time() + timeout
        # Looked at often at first, then every quarter second: a long wait
        # (a drive in real time) need not keep a core busy reading the screen.
        pause = 0.05
        while True:
            if self.shows(text, row, col):
                return
            if time.time() > deadline:
                raise AssertionError('timed out waiting for %r at %s,%s; screen:\n%s' % (text, row, col, self.screen()))
            time.sleep(pause)
            pause = min(pause * 1.25, 0.25)

    def shows(self, text, row=None, col=None):
        if row is None:
            return any(text in ''.join(c[0] for c in r) for r in self.grid())
        line = self.text(row)
        return line[col:col + len(text)] == text if col is not None else text in line

    # --- the program -----------------------------------------------------
    def exit_status(self, timeout=10.0):
        path = os.path.join(self.work, 'status')
        deadline = time.time() + timeout
        while not os.path.exists(path):
            if time.time() > deadline:
                raise AssertionError('the program did not end; screen:\n%s' % self.screen())
            time.sleep(0.05)
        time.sleep(0.2)  # let the wrapper read the terminal modes again
        with open(path) as f:
            return int(f.read())

    def terminal_restored(self):
        """Line discipline as before, alternate screen off, cursor shown."""
        with open(os.path.join(self.work, 'stty.before')) as f:
            before = f.read()
        with open(os.path.join(self.work, 'stty.after')) as f:
            after = f.read()
        flags = self._tmux('display-message', '-p', '-t', 't', '#{alternate_on} #{cursor_flag}').split()
        return before == after and flags == ['0', '1'], (before, after, flags)

    def program_pid(self, name):
        shell = self._tmux('display-message', '-p', '-t', 't', '#{pane_pid}').strip()
        deadline = time.time() + 5
        while time.time() < deadline:
            found = subprocess.run(['pgrep', '-P', shell, '-x', name], capture_output=True, text=True).stdout.split()
            if found:
                return int(found[0])
            time.sleep(0.05)
        raise AssertionError('no %s process' % name)


def cpu_seconds(pid):
    with open('/proc/%d/stat' % pid) as f:
        fields = f.read().rsplit(')', 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf('SC_CLK_TCK')


class Checker:
    """Collects failures so that one run reports every broken check."""

    def __init__(self):
        self.failures = []

    def check(self, condition, message, session=None):
        if not condition:
            self.failures.append(message + ('\n' + session.screen() if session else ''))

    def equal(self, actual, expected, message, session=None):
        self.check(actual == expected, '%s: expected %r, got %r' % (message, expected, actual), session)

    def finish(self):
        for failure in self.failures:
            print('FAIL:', failure)
        if self.failures:
            sys.exit(1)
        print('ok')
