# SPDX-License-Identifier: GPL-3.0-or-later
"""Modbus TCP server on the loopback, a gateway's far end in the network line tests.

Units 1 and 2 each have a datastore of their own (pymodbus answers every unit id from one
datastore unless told otherwise): holding register 0 holds 101 at unit 1 and 202 at unit 2.
A request to any other unit id goes unanswered (pymodbus's framer drops it), as some gateways
leave an absent module's request.
Takes the port; prints "ready" once it listens.
"""
import asyncio
import sys

from pymodbus.datastore import ModbusSequentialDataBlock, ModbusServerContext, ModbusSlaveContext
from pymodbus.server import StartAsyncTcpServer


def unit(value):
    return ModbusSlaveContext(hr=ModbusSequentialDataBlock(0, [value] + [0] * 15), zero_mode=True)


async def serve(port):
    context = ModbusServerContext(slaves={1: unit(101), 2: unit(202)}, single=False)
    server = await StartAsyncTcpServer(context=context, address=("127.0.0.1", port), defer_start=True)
    server_task = asyncio.ensure_future(server.serve_forever())
    while server.server is None:
        await asyncio.sleep(0.01)
    print("ready", flush=True)
    await server_task


asyncio.run(serve(int(sys.argv[1])))
