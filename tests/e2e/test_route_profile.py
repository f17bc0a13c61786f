"""kolmatrax-data profile: the terminal chart fits 80 columns, and the SVG it
writes renders with rsvg-convert into a picture that is not blank, with the
height profile, the line speeds and the red speed curve of the run."""

import os
import shutil
import struct
import subprocess
import tempfile
import zlib

from fixture_db import write_autopilot_database
from tmux_harness import Checker, parse_args

args = parse_args()
check = Checker()
folder = tempfile.mkdtemp(prefix='kolmatrax-profile-')
write_autopilot_database(folder)


def png_pixels(path):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB or RGBA PNG."""
    with open(path, 'rb') as f:
        data = f.read()
    pos, idat = 8, b''
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    assert depth == 8 and colour in (2, 6), (depth, colour)
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * step:x * step + 3]) for x in range(width)])
        previous = line
    return width, height, rows


try:
    svg = os.path.join(folder, 'profile.svg')
    done = subprocess.run([os.path.join(args.bin, 'kolmatrax-data'), 'profile', '--db', folder, '--class', '1',
                           '--svg', svg, '--plain'], capture_output=True, text=True, timeout=60)
    check.equal(done.returncode, 0, 'profile exit status: ' + done.stderr)
    lines = done.stdout.splitlines()
    check.check(all(len(line) <= 80 for line in lines), 'the chart fits 80 columns')
    check.check(lines and lines[0].startswith('Autopilot Line'), 'the chart is titled with the route')
    check.check(any(line.startswith('station') and 'S' in line[8:] for line in lines), 'stations marked')
    check.check(any(line.startswith('neutral') and 'N' in line[8:] for line in lines), 'neutral section marked')
    check.check(any('*' in line[8:] for line in lines[7:17]), 'the run drawn over the line speeds')

    png = os.path.join(folder, 'profile.png')
    subprocess.run(['rsvg-convert', svg, '-o', png], check=True, timeout=60)
    width, height, rows = png_pixels(png)
    check.equal((width, height), (1200, 656), 'picture size')
    inked = sum(1 for row in rows for (r, g, b) in row if (r, g, b) != (255, 255, 255))
    red = sum(1 for row in rows for (r, g, b) in row if r > 150 and g < 80 and b < 80)
    green = sum(1 for row in rows for (r, g, b) in row if g > 120 and r < 80 and b < 80)
    brown = sum(1 for row in rows for (r, g, b) in row if r > 150 and 120 < g < 190 and b < 120)
    check.check(inked > width * height // 50, 'the picture is not blank (%d inked pixels)' % inked)
    check.check(red > 100, 'the run curve is drawn (%d red pixels)' % red)
    check.check(green > 100, 'the fast line speeds are drawn (%d green pixels)' % green)
    check.check(brown > 100, 'the height profile is drawn (%d brown pixels)' % brown)
finally:
    shutil.rmtree(folder, ignore_errors=True)
check.finish()
