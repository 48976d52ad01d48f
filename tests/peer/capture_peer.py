# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the bytes that reach a serial device and prints them in hex.

Usage: capture_peer.py DEVICE COUNT. Prints "ready" once the device is open, then
waits for COUNT bytes (at most half a minute, less than the test waits for it),
takes whatever follows within a moment as well, so that extra bytes show, prints
everything it got and ends.
"""
import sys
import time

import serial

device, count = sys.argv[1], int(sys.argv[2])
with serial.Serial(device, 9600, timeout=0.2) as line:
    print("ready", flush=True)
    received = bytearray()
    deadline = time.monotonic() + 30
    while len(received) < count and time.monotonic() < deadline:
        received += line.read(count - len(received))
    received += line.read(256)
    print(received.hex(" "), flush=True)
