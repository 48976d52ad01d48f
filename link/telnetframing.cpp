// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/telnetframing.h"

namespace Telnet {

// Turns data and commands into Telnet bytes for the wire, and takes received bytes apart again.
// The builders share one escaping step, so a 0xFF inside a value cannot be taken for the start of
// a command. Reader::read() is a state machine run byte by byte, whose state, verb and partial
// value outlive the call, so a stream must go through one Reader, in order.
QByteArray escaped(const QByteArray &data)
{
    if (!data.contains(Iac))
        return data;
    QByteArray wire;
    // Room for the worst case, where every byte is 0xFF and doubles.
    wire.reserve(data.size() * 2);
    for (const char byte : data) {
        wire.append(byte);
        if (byte == Iac)
            wire.append(Iac);
    }
    return wire;
}

QByteArray negotiation(quint8 verb, quint8 option)
{
    const char bytes[] = {Iac, char(verb), char(option)};
    return QByteArray(bytes, sizeof bytes);
}

QByteArray comPort(quint8 command, const QByteArray &value)
{
    const char start[] = {Iac, char(Sb), char(ComPortOption), char(command)};
    const char end[] = {Iac, char(Se)};
    return QByteArray(start, sizeof start) + escaped(value) + QByteArray(end, sizeof end);
}

QByteArray setBaudRate(quint32 baud)
{
    // Network order.
    const char value[] = {char(baud >> 24), char(baud >> 16), char(baud >> 8), char(baud)};
    // 115200 is 0x0001C200 and goes out as 00 01 C2 00.
    return comPort(SetBaudRate, QByteArray(value, sizeof value));
}

QByteArray setByte(quint8 command, quint8 value)
{
    return comPort(command, QByteArray(1, char(value)));
}

// Data and commands are collected in separate lists, so their order relative to each other is not
// kept. After a violation the chunk still carries what was read before it, and later calls return
// empty chunks, as no state leads out of Broken.
Chunk Reader::read(const QByteArray &bytes)
{
    Chunk chunk;
    for (const char c : bytes) {
        const auto byte = quint8(c);
        switch (state_) {
        case State::Broken:
            return chunk;
        case State::Data:
            if (c == Iac)
                state_ = State::Iac;
            else
                chunk.data.append(c);
            break;
        case State::Iac:
            if (c == Iac) {
                chunk.data.append(c);
                state_ = State::Data;
            } else if (byte >= Will) {
                // Only 251 to 254 get here, 0xFF having been tested first; the verb is kept
                // because the option may come in the next chunk.
                verb_ = byte;
                state_ = State::Option;
            } else if (byte == Sb) {
                verb_ = Sb;
                value_.clear();
                valueTooLong_ = false;
                state_ = State::Option;
            } else if (byte >= Se) {
                state_ = State::Data; // NOP, GA, a break and the like carry nothing for the line
            } else {
                // A lone 0xFF in the data: the server does not escape it, and no byte of it can be trusted.
                chunk.violation = QStringLiteral("IAC 0x%1").arg(byte, 2, 16, QLatin1Char('0'));
                state_ = State::Broken;
                return chunk;
            }
            break;
        case State::Option:
            if (verb_ == Sb) {
                value_.append(c); // the option first, then its value
                state_ = State::Sub;
            } else {
                chunk.commands.append({verb_, byte, {}});
                state_ = State::Data;
            }
            break;
        case State::Sub:
            if (c == Iac)
                state_ = State::SubIac;
            else if (value_.size() < LongestValue + 1)
                value_.append(c);
            else
                valueTooLong_ = true;
            break;
        case State::SubIac:
            if (c == Iac) {
                if (value_.size() < LongestValue + 1)
                    value_.append(c);
                else
                    valueTooLong_ = true;
                state_ = State::Sub;
            } else if (byte == Se) {
                // An overlong value is dropped whole, never passed on cut short. value_ holds at
                // least the option byte here, since Sub is entered only after one was appended, so
                // at(0) is valid.
                if (!valueTooLong_)
                    chunk.commands.append({Sb, quint8(value_.at(0)), value_.mid(1)});
                value_.clear();
                state_ = State::Data;
            } else {
                chunk.violation = QStringLiteral("IAC 0x%1 in a subnegotiation").arg(byte, 2, 16, QLatin1Char('0'));
                state_ = State::Broken;
                return chunk;
            }
            break;
        }
    }
    return chunk;
}

} // namespace Telnet
