"""Finds how long a tune is as written, which its rendering overruns."""

import struct

DEFAULT_MICROSECONDS_A_BEAT = 500_000
META, SET_TEMPO = 0xFF, 0x51
SYSTEM_EXCLUSIVE = (0xF0, 0xF7)
ONE_BYTE_MESSAGES = (0xC0, 0xD0)
GRID_STEPS_A_BEAT = 4  # abc2midi ends a track a few ticks after its last bar.


def _read_quantity(data, at):
    value = 0
    while True:
        value, at = value << 7 | data[at] & 0x7F, at + 1
        if data[at - 1] < 0x80:
            return value, at


def _scan_track(data, tempos):
    """Adds the track's (tick, tempo) changes, and answers its last tick."""
    at = tick = status = 0
    while at < len(data):
        delta, at = _read_quantity(data, at)
        tick += delta
        if data[at] >= 0x80:
            status, at = data[at], at + 1
        if status == META:
            kind = data[at]
            size, at = _read_quantity(data, at + 1)
            if kind == SET_TEMPO:
                tempos.append((tick, int.from_bytes(data[at : at + size], "big")))
        elif status in SYSTEM_EXCLUSIVE:
            size, at = _read_quantity(data, at)
        else:
            size = 1 if status & 0xF0 in ONE_BYTE_MESSAGES else 2
        at += size
    return tick


def written_seconds(data):
    header_size, _, track_count, ticks_a_beat = struct.unpack_from(">IHHH", data, 4)
    at, tempos, end = 8 + header_size, [(0, DEFAULT_MICROSECONDS_A_BEAT)], 0
    for _ in range(track_count):
        (size,) = struct.unpack_from(">I", data, at + 4)
        end = max(end, _scan_track(data[at + 8 : at + 8 + size], tempos))
        at += 8 + size
    step = ticks_a_beat / GRID_STEPS_A_BEAT
    end = round(end / step) * step
    changes = sorted((change for change in tempos if change[0] < end), key=lambda change: change[0])
    stops = [tick for tick, _ in changes[1:]] + [end]
    return sum((stop - tick) * tempo for (tick, tempo), stop in zip(changes, stops)) / ticks_a_beat / 1e6
