#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the seed corpora of the fuzz targets, corpus/<target>/<description>.

The seeds are the frames of the tool's own tests and their usual damage: valid replies,
truncated, bad CRC, exception replies, over-long; for panelline and lineclients, scripts of
the line's situations that the tests of the panels, the logger and the console play, and of
the faults they found. Run again after
changing a seed here; files this script does not name (crash reproducers kept as seeds)
are left alone.
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def crc(frame):
    value = 0xFFFF
    for byte in frame:
        value ^= byte
        for _ in range(8):
            value = (value >> 1) ^ 0xA001 if value & 1 else value >> 1
    return value


def with_crc(frame):
    value = crc(frame)
    return bytes(frame) + bytes([value & 0xFF, value >> 8])


def h(text):
    return bytes.fromhex(text)


def search_reply(address, model_id, rate_byte):
    registers = bytearray(32)
    registers[: len(model_id)] = model_id
    registers[25] = rate_byte
    return with_crc(bytes([address, 0x03, 0x20]) + bytes(registers))


def text_then(text, reply):
    """A length byte, the text in UTF-8, then the reply: the layout of voltages and analogoutput."""
    encoded = text.encode("utf-8")
    return bytes([len(encoded)]) + encoded + reply


def pattern_input(pattern, units, unit_decimals, value):
    text = pattern.encode("utf-8")
    return bytes([len(text)]) + text + struct.pack("<qbd", units, unit_decimals, value)


STRAIGHT, SILENCE, CRC = 0x80, 0x40, 0x20
# A request of its own through the framer: the silence before it ends the frame before.
FRAMED = SILENCE | CRC


def records(address, *parts):
    """Bytes of the simrequest layout: the module address, then (flags, request hex) records."""
    out = bytearray([address - 1])
    for flags, request in parts:
        body = h(request)
        out += bytes([flags | len(body)]) + body
    return bytes(out)


READ_ID = "01 03 00 00 00 10"


# The panelline layout: a header (model, rate, address, flags), then actions.
PANEL_MODELS = [2117, 2238, 2239, 2246, 2371, 2412, 2418, 2424, 2427, 2533, 2961, 2974]
PANEL_RATES = [1200, 2400, 4800, 9600, 19200, 28800, 38400, 57600, 115200]
STALLED, GIVES_UP, CANCEL = 1, 2, 4
(TICK, CLICK, ANSWER, DAMAGED, LINE_TIMER, STALL, RELEASE, TURN, PROMPT, COMBO, TYPE,
 CLOSE_MODE, WATCHDOG) = range(13)
TOGGLE, EXIT, WINDOW_CLOSE = (CLICK, 0), (CLICK, 1), (CLICK, 5)


def config_button(i):
    """The configuration frame's buttons by name: the one, or rate before address (Command1,
    Command2), or address before rate (Command_Addr, Command_Baud)."""
    return (CLICK, 2 + 4 * i)


def button(i):
    """The panel's other buttons by name: outputs, clears, sets, the RTD type."""
    return (CLICK, 3 + 4 * i)


def answer(data=b""):
    return (ANSWER,) + tuple(data)


def prompt(ok, nested=0):
    return (PROMPT, int(ok) | nested << 1)


def config_box(i, entry):
    """The configuration frame's boxes: address, then rate."""
    return (COMBO, 2 * i, entry)


def panel_box(i, entry):
    return (COMBO, 1 + 2 * i, entry)


def script(model, rate, flags, *actions, address=1):
    out = bytearray([PANEL_MODELS.index(model), PANEL_RATES.index(rate), address - 1, flags])
    for action in actions:
        # an opcode, an opcode with its bytes, or the bytes an action before takes
        out += action if isinstance(action, bytes) else bytes(action if isinstance(action, tuple) else (action,))
    return bytes(out)


def poll_and_reply(data):
    """A poll goes out and leaves and its reply (of these data bytes) is taken; the silence
    passes, the next poll goes out, and its answer's time passes without a reply."""
    return (TICK, TURN, answer(data), TURN, LINE_TIMER, TICK, TURN, LINE_TIMER, TICK)


# The lineclients layout: the client, its header, then actions; the line's opcodes first.
LOGGER, CONSOLE = 0, 1
LOG_MODELS = [2117, 2371, 2412, 2418, 2424, 2427, 2961, 2974]
OUT = 4  # the adapter starts out; STALLED and GIVES_UP as for panelline
(L_ANSWER, L_DAMAGED, L_EXCEPTION, L_LINE_TIMER, L_STALL, L_RELEASE, L_TURN, L_CLOSE_MODE, L_WATCHDOG,
 L_ADAPTER) = range(10)
L_TICK, L_REOPEN = 10, 11
L_LOOP_TICK, L_SEND, L_LOOP, L_STOP_LOOP = 10, 11, 12, 13
CONSOLE_FUNCTIONS = [0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x0F, 0x10]


def line_answer(data=b""):
    return (L_ANSWER,) + tuple(data)


def actions_of(actions):
    out = bytearray()
    for action in actions:
        out += action if isinstance(action, bytes) else bytes(action if isinstance(action, tuple) else (action,))
    return bytes(out)


def log_script(model, rate, flags, *actions, address=1, range_index=0, latency=0):
    rates = [r for r in PANEL_RATES if not (model == 2424 and r == 28800)]
    header = [LOGGER, LOG_MODELS.index(model), rates.index(rate), address - 1, range_index, latency, flags]
    return bytes(header) + actions_of(actions)


def log_poll_and_reply(data):
    """A poll goes out and leaves and its reply is taken; the silence passes."""
    return (L_TICK, L_TURN, line_answer(data), L_TURN, L_LINE_TIMER)


def console_script(rate, flags, *actions, latency=0):
    return bytes([CONSOLE, PANEL_RATES.index(rate), latency, flags]) + actions_of(actions)


def console_request(function, slave, first, count=1, values=()):
    """A REQUEST: the function, the slave, the first item, the count, then a write's values."""
    out = bytes([CONSOLE_FUNCTIONS.index(function), slave]) + struct.pack("<HH", first, count - 1)
    for value in values:
        out += bytes([value]) if function in (0x05, 0x0F) else struct.pack("<H", value)
    return out


def send(*request, **values):
    return bytes([L_SEND]) + console_request(*request, **values)


def loop(*request, **values):
    return bytes([L_LOOP]) + console_request(*request, **values)


SEEDS = {
    "checkreply": {
        "search-reply-2117": search_reply(1, b"QLIX-2117R", 0x18),
        "search-reply-2974-115200": search_reply(254, b"QLIX-2974R", 0xF8),
        "inputs-16": with_crc(h("01 02 02 A5 3C")),
        "inputs-8": with_crc(h("05 02 01 81")),
        "input-registers-8": with_crc(h("06 04 10 00 00 3F FF 7F FF FF FF 80 00 00 01 12 34 CD EF")),
        "exception-02": with_crc(h("01 83 02")),
        "write-echo": with_crc(h("01 06 00 0B 00 05")),
        "shortest": with_crc(h("01")),
        "longest": with_crc(bytes(range(254))),
        "over-long": with_crc(bytes(range(255))),
        "bad-crc": search_reply(3, b"QLIX-2424R", 0x00)[:-1] + b"\x00",
        "truncated": search_reply(2, b"QLIX-2412R", 0x38)[:36],
        "stray-byte": with_crc(h("01 02 01 81")) + b"\x55",
        "two-bytes": h("FF FF"),
        "empty": b"",
    },
    "digitalinputs": {
        "inputs-16": h("01 02 02 A5 3C"),
        "inputs-16-all-on": h("01 02 02 FF FF"),
        "inputs-8": h("05 02 01 81"),
        "inputs-8-none": h("05 02 01 00"),
        "exception-02": h("01 82 02"),
        "short-count": h("01 02 02 01"),
        "one-byte": h("01"),
        "empty": b"",
        "longest": bytes([0x01, 0x02, 0xFA]) + bytes(range(251)),
        "over-long": bytes([0x01, 0x02, 0xFB]) + bytes(range(252)),
    },
    "modeltext": {
        "2117-9600": search_reply(1, b"QLIX-2117R", 0x18),
        "2974-115200": search_reply(12, b"QLIX-2974R", 0xF8),
        "2412-rate-bits-only": search_reply(6, b"QLIX-2412R", 0x3B),
        "letter-among-digits": search_reply(1, b"QLIX-2A17R", 0x00),
        "unprintable-digits": search_reply(1, b"QLIX-2\x01\xff7R", 0x18),
        "unprintable-letters": search_reply(1, b"\x00LIX\x7f2117\x1b", 0x18),
        "high-bytes": search_reply(1, bytes([0xC3, 0xA9, 0xE2, 0x84, 0x83, 0x80, 0x81, 0xFE, 0xFF, 0x90]), 0x18),
        "blank-id": search_reply(1, b"", 0x18),
        "backslash": search_reply(1, b"\\x41-2117R", 0x18),
        "no-rate-byte": search_reply(1, b"QLIX-2117R", 0x18)[:20],
        "cut-in-digits": search_reply(1, b"QLIX-2117R", 0x18)[:10],
        "header-only": h("01 03 20"),
        "empty": b"",
    },
    "displaypattern": {
        "volts": pattern_input("00.0000V", 50000, 4, 5.0),
        "volts-negative": pattern_input("00.0000V", -100000, 4, -4.53125),
        "tenths-celsius": pattern_input("000.0\u2103", -1234, 1, -123.4),
        "rtd-plus": pattern_input("+000.0 \u2103", 1000, 1, 100.0),
        "rtd-minus-rounds-to-zero": pattern_input("-000.0 \u2103", -4, 2, -0.04),
        "kilohertz": pattern_input("######.0000 KHz", 123456789, 3, 123456.789),
        "count": pattern_input("00000", 65535, 0, 65535.0),
        "tie-away-from-zero": pattern_input("0.00", -125, 3, 0.125),
        "just-short-of-a-tie": pattern_input("0.0000", 15, 5, 0.00015),
        "blank-places": pattern_input("#.##", -5, 1, -0.05),
        "no-places": pattern_input("abc", 7, -3, 9007199254740993.0),
        "empty-infinite": pattern_input("", -(2 ** 63), 0, float("inf")),
        "nan": pattern_input("0", 2 ** 63 - 1, 19, float("nan")),
        "many-decimals": pattern_input("0." + "0" * 25, 1, -5, 1e-20),
        "huge": pattern_input("0.00", 999999999999999999, 127, 1e300),
    },
    "temperatures": {
        "thermocouple-channels": with_crc(h("01 04 12 00 00 04 D2 FF FF FF FE 27 0F 27 10 00 01 80 00 01 F4")),
        "rtd-either-side-of-zero": with_crc(h("01 04 10 7F F9 7F FA 7F FB FF FF 00 00 03 E8 80 03 7F FF")),
        "thermocouple-types": with_crc(h("01 03 10 00 30 00 36 00 10 00 16 00 37 00 17 00 0F FF 2F")),
        "exception-02": with_crc(h("01 84 02")),
        "odd-byte-count": h("01 04 03 12 34 56"),
        "truncated": h("01 04 12 00 00 04"),
        "empty": b"",
    },
    "pulsereadings": {
        "frequencies": with_crc(h("01 04 0E 00 00 01 F4 03 E7 03 E8 27 10 FF FF 80 00")),
        "counts": with_crc(h("01 03 12 00 00 00 2A 27 0F 27 10 FF FF 00 01 80 00 7F FF 12 34")),
        "exception-02": with_crc(h("01 84 02")),
        "odd-byte-count": h("01 04 03 12 34 56"),
        "empty": b"",
    },
    "voltages": {
        "2412-unipolar": text_then("0\uff5e5V", with_crc(h("01 04 10 00 00 33 33 7F FF 80 00 FF FF 00 01 FF FE 66 66"))),
        "2412-bipolar": text_then("\u00b110V", with_crc(h("01 04 10 00 00 7F FF 80 00 FF FF 3F FF BF FF 40 00 C0 00"))),
        "2412-current": text_then("4\uff5e20mA", with_crc(h("01 04 10 00 00 33 33 FF FF 19 99 CC CC 00 01 80 00 7F FF"))),
        "2418-ties": text_then("\u00b15V", with_crc(h("01 04 10 04 00 0C 00 14 00 7C 00 84 00 FC 00 80 00 00 00"))),
        "2418-range-codes": text_then("0\uff5e+10V", with_crc(h("01 03 10 00 20 00 21 00 22 00 23 00 24 00 1F 01 20 FF FF"))),
        "ascii-tilde-names-no-range": text_then("0~5V", with_crc(h("01 04 02 12 34"))),
        "empty-text": text_then("", with_crc(h("01 04 02 FF FF"))),
        "truncated": text_then("\u00b110V", h("01 04 10 00")),
        "empty": b"",
    },
    "analogoutput": {
        "range-read-back": text_then("7FFF", with_crc(h("01 03 08 00 00 00 03 00 04 00 06"))),
        "unknown-codes": text_then("00ff", with_crc(h("01 03 08 00 07 01 00 FF FF 00 10"))),
        "value-with-blanks": text_then("abCD \t\r\n", with_crc(h("01 03 08 00 01 00 02 00 05 00 06"))),
        "value-too-short": text_then("FFF", b""),
        "value-too-long": text_then("12345", b""),
        "value-full-width": text_then("\uff11\uff12\uff13\uff14", b""),
        "value-no-break-space": text_then("1234\u00a0", b""),
        "value-prefix": text_then("0x12", b""),
        "value-blank-first": text_then(" 1234", b""),
        "empty": b"",
    },
    "panelline": {
        "2117-polls-and-replies": script(2117, 9600, 0, TOGGLE, *poll_and_reply(b"\xA5\x3C"), (DAMAGED, 2, 6),
                                         TURN, *poll_and_reply(b"\xFF\x00")),
        "2412-slow-rate-reply-time": script(2412, 1200, 0, TOGGLE, TICK, TURN, TICK, LINE_TIMER, TICK, TURN,
                                            *poll_and_reply(bytes(range(16)))),
        "2371-write-behind-stalled-poll": script(2371, 9600, 0, TOGGLE, STALL, TICK, button(3), LINE_TIMER, TICK,
                                                 RELEASE, TICK, LINE_TIMER, TURN, LINE_TIMER, TICK, TURN),
        "2974-clear-stalled-overdue": script(2974, 19200, 0, TOGGLE, *poll_and_reply(bytes(18)), STALL, button(0), TURN,
                                             LINE_TIMER, LINE_TIMER, TURN, LINE_TIMER, TICK, TURN),
        "2117-notice-with-line-timer": script(2117, 9600, 0, prompt(False, 2), config_button(1), LINE_TIMER, TURN,
                                              TURN, TURN, LINE_TIMER, TICK, TOGGLE, TICK, TURN),
        "2117-address-stalled-gives-up": script(2117, 4800, STALLED | GIVES_UP, config_button(1), TURN,
                                                LINE_TIMER, TURN, RELEASE, config_button(1), TURN, TURN),
        "2238-output-stalled-close-gives-up": script(2238, 9600, STALLED | GIVES_UP, button(0), TURN, RELEASE,
                                                     button(0), TURN, LINE_TIMER, button(5), TURN),
        "2424-late-reply-after-stop": script(2424, 9600, 0, answer(bytes(range(16))), TURN, LINE_TIMER, TOGGLE,
                                             TICK, TURN, TOGGLE, answer(b"\x01\x00" * 9), TURN, TICK, TURN,
                                             TOGGLE, TICK, TURN, answer(b"\xFF\xFF" * 9), TURN),
        "2418-ranges-at-load-then-set": script(2418, 57600, 0, TURN, answer(b"\x00\x21" * 8), TURN, LINE_TIMER,
                                               panel_box(2, 3), button(2), TURN, panel_box(0, 0xC3), b"ab\xff\xfe",
                                               button(0), TOGGLE, TICK, TURN, LINE_TIMER, TICK),
        "2533-value-and-range": script(2533, 115200, 0, TURN, LINE_TIMER, (TYPE, 0, 0), b"\x7f\xff", button(0),
                                       LINE_TIMER, TURN, panel_box(1, 6), button(5), TURN, LINE_TIMER,
                                       (TYPE, 1, 7), b"12z", button(1)),
        "2427-sensor-type-notice-closes": script(2427, 2400, 0, panel_box(0, 1), button(0), TURN, TURN, TURN),
        "2961-damaged-replies": script(2961, 38400, 0, TOGGLE, TICK, TURN, (DAMAGED, 0, 9), TURN, (DAMAGED, 1, 0),
                                       TURN, LINE_TIMER, TICK, TURN, (DAMAGED, 3, 15), b"\x01\x04" * 8, TURN,
                                       LINE_TIMER, TICK),
        "2239-exit-cancelled-then-confirmed": script(2239, 28800, CANCEL, EXIT, button(7), EXIT, prompt(True),
                                                     EXIT, TURN),
        "2412-rate-with-blanks": script(2412, 9600, 0, config_box(1, 0x83), config_box(0, 0xC2), b"300",
                                        config_button(0), config_box(0, 0x10), config_button(0), TURN,
                                        LINE_TIMER, TURN),
        "2246-stop-behind-stalled-output": script(2246, 9600, STALLED, button(8), prompt(True, 3), EXIT, TICK,
                                                  LINE_TIMER, RELEASE, TURN),
        "2371-error-box-with-line-inside": script(2371, 9600, GIVES_UP, TOGGLE, TICK, TURN, answer(b"\x0f"),
                                                  STALL, prompt(True, 4), TOGGLE, LINE_TIMER, TURN, RELEASE,
                                                  LINE_TIMER, button(1), TURN),
        "2117-reply-while-the-poll-is-in-the-port": script(2117, 9600, 0, TOGGLE, STALL, TICK, answer(b"\xA5\x3C"),
                                                           TURN, LINE_TIMER, TICK, RELEASE, TURN, LINE_TIMER,
                                                           TICK),
        "2238-presses-lost-behind-an-echo": script(2238, 9600, GIVES_UP, button(0), STALL, button(0), button(0),
                                                   LINE_TIMER, TURN, RELEASE, LINE_TIMER, button(0), TURN),
        "2246-window-closed-while-a-write-waits": script(2246, 9600, STALLED, button(0), button(1), WINDOW_CLOSE,
                                                         RELEASE, TURN, LINE_TIMER, TURN, LINE_TIMER, TURN),
        "2117-window-close-asks": script(2117, 9600, CANCEL, TOGGLE, TICK, WINDOW_CLOSE, TURN, prompt(True),
                                         WINDOW_CLOSE, TURN),
        "2974-failure-under-a-failures-message": script(2974, 9600, GIVES_UP, TOGGLE, STALL, TICK, button(0),
                                                        prompt(True, 2), WATCHDOG, TURN, LINE_TIMER, TURN, RELEASE),
        # As the fuzzer found it: a 2117 at 1200 baud, address 5, stalled from the start; the
        # address write, OK with nested actions, the line timer, a close from the title bar.
        "2117-title-bar-close-behind-a-stalled-address-write": h("00 00 04 01 01 06 ff ff 2b 01 05 07 ff"),
        "empty": b"",
    },
    "lineclients": {
        # As the fuzzer found it: a poll held by a stalled adapter when the port fails, the
        # port opened again and polled: the lost poll must be settled, once.
        "logger-poll-lost-with-its-port": h("00 02 03 00 00 00 00 04 0a 08 0b 05 0a"),
        "logger-2412-polls-and-replies": log_script(2412, 9600, 0, *log_poll_and_reply(bytes(range(16))), L_TICK,
                                                    L_TURN, L_LINE_TIMER, *log_poll_and_reply(b"\xff" * 16),
                                                    range_index=1),
        "logger-2117-damaged-and-exception": log_script(2117, 19200, 0, L_TICK, L_TURN, (L_DAMAGED, 0, 4),
                                                        b"\xa5\x3c", L_TURN, L_LINE_TIMER, L_TICK, L_TURN,
                                                        (L_EXCEPTION, 2), L_TURN, L_LINE_TIMER, L_TICK, L_TURN,
                                                        (L_DAMAGED, 1, 0), b"\xa5\x3c", L_TURN, L_LINE_TIMER, L_TICK,
                                                        L_TURN, (L_DAMAGED, 3, 4), b"\x01\x02\x02\xa5\x3c",
                                                        L_TURN, L_LINE_TIMER, L_TICK,
                                                        *log_poll_and_reply(b"\x0f\xf0"), address=9),
        "logger-2974-slow-rate-with-latency": log_script(2974, 1200, 0, L_TICK, L_TICK, L_TURN, L_TICK, L_LINE_TIMER,
                                                         L_TICK, *log_poll_and_reply(bytes(range(18))), L_TICK,
                                                         latency=25, address=254),
        "logger-2418-opening-read": log_script(2418, 57600, 0, L_TICK, L_TURN, L_LINE_TIMER, L_TICK, L_TURN,
                                               line_answer(b"\x00\x21" * 8), L_TURN, L_LINE_TIMER,
                                               *log_poll_and_reply(b"\x80\x00" * 8), L_TICK, address=7),
        "logger-2424-types-then-polls": log_script(2424, 4800, 0, L_TICK, L_TURN, line_answer(b"\x00\x31" * 8),
                                                   L_TURN, L_LINE_TIMER, *log_poll_and_reply(bytes(18)),
                                                   *log_poll_and_reply(b"\xff" * 18), address=8),
        "logger-2418-reply-to-a-read-still-in-the-port": log_script(2418, 9600, 0, L_STALL, L_TICK,
                                                                    line_answer(b"\x00\x20" * 8), L_TURN, L_RELEASE,
                                                                    L_TURN, L_TICK, L_LINE_TIMER, L_TICK, L_TURN,
                                                                    line_answer(b"\x00\x20" * 8), L_TURN,
                                                                    L_LINE_TIMER, L_TICK),
        "logger-2418-port-failure-and-reopening": log_script(2418, 9600, 0, L_STALL, L_TICK, L_ADAPTER, L_WATCHDOG,
                                                             L_TICK, L_REOPEN, L_ADAPTER, L_REOPEN, L_RELEASE,
                                                             L_TICK, L_TURN, line_answer(b"\x00\x22" * 8), L_TURN,
                                                             L_LINE_TIMER, *log_poll_and_reply(bytes(16)), L_TICK),
        # The bytes a failed port still held, taken after its failure, and a reopening that
        # failed before the one that opened it.
        "logger-2418-bytes-taken-after-a-failure": log_script(2418, 1200, 0, L_TICK, line_answer(b"\x00\x20" * 8),
                                                              L_STALL, L_WATCHDOG, L_TURN, L_ADAPTER, L_REOPEN,
                                                              L_ADAPTER, L_REOPEN, L_RELEASE, L_TICK, L_TURN,
                                                              line_answer(b"\x00\x20" * 8), L_TURN, L_LINE_TIMER,
                                                              *log_poll_and_reply(bytes(16))),
        "logger-2427-adapter-out-at-the-start": log_script(2427, 38400, OUT, L_TICK, L_REOPEN, L_ADAPTER, L_REOPEN,
                                                           *log_poll_and_reply(bytes(range(16))), L_TICK),
        "console-read": console_script(9600, 0, send(0x03, 1, 0, 10), L_TURN, line_answer(bytes(range(20))), L_TURN,
                                       L_LINE_TIMER, send(0x01, 2, 3, 20), L_TURN, line_answer(b"\x0f\xf0\x05"),
                                       L_TURN, L_LINE_TIMER),
        "console-write-with-echo": console_script(19200, 0, send(0x06, 5, 11, values=[0x1234]), L_TURN, L_ANSWER,
                                                  L_TURN, L_LINE_TIMER, send(0x10, 1, 0x10, 3, values=[1, 2, 0xFFFF]),
                                                  L_TURN, L_ANSWER, L_TURN, L_LINE_TIMER,
                                                  send(0x0F, 1, 0, 10, values=[1, 0] * 5), L_TURN, L_ANSWER, L_TURN,
                                                  L_LINE_TIMER),
        "console-exception": console_script(9600, 0, send(0x04, 2, 0x100, 4), L_TURN, (L_EXCEPTION, 2), L_TURN,
                                            L_LINE_TIMER, send(0x05, 2, 7, values=[1]), L_TURN, (L_EXCEPTION, 1),
                                            L_TURN, L_LINE_TIMER),
        "console-broadcast": console_script(9600, 0, send(0x06, 0, 0, values=[0x0907]), L_TURN, L_LINE_TIMER,
                                            send(0x03, 9, 0, 16), L_TURN, line_answer(bytes(32)), L_TURN,
                                            L_LINE_TIMER),
        "console-broadcast-behind-a-stalled-adapter": console_script(4800, STALLED | GIVES_UP,
                                                                     send(0x05, 0, 2, values=[1]), L_LINE_TIMER,
                                                                     L_RELEASE, send(0x0F, 0, 0, 8, values=[1] * 8),
                                                                     L_STALL, L_LINE_TIMER, L_CLOSE_MODE,
                                                                     send(0x06, 0, 3, values=[0]), L_LINE_TIMER,
                                                                     L_TURN, L_LINE_TIMER),
        "console-loop": console_script(9600, 0, loop(0x03, 1, 0, 2), L_TURN, line_answer(b"\x12\x34\x56\x78"),
                                       L_TURN, L_LOOP_TICK, L_LOOP_TICK, L_LINE_TIMER, L_TURN, L_LINE_TIMER,
                                       L_LOOP_TICK, L_TURN, line_answer(bytes(4)), L_TURN, L_STOP_LOOP, L_TURN,
                                       L_LINE_TIMER),
        "console-send-behind-a-loop": console_script(115200, 0, loop(0x02, 3, 0, 8), send(0x06, 3, 1, values=[5]),
                                                     L_TURN, line_answer(b"\x81"), L_TURN, L_LOOP_TICK, L_LINE_TIMER,
                                                     L_TURN, L_ANSWER, L_TURN, L_LINE_TIMER, L_TURN, L_LINE_TIMER,
                                                     L_LOOP_TICK, L_STOP_LOOP, L_TURN, L_LINE_TIMER, latency=10),
        "console-cut-and-noise": console_script(2400, 0, send(0x04, 1, 0, 8), L_TURN, (L_DAMAGED, 0, 9),
                                                bytes(range(16)), L_TURN, L_LINE_TIMER, send(0x04, 1, 0, 8), L_TURN,
                                                (L_DAMAGED, 2, 4), b"\x01\x04\x10\x00\x00", L_TURN, L_LINE_TIMER,
                                                send(0x03, 1, 0, 2), L_TURN, (L_DAMAGED, 1, 1), bytes(4), L_TURN,
                                                L_LINE_TIMER),
        "console-adapter-out-then-back": console_script(9600, OUT, send(0x03, 1, 0, 1), L_TURN, L_ADAPTER,
                                                        send(0x03, 1, 0, 1), L_TURN, line_answer(b"\x00\x01"),
                                                        L_TURN, L_LINE_TIMER),
        "console-stalled-read-given-up": console_script(9600, STALLED, send(0x03, 1, 0, 1), L_TURN, L_WATCHDOG,
                                                        L_RELEASE, send(0x03, 1, 0, 1), L_TURN, L_LINE_TIMER),
        "empty": b"",
    },
    "simrequest": {
        "identification-straight": records(1, (STRAIGHT | CRC, READ_ID)),
        "identification-framed": records(1, (CRC, READ_ID)),
        "inputs-and-registers": records(1, (FRAMED, "01 02 00 00 00 10"), (FRAMED, "01 04 00 00 00 08"),
                                        (FRAMED, "01 03 00 10 00 08"), (FRAMED, "01 03 00 08 00 09")),
        "coil-on-off": records(1, (FRAMED, "01 05 00 00 FF 00"), (FRAMED, "01 05 00 07 00 00"),
                               (FRAMED, "01 05 00 08 12 34")),
        "new-address-then-power": records(1, (STRAIGHT | CRC, "01 06 00 0B 00 05"), (STRAIGHT, ""),
                                          (STRAIGHT | CRC, "05 03 00 0B 00 02")),
        "register-zero-rate-and-address": records(1, (STRAIGHT | CRC, "01 06 00 00 07 09"), (STRAIGHT, ""),
                                                  (CRC, "07 03 00 00 00 10")),
        "settings-writes": records(1, (FRAMED, "01 06 00 10 00 21"), (FRAMED, "01 06 00 01 41 00"),
                                   (FRAMED, "01 06 00 14 0F FF"), (FRAMED, "01 06 00 00 00 00")),
        "write-multiple": records(1, (FRAMED, "01 10 00 01 00 01 02 12 34"), (FRAMED, "01 0F 00 00 00 08 01 FF")),
        "unserved-functions": records(1, (FRAMED, "01 01 00 00 00 08"), (FRAMED, "01 07"), (FRAMED, "01 2B 0E 01 00")),
        "too-many": records(1, (FRAMED, "01 03 00 00 00 7E"), (FRAMED, "01 02 00 00 07 D1"), (FRAMED, "01 04 00 00 00 00")),
        "most-at-once": records(1, (FRAMED, "01 02 00 00 07 D0"), (FRAMED, "01 04 00 00 00 7D")),
        "bad-crc": records(1, (STRAIGHT, "01 03 00 00 00 10 44 07"), (0, "01 03 00 00 00 10 44 07")),
        "other-address": records(1, (CRC, "02 03 00 00 00 10"), (STRAIGHT | CRC, "00 06 00 0B 00 05")),
        "garbage-then-request": records(1, (0, "55 AA 17"), (CRC, READ_ID)),
        "silence-inside-a-request": records(1, (0, "01 03 00"), (SILENCE | CRC, READ_ID)),
        "exception-function-asked": records(1, (STRAIGHT | CRC, "01 83 02"), (CRC, "01 83 00 00 00 01")),
        "highest-address": records(254, (CRC, "FE 03 00 00 00 10")),
        "broadcast-writes": records(1, (STRAIGHT | CRC, "00 05 00 02 FF 00"), (FRAMED, "00 06 00 10 00 22"),
                                    (FRAMED, "00 06 00 03 00 00"), (SILENCE, ""), (STRAIGHT | CRC, "00 06 00 00 09 07"),
                                    (STRAIGHT, ""), (CRC, "09 03 00 00 00 10")),
        "refused-writes": records(1, (FRAMED, "01 06 00 00 FF 06"), (FRAMED, "01 06 00 0B 00 00"),
                                  (FRAMED, "01 06 00 10 12 34"), (FRAMED, "01 05 00 10 FF 00"), (FRAMED, "01 06 00 30 00 01")),
        "output-value-and-counter-clear": records(1, (FRAMED, "01 06 00 14 12 34"), (FRAMED, "01 06 00 08 00 00"),
                                                  (FRAMED, "01 06 00 02 00 01"), (FRAMED, "01 06 00 0C 12 3F")),
        "served-functions-other-lengths": records(1, (FRAMED, "01 02 00 00 00"), (FRAMED, "01 05 00 00 FF 00 00"),
                                                  (FRAMED, "01 03"), (FRAMED, "01 07 00 00")),
    },
}


def net_chunks(framing, *chunks):
    """A netframing input: the framing's byte (0 Telnet, 1 MBAP), then each chunk as it came."""
    data = bytes([framing])
    for chunk in chunks:
        data += bytes([len(chunk)]) + chunk
    return data


def mbap(transaction, unit, pdu):
    return struct.pack(">HHHB", transaction, 0, len(pdu) + 1, unit) + pdu


# What ser2net answers a connection that asks for binary both ways and COM port control,
# and sets 9600 baud, 8 data bits, no parity and 1 stop bit.
SER2NET_GREETING = h("fffb03fffd03fffb01fffe01fffd00fffb00fffd2cfffa2c6b00fff0fffa2c6500002580fff0"
                     "fffa2c6608fff0fffa2c6701fff0fffa2c6801fff0")

SEEDS["netframing"] = {
    "telnet-ser2net-greeting": net_chunks(0, SER2NET_GREETING),
    "telnet-greeting-cut": net_chunks(0, SER2NET_GREETING[:1], SER2NET_GREETING[1:38], SER2NET_GREETING[38:]),
    "telnet-reply-with-ff": net_chunks(0, with_crc(h("01 03 02 FF FF")).replace(b"\xff", b"\xff\xff")),
    "telnet-iac-cut-in-half": net_chunks(0, h("01 02 FF"), h("FF 03 FF FA 2C 65 00"), h("00 25 80 FF"), h("F0 04")),
    "telnet-lone-iac": net_chunks(0, h("01 FF 03 02")),
    "telnet-long-subnegotiation": net_chunks(0, h("FF FA 18") + b"x" * 80 + h("FF F0 07")),
    "mbap-reply": net_chunks(1, mbap(1, 6, h("03 02 00 65"))),
    "mbap-two-replies-cut": net_chunks(1, mbap(7, 6, h("03 02 00 65"))[:4], mbap(7, 6, h("03 02 00 65"))[4:] + mbap(8, 7, h("83 0B"))),
    "mbap-length-0": net_chunks(1, h("00 01 00 00 00 00 01 03")),
    "mbap-length-65535": net_chunks(1, h("00 01 00 00 FF FF 01 03")),
    "mbap-past-the-frame": net_chunks(1, h("00 01 00 00 00 C8 01 03 02 00 65")),
    "mbap-other-protocol": net_chunks(1, h("00 01 00 05 00 03 01 83 0B")),
    "mbap-longest": net_chunks(1, mbap(2, 1, b"\x03" + b"\xfa" + b"\x00" * 251)[:200], mbap(2, 1, b"\x03" + b"\xfa" + b"\x00" * 251)[200:]),
}


def main():
    for target, seeds in SEEDS.items():
        folder = os.path.join(HERE, "corpus", target)
        os.makedirs(folder, exist_ok=True)
        for name, data in seeds.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
