// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/frames.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// A request of any length: the eight-byte form of functions 01 … 06, or the longer form of
// 0F and 10 that carries the values it writes after a byte count. The bytes end before the
// CRC, which the send step appends. Counts stay within the Frames limits.
class RequestFrame
{
public:
    explicit RequestFrame(const EightByteRequest &request);
    [[nodiscard]] static RequestFrame writeMultipleCoils(quint8 address, quint16 first, const QList<bool> &coils);
    [[nodiscard]] static RequestFrame writeMultipleRegisters(quint8 address, quint16 first, const QList<quint16> &values);

    [[nodiscard]] const QByteArray &bytes() const { return bytes_; }
    [[nodiscard]] quint8 address() const { return quint8(bytes_.at(0)); }
    [[nodiscard]] quint8 function() const { return quint8(bytes_.at(1)); }
    // The two fields after the function, high byte first: the first item, then the count
    // (a read, 0F, 10) or the value (05, 06).
    [[nodiscard]] quint16 first() const { return word(2); }
    [[nodiscard]] quint16 second() const { return word(4); }
    [[nodiscard]] bool broadcast() const { return address() == 0; }
    // The length of its reply by the Modbus rules: a read's byte count and the data of the
    // count it asks for, a write's echo; 0 for a broadcast, which nobody answers.
    [[nodiscard]] int replyLength() const;
    // Its bytes on the line, the CRC included.
    [[nodiscard]] int lineLength() const { return int(bytes_.size()) + 2; }

    bool operator==(const RequestFrame &) const = default;

private:
    explicit RequestFrame(QByteArray bytes);
    [[nodiscard]] quint16 word(int i) const { return quint16(quint8(bytes_.at(i)) << 8 | quint8(bytes_.at(i + 1))); }

    QByteArray bytes_;
};
