"""The real kolmatrax with each kind of audio output: none at all (an
unknown driver), one that plays (SDL's dummy and disk drivers, whose audio
thread runs as a sound card's would). The menu comes up clean and without
the sound library loaded, waiting costs almost nothing, and every way out
still puts the terminal back. The output is opened as a drive starts."""

import os
import shutil
import signal
import tempfile
import time

from cab_session import drive_to_cab, leave_drive_and_finish, write_standing_database
from tmux_harness import Checker, Session, cpu_seconds, parse_args

args = parse_args()
program = os.path.join(args.bin, 'kolmatrax')
check = Checker()
work = tempfile.mkdtemp(prefix='kolmatrax-sound-')
recording = os.path.join(work, 'speaker.raw')


def sound_library_loaded(pid):
    with open('/proc/%d/maps' % pid) as f:
        return 'libSDL2' in f.read()


outputs = (
    ('no output', {'SDL_AUDIODRIVER': 'kolmatrax_no_such_driver'}),
    ('alsa', {'SDL_AUDIODRIVER': 'alsa'}),
    ('dummy', {'SDL_AUDIODRIVER': 'dummy'}),
    ('disk', {'SDL_AUDIODRIVER': 'disk', 'SDL_DISKAUDIOFILE': recording}),
)

for name, env in outputs:
    # Up, quiet, nothing stray on the screen, then out by the menu.
    with Session(program, args.db, env=env) as s:
        s.wait_for('F - Finish Playing Kolmatrax', 15, 22)
        check.equal(s.text(0).strip(), '', '%s: nothing written above the title box' % name, s)
        pid = s.program_pid('kolmatrax')
        check.check(not sound_library_loaded(pid), '%s: the sound library is not loaded for the menu' % name)
        used_before, started = cpu_seconds(pid), time.time()
        time.sleep(2.0)
        share = (cpu_seconds(pid) - used_before) / (time.time() - started)
        check.check(share < 0.02, '%s: waiting at the menu used %.2f%% of a core' % (name, share * 100))
        s.keys('F')
        s.wait_for('Thank you for playing KOLMATRAX - Press a Key', 15, 15)
        s.keys('x')
        check.equal(s.exit_status(), 0, '%s: exit status after Finish' % name)
        restored, detail = s.terminal_restored()
        check.check(restored, '%s: terminal restored after Finish: %r' % (name, detail))
        # The sound libraries' complaints (ALSA's with no sound card) would
        # land on the player's terminal, around the game's screen.
        check.check(all(not row.strip() for row in s.screen().split('\n') for row in [row[3:]]),
                    '%s: nothing left on the terminal after the game' % name, s)
    # Signals still reach the program while the audio thread runs.
    for signame, number in (('SIGINT', signal.SIGINT), ('SIGTERM', signal.SIGTERM)):
        with Session(program, args.db, env=env) as s:
            s.wait_for('D - Drive a Train', 11, 24)
            os.kill(s.program_pid('kolmatrax'), number)
            check.equal(s.exit_status(), 128 + number, '%s: %s exit status' % (name, signame))
            restored, detail = s.terminal_restored()
            check.check(restored, '%s: %s: terminal restored: %r' % (name, signame, detail))

# A drive opens the output: the disk driver is played to from the cab.
database = os.path.join(work, 'db')
write_standing_database(database)
with Session(program, database, env={'SDL_AUDIODRIVER': 'disk', 'SDL_DISKAUDIOFILE': recording}) as s:
    drive_to_cab(s)
    check.check(sound_library_loaded(s.program_pid('kolmatrax')), 'the sound library is loaded for the drive')
    time.sleep(1.0)
    check.check(s.text(0).strip() != '' and not s.shows('ALSA'), 'nothing stray on the cab', s)
    leave_drive_and_finish(s)
    check.equal(s.exit_status(), 0, 'exit status after a drive with sound')
    restored, detail = s.terminal_restored()
    check.check(restored, 'terminal restored after a drive with sound: %r' % (detail,))

check.check(os.path.exists(recording) and os.path.getsize(recording) > 0,
            'the disk driver was played to: the speaker had an output')
shutil.rmtree(work, ignore_errors=True)

check.finish()
