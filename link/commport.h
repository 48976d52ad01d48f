// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/linekind.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>

// What every window relies on from its serial port, after the serial control the tool
// was first written against: a port number, a settings text, raw byte input, a bounded
// input buffer and a receive event raised once a threshold of bytes is waiting.
//
// The base keeps the state every kind of port shares (settings, input buffer, threshold)
// so that the real port, the virtual bus and the test fake differ only in how bytes
// reach a device and come back. It also tells TrafficTap what goes out, what a window
// takes and what the next request throws away unread.
class CommPort : public QObject
{
    Q_OBJECT

public:
    static constexpr int ReceiveEvent = 2; // CommEvent of "bytes were received"
    static constexpr int DefaultBufferSize = 512;

    explicit CommPort(QObject *parent = nullptr);
    ~CommPort() override;

    // Port number 1 … 9; takes effect at the next open.
    void setCommPort(int number);
    [[nodiscard]] int commPort() const { return number_; }

    // "9600,n,8,1"; takes effect at the next open.
    void setSettings(const QString &settings);
    [[nodiscard]] const QString &settings() const { return settings_; }
    // Read from the settings as they are set: a panel asks at every poll.
    [[nodiscard]] int baudRate() const { return baudRate_; }

    // What the port reaches: Serial, or the kind of network line its device is (the one open,
    // else the one the next open would use).
    [[nodiscard]] virtual LineKind lineKind() const { return LineKind::Serial; }
    // The line's rate is its server's own (raw TCP, a Modbus TCP gateway): the settings say
    // what rate the server runs at, which the line's timing is worked out from, and opening
    // at any rate works; the port itself never moves the line to another.
    [[nodiscard]] bool rateFixed() const { return LineKinds::rateFixed(lineKind()); }
    // Moves the line to baud (n,8,1): set, then closed and opened again if it was open. On a
    // line whose rate is fixed any other rate is refused: nothing changes, and refusal (if
    // given) gets the message, which names the port and its line. False then, and when the
    // reopening failed, which has been reported through portFailed() (refusal left empty).
    [[nodiscard]] bool changeRate(int baud, QString *refusal = nullptr);

    // What the network adds to every answer's time beyond the line's own (LineTime): 0 on a
    // serial port; on a network line measured from the replies, or fixed.
    [[nodiscard]] virtual std::chrono::milliseconds networkAllowance() const { return {}; }
    // The header that framed a frame on the wire, as it went or came (the MBAP header of
    // mbtcp://, whose frames the windows see as RTU frames): of the request sent last, or of
    // the reply whose bytes were received last. Empty on a line without one.
    enum class Wire { Sent, Received };
    [[nodiscard]] virtual QByteArray wireHeader(Wire direction) const
    {
        Q_UNUSED(direction);
        return {};
    }

    // What every window sets up before it opens the port: binary input, buffers of the
    // default size, and the modules' line at baud (n,8,1). Takes effect at the next open.
    void setUpLine(int baud);

    // 1 = binary; bytes are always delivered raw, the mode is kept for callers that set it.
    void setInputMode(int mode) { inputMode_ = mode; }
    [[nodiscard]] int inputMode() const { return inputMode_; }
    void setInBufferSize(int size);
    [[nodiscard]] int inBufferSize() const { return inBufferSize_; }
    void setOutBufferSize(int size) { outBufferSize_ = size; }
    [[nodiscard]] int outBufferSize() const { return outBufferSize_; }

    [[nodiscard]] bool portOpen() const { return open_; }
    // Opening a port that fails reports through portFailed() and leaves it closed.
    void setPortOpen(bool open);
    // The two idioms every window opens and closes with. openIfClosed() says whether the
    // port is open afterwards (a failure has been reported).
    bool openIfClosed();
    // True when every byte queued before it has left the port (or nothing was open); false
    // when the close had to give up on them, which has been reported.
    bool closeIfOpen();

    // Queues the bytes for the line. On a closed port nothing is sent and the failure is
    // reported; false then, and when the write failed.
    [[nodiscard]] bool output(const QByteArray &bytes);
    // What became of bytes handed to a port or its device.
    enum class Handed {
        Refused, // the failure has been reported (by a device: unless it gave a reason)
        Left,    // every byte handed over so far has left the port
        Held,    // some have not; outputWritten() comes once they have
    };
    // For a port that drives this one and announces what leaves itself: output(), saying
    // what became of the bytes, and raising outputWritten() only for bytes it held.
    [[nodiscard]] Handed handOn(const QByteArray &bytes);
    // Bytes handed to output() that have not left the port yet.
    [[nodiscard]] virtual qint64 bytesToWrite() const { return 0; }

    // What waits, with what the device was still holding back (fetched as it is asked).
    [[nodiscard]] int inBufferCount();
    // Only 0 is meaningful: it throws every waiting byte away.
    void setInBufferCount(int count);

    // n > 0 raises one receive event once n bytes wait; 0 raises none.
    void setRThreshold(int threshold);
    [[nodiscard]] int rThreshold() const { return threshold_; }
    // An armed threshold is reached: the bytes of a whole reply wait, whether or not their
    // receive event has been delivered yet.
    [[nodiscard]] bool thresholdReached();

    // All waiting bytes, removed from the buffer.
    [[nodiscard]] QByteArray input();
    // The waiting bytes, left in the buffer: what an answer's time ended with.
    [[nodiscard]] const QByteArray &waitingInput();

    // The device behind the port number, for display ("/dev/ttyUSB0", "COM3", "虚拟总线").
    [[nodiscard]] virtual QString deviceName() const = 0;

    // Who holds the port while it is open, named by the window that owns it ("主窗口", a
    // panel), so that another window can say why it leaves that port alone.
    void setHolder(const QString &holder) { holder_ = holder; }
    [[nodiscard]] const QString &holder() const { return holder_; }

    // A port another one drives is not told to the traffic monitor: the one that drives it
    // tells what it hands on.
    void setTapped(bool tapped) { tapped_ = tapped; }
    [[nodiscard]] bool tapped() const { return tapped_; }
    // A port of that number other than asking that a named holder has open now, if any.
    [[nodiscard]] static const CommPort *heldOpen(int number, const CommPort &asking);

signals:
    // The receive event; code is ReceiveEvent.
    void onComm(int commEvent);
    // Every byte handed to output() has left the port. Raised after output() returned.
    void outputWritten();
    // The port itself failed (cannot open, write failed, adapter gone); the message names
    // the port number, the device and the reason. The port is closed when this arrives.
    void portFailed(const QString &message);

protected:
    // Opens the device for number and settings; on failure returns false and sets reason,
    // or leaves it empty when the failure has been reported already.
    virtual bool openDevice(QString &reason) = 0;
    // Closes the device after every queued byte has gone out; false when it gave up on
    // some of them (and reported it once through report(); the port reads as closed then).
    virtual bool closeDevice() = 0;
    // Queues the bytes. A device that holds some of them (Held, bytesToWrite() > 0) raises
    // outputWritten() itself once they have left; for Left the base raises it. Refused with
    // reason, or with it empty when the failure has been reported and the port closed.
    virtual Handed writeDevice(const QByteArray &bytes, QString &reason) = 0;

    // Bytes from the device; what does not fit in the input buffer is dropped.
    void received(const QByteArray &bytes) { take(bytes, Delivery::Queued); }
    // The same from an event-loop callback of the device, where no handler that armed the
    // threshold can still be running: the receive event is raised at once.
    void receivedInEventLoop(const QByteArray &bytes) { take(bytes, Delivery::Now); }
    // A device that holds bytes back until enough have come hands over what it has now:
    // whoever looks at the input buffer sees every byte that arrived.
    virtual void fetchWaiting() {}
    // How many bytes the receive event still waits for (0: none); a device told of a change
    // may wake up only once that many have come.
    virtual void awaitingChanged() {}
    [[nodiscard]] int bytesAwaited() const;
    // A failure of an open device (adapter unplugged, write refused): closes and reports.
    void deviceFailed(const QString &reason);
    // Reports a failure of the port, naming its number and device, without closing it.
    void report(const QString &reason);
    // For a port that drives another one of the same number and device: that one failed and
    // reported message (worded as this port would word it); this port is closed without
    // touching the device, and message passed on as it is.
    void passOnFailure(const QString &message);

private:
    enum class Delivery { Queued, Now };

    void take(const QByteArray &bytes, Delivery delivery);
    [[nodiscard]] bool reached() const { return threshold_ > 0 && inBuffer_.size() >= threshold_; }
    void raiseEventIfDue(Delivery delivery);
    void deliverEvent();

    int number_ = 1;
    QString holder_;
    QString settings_ = QStringLiteral("9600,n,8,1");
    int baudRate_ = 9600;
    int inputMode_ = 0;
    int inBufferSize_ = DefaultBufferSize;
    int outBufferSize_ = DefaultBufferSize;
    bool open_ = false;
    bool tapped_ = true;
    QByteArray inBuffer_;
    int threshold_ = 0;
    bool eventArmed_ = false;   // the threshold may still raise its one event
    bool eventQueued_ = false;  // an event is on its way through the event loop
};
