// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/deviceport.h"
#include "link/serialportfactory.h"

#include <QList>
#include <QMetaType>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(SerialPortFactory::Driver)

// Both ways the tool drives a device of the system, for tests that hold each to the same
// behaviour: a `driver` column with one row per driver the build has.
namespace DevicePorts {

using Driver = SerialPortFactory::Driver;

struct Kind {
    const char *name;
    Driver driver;
    // The device has taken a frame once output() returns (termios writes at once);
    // QSerialPort hands it over from the event loop.
    bool handsOverInOutput;
};

[[nodiscard]] const QList<Kind> &kinds();
[[nodiscard]] const Kind &kindOf(Driver driver);
[[nodiscard]] std::unique_ptr<DevicePort> make(Driver driver);

// The first column of a test's data.
void addDriverColumn();
// For a test with no other column: one row per driver.
void addDriverRows();
// For a test with columns of its own: a row named name for every driver, into which the
// test streams its own values.
[[nodiscard]] QList<QTestData *> newRows(const char *name);

} // namespace DevicePorts
