# SPDX-License-Identifier: GPL-3.0-or-later
"""Modbus RTU server on a serial device, the far end of the peer tests.

Slave 1 answers like a QLIX-2117R module at 9600 baud: its model text in holding
registers 0 ... 4 (high byte first) and the rate code 0x18 in register 12. Beyond the
module's map it holds what a general device does, for the functions the modules do not
serve: holding registers up to 99, coils 0 ... 63 (all off), discrete inputs 0 ... 31
(input k is 1 where k % 3 == 0) and input registers 0 ... 31 (register n holds 1000 + n).
Prints "ready" once the device is open and the server is listening.
"""
import asyncio
import sys

from pymodbus.datastore import ModbusSequentialDataBlock, ModbusServerContext, ModbusSlaveContext
from pymodbus.server import StartAsyncSerialServer
from pymodbus.transaction import ModbusRtuFramer

MODEL = b"QLIX-2117R"
RATE_CODE_9600 = 0x18
HOLDING_REGISTERS = 100
COILS = 64
INPUTS = 32


def holding_registers():
    registers = [MODEL[i] << 8 | MODEL[i + 1] for i in range(0, len(MODEL), 2)]
    registers += [0] * (HOLDING_REGISTERS - len(registers))
    registers[12] = RATE_CODE_9600
    return registers


async def serve(device):
    slave = ModbusSlaveContext(hr=ModbusSequentialDataBlock(0, holding_registers()),
                               co=ModbusSequentialDataBlock(0, [False] * COILS),
                               di=ModbusSequentialDataBlock(0, [k % 3 == 0 for k in range(INPUTS)]),
                               ir=ModbusSequentialDataBlock(0, [1000 + n for n in range(INPUTS)]),
                               zero_mode=True)
    context = ModbusServerContext(slaves={1: slave}, single=False)
    server = await StartAsyncSerialServer(context=context, framer=ModbusRtuFramer, port=device,
                                          baudrate=9600, defer_start=True)
    await server.start()
    if server.transport is None:
        sys.exit(f"cannot open {device}")
    print("ready", flush=True)
    await server.serve_forever()


asyncio.run(serve(sys.argv[1]))
