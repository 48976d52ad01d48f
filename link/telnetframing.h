// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The Telnet layer of an RFC 2217 line: the data with every 0xFF doubled, the option
// negotiation, and the COM port control subnegotiations. The reader takes the server's bytes
// in chunks as they come, so a command cut in half by the network is kept until its end.
namespace Telnet {

inline constexpr char Iac = char(0xFF);
inline constexpr quint8 Se = 240, Sb = 250, Will = 251, Wont = 252, Do = 253, Dont = 254;
inline constexpr quint8 Binary = 0, SuppressGoAhead = 3, ComPortOption = 44;

// The COM port control commands the tool sends; the server answers each with it + 100.
enum ComPortCommand : quint8 {
    SetBaudRate = 1,
    SetDataSize = 2,
    SetParity = 3,
    SetStopSize = 4,
    ServerOffset = 100,
    NotifyLineState = 6,  // + ServerOffset: the server's notifications, which ask for nothing
    NotifyModemState = 7,
    FlowControlSuspend = 8,
    FlowControlResume = 9,
};
inline constexpr quint8 NoParity = 1, OneStopBit = 1;

// Data for the wire: every 0xFF doubled.
[[nodiscard]] QByteArray escaped(const QByteArray &data);
// "IAC verb option".
[[nodiscard]] QByteArray negotiation(quint8 verb, quint8 option);
// A COM port control subnegotiation with its value, escaped.
[[nodiscard]] QByteArray comPort(quint8 command, const QByteArray &value);
[[nodiscard]] QByteArray setBaudRate(quint32 baud);
[[nodiscard]] QByteArray setByte(quint8 command, quint8 value);

// What came between the data: a negotiation or a subnegotiation.
struct Command {
    quint8 verb = 0;    // Will, Wont, Do, Dont, or Sb
    quint8 option = 0;
    QByteArray value;   // of a subnegotiation, unescaped: its command byte and what follows
};

// Everything a chunk held once the reader had it: the data, the commands, and what broke
// the protocol if anything did (the reader takes nothing after that).
struct Chunk {
    QByteArray data;
    QList<Command> commands;
    std::optional<QString> violation; // untranslated, for the log and the message's detail
};

class Reader
{
public:
    // The longest subnegotiation kept: a COM port value is four bytes at most; a longer one
    // is another option's and is read to its end unkept.
    static constexpr int LongestValue = 64;

    [[nodiscard]] Chunk read(const QByteArray &bytes);
    // A command has begun and not ended.
    [[nodiscard]] bool midCommand() const { return state_ != State::Data; }

private:
    enum class State { Data, Iac, Option, Sub, SubIac, Broken };

    State state_ = State::Data;
    quint8 verb_ = 0;
    QByteArray value_;
    bool valueTooLong_ = false;
};

} // namespace Telnet
