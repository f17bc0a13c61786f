"""kolmatrax-data check, dump and build as a user runs them: exit statuses,
the exact report on standard output, one line on standard error for a bad
input, nothing drawn on the terminal, and dump then build giving back the
same bytes, also for every file of the bundled database."""

import os
import shutil
import subprocess
import tempfile

from tmux_harness import Checker, parse_args

args = parse_args()
program = os.path.abspath(os.path.join(args.bin, 'kolmatrax-data'))
check = Checker()
folder = tempfile.mkdtemp(prefix='kolmatrax-data-cli-')

DATABASE_EXTENSIONS = ('.rou', '.cls', '.sch', '.gra', '.spd', '.wng', '.plc', '.ntl',
                       '.stn', '.tmg', '.sgl', '.lmd', '.tef')

LMD_HEADER = ('weight,max_te,red_te,up_yellow_te,yellow_te,overload_trip,max_cont,notch_at_0,'
              'max_cont_at,count_max,trip_count,max_speed,trip_speed,min_locos,max_locos,min_load,'
              'max_load,air_brake,vacuum_brake,eth_index,brake_curve,range_bottom,range_top,loco_type')

CSV_FILES = {
    'ROUTE.rou.csv': 'description,gradients_file,speeds_file,warnings_file,places_file,neutrals_file,'
                     'scheds_file,pws_number,distance\n'
                     '"  Fixture, Main Line",KXA,KXA,KXA,KXA,KXA,KXA,2,45.9\n',
    'KXA.gra.csv': 'gradient,until\n0,1.5\n-200,3.25\n100,400\n',
    'KXA.ntl.csv': '# no neutral section before the end\nuntil\n400\n',
    'CLASS.cls.csv': 'description,data_file,effort_file\nClass 47,C47,C47\n',
    'C47.lmd.csv': LMD_HEADER + '\n117,62000,55000,50000,40000,1,9,5,20,1,10,95,100,1,2,0,12,1,1,66,0,47001,47999,1\n',
    'C47.tef.csv': 'mph,te\n0,62000\n1,61000.5\n2,60000\n',
}


def run(*arguments, cwd=folder):
    result = subprocess.run([program, *arguments], cwd=cwd, capture_output=True, text=True,
                            stdin=subprocess.DEVNULL, env=dict(os.environ, TERM='xterm'))
    return result.returncode, result.stdout, result.stderr


def read(path):
    with open(path, 'rb') as f:
        return f.read()


try:
    for name, text in CSV_FILES.items():
        with open(os.path.join(folder, name), 'w') as f:
            f.write(text)

    status, out, err = run('build', *CSV_FILES)
    check.equal((status, out, err), (0, '', ''), 'build of every CSV file')
    check.equal(len(read(os.path.join(folder, 'KXA.gra'))), 24, 'three gradient records')
    check.equal(len(read(os.path.join(folder, 'C47.tef'))), 800, 'a whole effort table')

    # dump then build gives back the same bytes, into another folder.
    os.mkdir(os.path.join(folder, 'again'))
    for name in CSV_FILES:
        binary = name[:-len('.csv')]
        status, out, err = run('dump', binary)
        check.equal((status, err), (0, ''), 'dump of ' + binary)
        with open(os.path.join(folder, 'again', name), 'w') as f:
            f.write(out)
        status, _, err = run('build', os.path.join('again', name), '-o', 'again')
        check.equal((status, err), (0, ''), 'build of the dump of ' + binary)
        check.equal(read(os.path.join(folder, 'again', binary)), read(os.path.join(folder, binary)),
                    'dump then build of ' + binary)
    check.equal(run('dump', 'KXA.gra')[1], 'gradient,until\n0,1.5\n-200,3.25\n100,400\n', 'the dump of KXA.gra')

    # check: names, warnings, statuses; no terminal control sequences at all.
    status, out, err = run('check', 'KXA.gra', 'ROUTE.rou', 'CLASS.cls', 'C47.lmd', 'C47.tef')
    check.equal(status, 1, 'check finds the missing member files')
    check.equal(out, 'KXA.gra\nROUTE.rou\n'
                     ' WARNING: Node 1 - File KXA.spd not found\n'
                     ' WARNING: Node 1 - File KXA.wng not found\n'
                     ' WARNING: Node 1 - File KXA.plc not found\n'
                     ' WARNING: Node 1 - File KXA.sch not found\n'
                     'CLASS.cls\nC47.lmd\nC47.tef\n', 'the check report')
    check.equal(err, '', 'nothing on standard error')
    check.check('\x1b' not in out, 'check draws no screen')
    check.equal(run('check', 'KXA.gra', 'KXA.ntl'), (0, 'KXA.gra\nKXA.ntl\n', ''), 'good files pass')

    # A malformed row: exit status 2, one line naming file, line and field,
    # and the file there untouched.
    with open(os.path.join(folder, 'KXA.gra.csv'), 'w') as f:
        f.write('gradient,until\n0,1.5\n-200,four\n')
    before = read(os.path.join(folder, 'KXA.gra'))
    status, out, err = run('build', 'KXA.gra.csv')
    check.equal((status, out, err), (2, '', 'KXA.gra.csv:3: field until: "four" is not a number\n'),
                'a malformed row stops the build')
    check.equal(read(os.path.join(folder, 'KXA.gra')), before, 'the file stays as it was')
    check.check(not os.path.exists(os.path.join(folder, 'KXA.GBK')), 'no backup made')

    status, out, err = run('check', 'NOPE.sgl', 'KXA.gra')
    check.equal((status, out, err), (2, 'KXA.gra\n', 'kolmatrax-data check: NOPE.sgl: No such file or directory\n'),
                'an unreadable file named with the program, and the files after it still checked')
    status, out, err = run('dump', 'notes.txt')
    check.equal(status, 2, 'dump of a file of no known type')
    check.equal(err.count('\n'), 1, 'one line on standard error')

    # Output that cannot be written fails the command, saying why.
    with open('/dev/full', 'w') as full:
        result = subprocess.run([program, 'dump', 'KXA.gra'], cwd=folder, stdout=full, stderr=subprocess.PIPE,
                                text=True, stdin=subprocess.DEVNULL)
    check.equal(result.returncode, 2, 'dump into a full disc')
    check.check('No space left on device' in result.stderr, 'the reason is given: ' + result.stderr)

    status, out, err = run('frob')
    check.equal(status, 2, 'an unknown subcommand')
    check.check('"frob"' in err and 'A subcommand is required' not in err, 'the unknown subcommand is named: ' + err)

    for command in ('check', 'dump', 'build'):
        status, out, _ = run(command, '--help')
        check.equal(status, 0, command + ' --help')
        check.check('Usage:' in out, command + ' --help shows its usage')

    status, out, err = run('--version')
    check.equal((status, err), (0, ''), '--version needs no subcommand')
    check.check(out.startswith('kolmatrax-data ') and len(out.strip()) > len('kolmatrax-data'),
                '--version names the program and version: %r' % out)
    status, out, _ = run('--help')
    check.check('Usage: kolmatrax-data ' in out, 'Usage names the program, not its path: %r' % out)
    listed = [line for line in out.split('\n') if line.startswith('  ') and line.split()
              and line.split()[0] in ('check', 'dump', 'build', 'warnings', 'reverse', 'edit', 'replay',
                                      'runtime', 'book', 'profile')]
    check.equal(len(listed), 10, 'every subcommand listed: %r' % out)
    for line in listed:
        check.check(len(line) < 80, 'subcommand line within 80 columns: %r' % line)
        check.check(line.split(None, 1)[1][0].isupper(), 'description begins with a capital: %r' % line)

    # The chart has colour codes only on a terminal, or with --color.
    database = os.path.abspath(args.db)
    for extra, coloured in (([], False), (['--color'], True), (['--plain'], False)):
        status, out, err = run('profile', '--db', database, *extra)
        check.equal((status, err), (0, ''), 'profile %r' % extra)
        check.equal('\x1b[' in out, coloured, 'colour codes in a redirected chart with %r' % extra)

    # Every file of the bundled database survives dump then build unchanged.
    database = os.path.abspath(args.db)
    bundled = [n for n in sorted(os.listdir(database)) if n.lower().endswith(DATABASE_EXTENSIONS)]
    os.mkdir(os.path.join(folder, 'bundled'))
    for name in bundled:
        status, out, err = run('dump', os.path.join(database, name))
        check.equal((status, err), (0, ''), 'dump of bundled ' + name)
        csv = os.path.join(folder, 'bundled', name + '.csv')
        with open(csv, 'w') as f:
            f.write(out)
        status, _, err = run('build', csv)
        check.equal((status, err), (0, ''), 'build of bundled ' + name)
        check.equal(read(os.path.join(folder, 'bundled', name)), read(os.path.join(database, name)),
                    'dump then build of bundled ' + name)
finally:
    shutil.rmtree(folder, ignore_errors=True)

check.finish()
