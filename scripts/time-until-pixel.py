#!/usr/bin/env python3
"""Runs a command and prints how many milliseconds pass until the screen
shows a colour at a point: the rig's framebuffer file (an XWD dump that Xvfb
keeps current) is mapped once and read every millisecond, so the clock is not
slowed by a screenshot per poll.

    time-until-pixel.py FRAMEBUFFER X Y RRGGBB SPREAD TIMEOUT_S [--from-end] -- COMMAND...

SPREAD is the largest difference per channel still counted as the colour.
Prints the milliseconds, or exits 1 after TIMEOUT_S seconds. With --from-end
the clock starts when COMMAND has ended (a burst of input sent, say), and a
colour that shows before then counts as 0."""
import mmap
import struct
import subprocess
import sys
import time


def main():
    args = sys.argv[1:]
    split = args.index("--")
    options = args[6:split]
    if options not in ([], ["--from-end"]):
        sys.exit("unknown options: " + " ".join(options))
    framebuffer, x, y, colour, spread, timeout = args[:6]
    command = args[split + 1:]
    x, y, spread, timeout = int(x), int(y), int(spread), float(timeout)
    wanted = bytes.fromhex(colour)
    with open(framebuffer, "rb") as file:
        screen = mmap.mmap(file.fileno(), 0, access=mmap.ACCESS_READ)
    # The XWD header: 25 big-endian words, then the colour map entries.
    fields = struct.unpack(">25I", screen[:100])
    header_size, byte_order, bits_per_pixel, bytes_per_line, colours = (
        fields[0], fields[7], fields[11], fields[12], fields[19])
    if bits_per_pixel != 32 or byte_order != 0:
        sys.exit("expected 32-bit pixels, least significant byte first")
    at = header_size + 12 * colours + y * bytes_per_line + 4 * x

    def shows():
        blue, green, red = screen[at], screen[at + 1], screen[at + 2]
        return all(abs(a - b) <= spread for a, b in zip((red, green, blue), wanted))

    started = time.monotonic()
    # The command must not hold our output open: the caller reads it to the end.
    process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    ended = None
    while not shows():
        now = time.monotonic()
        if now - started > timeout:
            sys.exit(1)
        if ended is None and process.poll() is not None:
            ended = now
        time.sleep(0.001)
    shown = time.monotonic()
    if options:
        started = shown if ended is None else ended
    print(round((shown - started) * 1000))
    # A program started this way runs on; the caller ends it.
    del process


main()
