#!/usr/bin/python3
"""Times Pillow's quarter turns for Rotate_bench.cpp, which runs this script
and reports its figure beside its own.

Usage: Rotate_bench.py WIDTH HEIGHT BITS right|left
BITS 24 turns an RGB image, BITS 8 a palette image, with Image.transpose.
Prints the median processor milliseconds of one turn and the number of
runs. Pillow makes a new image every call (its block cache reuses memory
between calls).
"""
import os
import statistics
import sys
import time

from PIL import Image


def main():
    width, height, bits = (int(a) for a in sys.argv[1:4])
    method = {"right": Image.Transpose.ROTATE_270, "left": Image.Transpose.ROTATE_90}[sys.argv[4]]
    if bits == 8:
        source = Image.frombytes("P", (width, height), os.urandom(width * height))
        source.putpalette(os.urandom(768))
    else:
        source = Image.frombytes("RGB", (width, height), os.urandom(width * height * 3))
    source.transpose(method)  # warm-up
    times = []
    deadline = time.perf_counter() + 2.0
    while len(times) < 5 or (time.perf_counter() < deadline and len(times) < 200):
        start = time.process_time()
        source.transpose(method)
        times.append(time.process_time() - start)
    print(f"{statistics.median(times) * 1000:.3f} {len(times)}")


if __name__ == "__main__":
    main()
