#!/usr/bin/python3
"""Times Pillow's resize for Resize_bench.cpp, which runs this script and
reports its figures beside its own.

Usage: Resize_bench.py SOURCE_WIDTH SOURCE_HEIGHT WIDTH HEIGHT FILTER
FILTER is box or bilinear. Prints the median processor milliseconds of one
resize (comparable with the benchmark's CPU column when the machine is
busy), output allocation included: Pillow makes a new image every call.
"""
import os
import statistics
import sys
import time

from PIL import Image


def main():
    width, height, to_width, to_height = (int(a) for a in sys.argv[1:5])
    resample = {"box": Image.Resampling.BOX, "bilinear": Image.Resampling.BILINEAR}[sys.argv[5]]
    source = Image.frombytes("RGB", (width, height), os.urandom(width * height * 3))
    source.resize((to_width, to_height), resample)  # warm-up
    times = []
    deadline = time.perf_counter() + 2.0
    while len(times) < 5 or (time.perf_counter() < deadline and len(times) < 200):
        start = time.process_time()
        source.resize((to_width, to_height), resample)
        times.append(time.process_time() - start)
    print(f"{statistics.median(times) * 1000:.3f} {len(times)}")


if __name__ == "__main__":
    main()
