// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/deviceports.h"

#include "link/serialcommport.h"
#ifdef Q_OS_LINUX
#include "link/termioscommport.h"
#endif


namespace DevicePorts {

// Keeps the drivers of this build in one table, from which the lookup and the test rows are made,
// so an entry added there gets its row everywhere. Off Linux, the table and make() know
// QSerialPort alone.
const QList<Kind> &kinds()
{
    static const QList<Kind> all{
        {"QSerialPort", Driver::QSerialPort, false},
#ifdef Q_OS_LINUX
        {"termios", Driver::Termios, true},
#endif
    };
    return all;
}

const Kind &kindOf(Driver driver)
{
    for (const Kind &kind : kinds()) {
        if (kind.driver == driver)
            return kind;
    }
    // The table is never empty, so a driver it lacks gets the QSerialPort entry.
    return kinds().first();
}

std::unique_ptr<DevicePort> make(Driver driver)
{
#ifdef Q_OS_LINUX
    if (driver == Driver::Termios)
        return std::make_unique<TermiosCommPort>();
#endif
    return std::make_unique<SerialCommPort>();
}

void addDriverColumn()
{
    QTest::addColumn<Driver>("driver");
}

void addDriverRows()
{
    addDriverColumn();
    for (const Kind &kind : kinds())
        QTest::newRow(kind.name) << kind.driver;
}

QList<QTestData *> newRows(const char *name)
{
    QList<QTestData *> rows;
    // "open" gives the rows "open, QSerialPort" and, on Linux, "open, termios".
    for (const Kind &kind : kinds())
        rows << &(QTest::addRow("%s, %s", name, kind.name) << kind.driver);
    return rows;
}

} // namespace DevicePorts
