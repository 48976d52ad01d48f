// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/frames.h"
#include "link/rtuexchange.h"
#include "tests/support/bytes.h"
#include "tests/support/fakecommport.h"

// Traffic as a technician meets it, through a port and the tap: a search that finds one
// module and meets a garbled reply, then the module's panel reading, switching an output
// whose echo the next poll throws away, asking for registers the module does not have
// and a reply cut short.
inline void lineTraffic(FakeCommPort &port)
{
    RtuExchange link(port);
    const auto exchange = [&](const EightByteRequest &request, const QByteArray &reply) {
        (void)link.sendRequest(request, RtuExchange::OpenFirst::Yes);
        if (reply.isEmpty())
            return;
        port.deliver(reply);
        // Taken as the receive event would take it: once the threshold is reached.
        if (request.replyLength > 0 && port.inBufferCount() >= request.replyLength)
            (void)link.takeReply(CommPort::ReceiveEvent);
    };
    QByteArray garbled = searchReply(2, "QLIX-2371R", 24);
    garbled[10] = '\x7F';
    exchange(Frames::readHoldingRegisters(1, 0, 16), searchReply(1, "QLIX-2117R", 24));
    exchange(Frames::readHoldingRegisters(2, 0, 16), garbled);
    exchange(Frames::readHoldingRegisters(3, 0, 16), {});
    exchange(Frames::readDiscreteInputs(1, 0, 16), hex("01 02 02 05 80 BB 48"));
    exchange(Frames::writeSingleCoil(1, 3, true), withCrc(hex("01 05 00 03 FF 00")));
    exchange(Frames::readDiscreteInputs(1, 0, 16), withCrc(hex("01 02 02 0D 80")));
    exchange(Frames::readInputRegisters(1, 40, 2), withCrc(hex("01 84 02")));
    exchange(Frames::readDiscreteInputs(1, 0, 16), hex("01 02 02 0D"));
    exchange(Frames::readDiscreteInputs(1, 0, 16), {});
}

// A port on a USB adapter, as the technician's picture shows it.
class UsbPort : public FakeCommPort
{
public:
    [[nodiscard]] QString deviceName() const override { return QStringLiteral("/dev/ttyUSB0"); }
};
