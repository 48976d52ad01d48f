# SPDX-License-Identifier: GPL-3.0-or-later
"""An independent Modbus RTU master for the simulator server: reads a thermocouple
module's identification and inputs at one rate and a frequency module's at another,
over the pseudo-terminal the server prints, and asks for a function no module serves.
Exits 0 when every check holds."""

import sys

from pymodbus.client import ModbusSerialClient
from pymodbus.transaction import ModbusRtuFramer

# How long an answer that must come may take: generous, for a loaded machine is slow but
# the server does answer. Whole seconds: this client truncates the timeout to an int.
ANSWER_TIMEOUT = 30
# How long a check that nothing answers listens; a late answer cannot make it fail.
SILENCE_TIMEOUT = 1

# Register 12 has no code for 28800: bits 3 to 5 read 0 there.
RATE_CODES = {1200: 0, 2400: 8, 4800: 16, 9600: 24, 19200: 32, 28800: 0, 38400: 40, 57600: 48, 115200: 56}


def check(condition, what):
    if not condition:
        print("FAIL:", what)
        sys.exit(1)
    print("ok:", what)


def client_at(port, rate, timeout=ANSWER_TIMEOUT):
    client = ModbusSerialClient(port, framer=ModbusRtuFramer, baudrate=rate, timeout=timeout, retries=0)
    check(client.connect(), f"open {port} at {rate}")
    return client


def check_silent(port, rate, address, what):
    # A client of its own, so that the answers that must come keep their long wait.
    client = client_at(port, rate, SILENCE_TIMEOUT)
    check(client.read_holding_registers(0, 16, slave=address).isError(), what)
    client.close()


def model_text(registers):
    return "".join(chr(r >> 8) + chr(r & 0xFF) for r in registers[:5])


def check_identification(client, address, rate, model):
    reply = client.read_holding_registers(0, 16, slave=address)
    check(not reply.isError(), f"identification of {address} answered")
    check(model_text(reply.registers) == f"QLIX-{model}R", f"model text {model_text(reply.registers)!r}")
    check(reply.registers[11] == address, "register 11 holds the address")
    check(reply.registers[12] & 0xFF == RATE_CODES[rate], "register 12 holds the rate code")


def main():
    port, tc_address, tc_rate, freq_address, freq_rate = sys.argv[1], *map(int, sys.argv[2:])

    client = client_at(port, tc_rate)
    check_identification(client, tc_address, tc_rate, 2424)
    temperatures = client.read_input_registers(0, 9, slave=tc_address)
    check(not temperatures.isError(), "temperatures answered")
    channels, cold_junction = temperatures.registers[:8], temperatures.registers[8]
    check(all(150 <= t <= 400 for t in channels[:6]), f"channels near room temperature {channels}")
    check(channels[7] == 65535 or channels[7] <= 400, f"the loose channel reads 65535 or a temperature {channels[7]}")
    check(150 <= cold_junction <= 400, f"cold junction {cold_junction}")
    unknown = client.read_exception_status(slave=tc_address)  # function 7
    check(unknown.isError() and getattr(unknown, "exception_code", None) == 1, "a function no module serves: exception 1")
    beyond = client.read_input_registers(100, 1, slave=tc_address)
    check(beyond.isError() and getattr(beyond, "exception_code", None) == 2, "a read outside the map: exception 2")
    client.close()
    check_silent(port, tc_rate, tc_address + 1, "no answer at another address")

    client = client_at(port, freq_rate)
    check_identification(client, freq_address, freq_rate, 2961)
    frequencies = client.read_input_registers(0, 7, slave=freq_address)
    check(not frequencies.isError(), "frequencies answered")
    check(frequencies.registers[6] < 1000, f"slow pulses below a kilohertz {frequencies.registers}")
    client.close()
    check_silent(port, freq_rate, tc_address, "the 9600 module is silent at another rate")


if __name__ == "__main__":
    main()
