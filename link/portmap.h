// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The windows speak of "COM1" … "COM9". Windows has those names itself; elsewhere port n
// is the n-th serial port the system lists, adapters first, so that the USB adapter a
// technician just plugged in is COM1 on most workstations.
namespace PortMap {

// Port names ("ttyUSB0", "ttyS1" …) in the order port numbers count them: USB and ACM
// adapters first, then the others, each group in natural order (ttyUSB2 before ttyUSB10).
[[nodiscard]] QStringList ordered(QStringList names);

// The name port number n (1 …) stands for among names; empty when there is none.
[[nodiscard]] QString nameFor(int portNumber, const QStringList &names);

// Port number → the device named for it (the tool's --device option), which that number
// opens instead of its listed port.
using ExplicitDevices = QHash<int, QString>;

// The device port number n opens on this machine: the one named for it, else "COMn" on
// Windows, elsewhere the system location of the n-th listed port ("/dev/ttyUSB0"); empty
// when there is none.
[[nodiscard]] QString deviceFor(int portNumber, const ExplicitDevices &explicitDevices = {});

// The devices of port numbers 1 … count from one listing, with the named ones in place of
// theirs; an empty entry has none.
[[nodiscard]] QStringList devices(int count, const ExplicitDevices &explicitDevices = {});

// A device for display: the device as TypedText shows a path (a name given on the command
// line may hold anything), a network line's URL as written, or a text saying that there is
// none.
[[nodiscard]] QString displayName(const QString &device);

} // namespace PortMap
