"""The gradient editor's fixture and steps, shared by the editor tests: a
file G1.gra of two records, and a third record added at its end."""

import os
import struct


def write_two_gradients(folder):
    """G1.gra: level until 1 mile, then 1 in 100 until 3 miles."""
    with open(os.path.join(folder, 'G1.gra'), 'wb') as f:
        f.write(struct.pack('<if', 0, 1.0) + struct.pack('<if', 100, 3.0))


def add_third_gradient(s):
    """In the editor on G1: to the end of the list, and 1 in 200 until 5.5
    miles added there (not saved)."""
    s.keys('n')
    s.wait_for('END OF LIST', 3)
    s.keys('a')
    s.wait_for('Input the gradient:')
    s.line('200')
    s.wait_for('Input the until distance:')
    s.line('5.5')
    s.wait_for('Gradient:   200, Until: 5.5000', 2)
