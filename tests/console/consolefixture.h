// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/consoleline.h"
#include "console/registerconsole.h"
#include "link/traffictap.h"
#include "sim/simmodule.h"
#include "sim/virtualbus.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

// Drives a register console as a technician does: types a request, presses a button, reads
// the outcome, the table and the bytes.
struct ConsoleDriver {
    RegisterConsole &console;

    template <typename T> T *get(const char *name) const { return console.findChild<T *>(QString::fromLatin1(name)); }

    void type(const QString &slave, quint8 function, const QString &first, const QString &count = {},
              const QString &values = {}) const
    {
        auto *functions = get<QComboBox>("Combo_Function");
        functions->setCurrentIndex(functions->findData(function));
        get<QLineEdit>("Text_Slave")->setText(slave);
        get<QLineEdit>("Text_Start")->setText(first);
        if (!count.isEmpty())
            get<QLineEdit>("Text_Count")->setText(count);
        get<QLineEdit>("Text_Values")->setText(values);
    }

    // Presses "发送" and waits for what came of it; false when nothing did.
    [[nodiscard]] bool send(int timeoutMs = 10'000) const
    {
        QSignalSpy answered(&console.line(), &ConsoleLine::answered);
        get<QPushButton>("Command_Send")->click();
        return answered.wait(timeoutMs);
    }

    [[nodiscard]] QString outcome() const { return get<QLabel>("Label_Outcome")->text(); }
    [[nodiscard]] QString sent() const { return get<QPlainTextEdit>("Text_Request")->toPlainText(); }
    [[nodiscard]] QString received() const { return get<QPlainTextEdit>("Text_Reply")->toPlainText(); }

    // "address=value", a row each.
    [[nodiscard]] QStringList table() const
    {
        const auto *table = get<QTableWidget>("Table_Values");
        QStringList rows;
        for (int r = 0; r < table->rowCount(); ++r)
            rows << table->item(r, 0)->text() + u'=' + table->item(r, 1)->text();
        return rows;
    }

    void view(const QString &name) const { get<QComboBox>("Combo_View")->setCurrentText(name); }
};

// The console of the README's picture: three modules on the line, a register written, a
// coil forced, and last the eight input registers of a 2412 read. False when a request got
// no answer.
[[nodiscard]] inline bool sendPictureRequests(VirtualBus &bus, const ConsoleDriver &drive)
{
    SimModule *module = bus.addModule(2412, 1, 9600);
    const QList<quint16> readings{0x3A98, 0x1F40, 0x0000, 0x7FFF, 0x8000, 0x4E20, 0x2710, 0xFFFF};
    for (int n = 0; n < readings.size(); ++n)
        module->setInputRegister(n, readings.at(n));
    bus.addModule(2238, 2, 9600);
    bus.addModule(2533, 3, 9600);
    drive.type(QStringLiteral("3"), 6, QStringLiteral("20"), {}, QStringLiteral("0x0FA0"));
    if (!drive.send())
        return false;
    drive.type(QStringLiteral("2"), 5, QStringLiteral("4"), {}, QStringLiteral("1"));
    if (!drive.send())
        return false;
    drive.type(QStringLiteral("1"), 4, QStringLiteral("0"), QStringLiteral("8"));
    return drive.send();
}

// The table's rows of values from first on, as ConsoleDriver::table() lists them.
[[nodiscard]] inline QStringList tableRows(int first, const QList<int> &values)
{
    QStringList rows;
    for (int i = 0; i < values.size(); ++i)
        rows << QStringLiteral("%1=%2").arg(first + i).arg(values.at(i));
    return rows;
}

// The frames the ports report, as the traffic monitor sees them.
struct TapRecord {
    QList<TrafficFrame> frames;
    QMetaObject::Connection connection = QObject::connect(&TrafficTap::instance(), &TrafficTap::frame, &TrafficTap::instance(),
                                                          [this](const TrafficFrame &frame) { frames << frame; });
    ~TapRecord() { QObject::disconnect(connection); }

    [[nodiscard]] QList<QByteArray> sent() const
    {
        QList<QByteArray> bytes;
        for (const TrafficFrame &frame : frames) {
            if (frame.direction == TrafficFrame::Direction::Sent)
                bytes << frame.bytes;
        }
        return bytes;
    }
};
