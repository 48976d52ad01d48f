"""Modbus RTU server on a serial device, the far end of the peer tests.

Slave 1 answers like a QLIX-2117R module at 9600 baud: its model text in holding
registers 0 ... 4 (high byte first) and the rate code 0x18 in register 12.
Prints "ready" once the device is open and the server is listening.
"""
import asyncio
import sys

from pymodbus.datastore import ModbusSequentialDataBlock, ModbusServerContext, ModbusSlaveContext
from pymodbus.server import StartAsyncSerialServer
from pymodbus.transaction import ModbusRtuFramer

MODEL = b"QLIX-2117R"
RATE_CODE_9600 = 0x18


def holding_registers():
    registers = [MODEL[i] << 8 | MODEL[i + 1] for i in range(0, len(MODEL), 2)]
    registers += [0] * (16 - len(registers))
    registers[12] = RATE_CODE_9600
    return registers


async def serve(device):
    slave = ModbusSlaveContext(hr=ModbusSequentialDataBlock(0, holding_registers()), zero_mode=True)
    context = ModbusServerContext(slaves={1: slave}, single=False)
    server = await StartAsyncSerialServer(context=context, framer=ModbusRtuFramer, port=device,
                                          baudrate=9600, defer_start=True)
    await server.start()
    if server.transport is None:
        sys.exit(f"cannot open {device}")
    print("ready", flush=True)
    await server.serve_forever()


asyncio.run(serve(sys.argv[1]))
