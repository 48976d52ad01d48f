// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/commport.h"
#include "link/portmap.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class DevicePort;
class NetPort;

// The port the tool's factory hands out. What it opens is decided at each opening by what
// its number stands for (or the device set): a serial device of this machine, driven by a
// DevicePort, or a line behind Ethernet ("tcp://…", "rfc2217://…", "mbtcp://…", NetLine),
// driven by a NetPort. The windows see one port whichever it is, and keep it when the
// number is changed to one of the other kind.
class SwitchedPort : public CommPort
{
    Q_OBJECT

public:
    using SerialMaker = std::function<std::unique_ptr<DevicePort>()>;
    // The devices named for port numbers, shared with the factory, which may add to them.
    using SharedDevices = std::shared_ptr<const PortMap::ExplicitDevices>;

    explicit SwitchedPort(SerialMaker makeSerial, QObject *parent = nullptr);
    ~SwitchedPort() override;

    // Opens this device or network line whatever the port number; empty goes back to the
    // number. Takes effect at the next open.
    void setDevice(const QString &device) { device_ = device; }
    void setExplicitDevices(SharedDevices devices) { explicitDevices_ = std::move(devices); }
    // What a network line adds to every answer's time: measured from its replies unless
    // fixed here (at most LineTime::LongestNetworkAllowance).
    void setNetworkAllowance(std::optional<std::chrono::milliseconds> fixed);

    [[nodiscard]] QString deviceName() const override;
    [[nodiscard]] LineKind lineKind() const override;
    [[nodiscard]] std::chrono::milliseconds networkAllowance() const override;
    [[nodiscard]] QByteArray wireHeader(Wire direction) const override;
    [[nodiscard]] qint64 bytesToWrite() const override;

protected:
    bool openDevice(QString &reason) override;
    bool closeDevice() override;
    Handed writeDevice(const QByteArray &bytes, QString &reason) override;
    void fetchWaiting() override;
    void awaitingChanged() override;

private:
    [[nodiscard]] QString target() const;
    void takeInner();
    void innerWritten();
    void innerFailed(const QString &message);

    SerialMaker makeSerial_;
    QString device_;
    SharedDevices explicitDevices_;
    std::optional<std::chrono::milliseconds> fixedAllowance_;
    std::unique_ptr<DevicePort> serial_;
    std::unique_ptr<NetPort> net_;
    CommPort *open_ = nullptr;   // the one of them that is open, or was opened last
    int writesHeld_ = 0;         // writes whose bytes the inner port still held when it took them
};
