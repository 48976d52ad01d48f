// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/netport.h"
#include "link/telnetframing.h"

#include <QElapsedTimer>
#include <QSet>

class QTimer;

// rfc2217://: a serial server with Telnet COM port control. On connecting the tool offers and
// asks for binary transmission both ways and offers COM port control, then sets the rate the
// port is set to, 8 data bits, no parity and 1 stop bit; frames go once the server has
// agreed to binary both ways and answered every setting with the value asked, and Settle has
// passed since: a server acknowledges settings as it takes them and may still be setting up
// its port, and what the device sends meanwhile comes held back (ser2net hands on the first
// reply after a setting in one late piece). A setting
// answered with another value is refused: the port fails and says which. Data is escaped
// both ways. Options the tool does not use are declined; the server's line and modem state
// notifications ask for nothing and are read over; its flow control suspends and resumes the
// frames. Modem control (DTR, RTS) is never asked for: RS-485 needs none, and a server in
// front of a pseudo-terminal does not answer it.
class Rfc2217Port : public NetPort
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds Settle{100};

    explicit Rfc2217Port(NetLine line, QObject *parent = nullptr);

protected:
    void connected() override;
    [[nodiscard]] std::optional<QByteArray> framed(const QByteArray &rtu, QString &why) override;
    void fromServer(const QByteArray &bytes) override;

private:
    // What the server must have said before frames go.
    enum Agreed : quint8 {
        BinaryToServer = 1 << 0, // DO BINARY
        BinaryFromServer = 1 << 1, // WILL BINARY
        Rate = 1 << 2,
        DataSize = 1 << 3,
        Parity = 1 << 4,
        StopSize = 1 << 5,
        Everything = (1 << 6) - 1,
    };

    void negotiated(const Telnet::Command &command);
    void answered(const QByteArray &value);
    void agree(Agreed what);
    void answerOnce(quint8 verb, quint8 option);

    Telnet::Reader reader_;
    quint8 agreed_ = 0;
    quint32 rateAsked_ = 0;
    QElapsedTimer settingsSent_;
    QSet<quint16> answered_; // (verb << 8 | option) of the options declined or accepted once
    QTimer *settle_;
};
