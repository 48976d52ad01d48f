// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/panels/panelfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// A panel that polls its module while reading is on and shows every valid reply in its
// display-only value boxes Text_Ch0 …: what one model's panel differs in.
struct PolledPanel {
    QString toggle;
    int channels;
    QByteArray pollTo12;  // the poll to the module at address 12
    QByteArray pollTo1;   // and at address 1
    int replyLength;
    QByteArray reply;     // a valid reply
    QStringList shown;    // what it shows, channel 0 first
};

// The checks every such panel passes, each a test of its own.
namespace PollingPanelCheck {

inline QLineEdit &box(const QWidget &panel, int channel)
{
    return *panel.findChild<QLineEdit *>(QStringLiteral("Text_Ch%1").arg(channel));
}

// "Text_Ch%1" with 0, 1, 2: the names of a row or column of controls.
inline QStringList controlNames(const char *format, std::initializer_list<int> numbers)
{
    QStringList names;
    for (int n : numbers)
        names << QString::fromLatin1(format).arg(n);
    return names;
}

inline QStringList shown(const QWidget &panel, int channels)
{
    QStringList texts;
    for (int n = 0; n < channels; ++n)
        texts << box(panel, n).text();
    return texts;
}

// Opened, the panel sends nothing, leaves its port closed and its boxes empty and
// disabled; its exit closes it at once.
template<typename Panel>
void loadsIdleAndExitsWithoutAsking(const PolledPanel &p)
{
    PanelFixture f;
    auto *panel = f.open<Panel>();
    for (int n = 0; n < p.channels; ++n) {
        QVERIFY(!box(*panel, n).isEnabled());
        QVERIFY(box(*panel, n).text().isEmpty());
    }
    QVERIFY(f.port().writes.isEmpty());
    QVERIFY(!f.port().portOpen());
    QCOMPARE(panel->template findChild<QPushButton *>(p.toggle)->text(), QStringLiteral("读    取"));

    QSignalSpy closed(panel, &PanelBase::panelClosed);
    click(*panel, QStringLiteral("Command_Exit"));
    QCOMPARE(closed.size(), 1);
    QVERIFY(f.prompt.questions.isEmpty());
    QVERIFY(!f.port().portOpen());
}

// One poll per tick while reading is on, to the address of the moment.
template<typename Panel>
void pollsEveryTick(const PolledPanel &p)
{
    PanelFixture f;
    f.selection.address = 12;
    auto *panel = f.open<Panel>();
    tick(*panel); // reading is off
    QVERIFY(f.port().writes.isEmpty());

    click(*panel, p.toggle);
    tick(*panel);
    QCOMPARE(lastWrite(f.port()), p.pollTo12);
    QCOMPARE(f.port().rThreshold(), p.replyLength);
    answer(f.port(), p.reply);
    lineFree(*panel);
    f.selection.address = 1; // read afresh for every poll
    tick(*panel);
    QCOMPARE(lastWrite(f.port()), p.pollTo1);
    QCOMPARE(f.port().writes.size(), 2);
}

// A valid reply rewrites every box, and the boxes stay display only.
template<typename Panel>
void showsReply(const PolledPanel &p, const QByteArray &reply, const QStringList &texts)
{
    PanelFixture f;
    auto *panel = openReading<Panel>(f, p.toggle);
    answer(f.port(), reply);
    QCOMPARE(shown(*panel, p.channels), texts);
    for (int n = 0; n < p.channels; ++n)
        QVERIFY(!box(*panel, n).isEnabled());
}

// Rows of replies that fail the check, made from the valid one.
inline void addRejectedRows(const QByteArray &reply)
{
    QTest::addColumn<QByteArray>("rejected");
    QByteArray dataByte = reply;
    dataByte[4] = char(dataByte.at(4) ^ 0x55);
    QByteArray crcByte = reply;
    crcByte[crcByte.size() - 1] = char(crcByte.back() ^ 0x01);
    QTest::newRow("a data byte corrupted") << dataByte;
    QTest::newRow("a CRC byte corrupted") << crcByte;
    QTest::newRow("a stray byte after the reply") << reply + QByteArray(1, '\0');
    QTest::newRow("two replies together") << reply + reply;
    // Whole and checked, but no reply to the poll.
    QByteArray otherSlave = reply.left(reply.size() - 2);
    otherSlave[0] = char(otherSlave.at(0) ^ 0x08);
    QByteArray otherFunction = reply.left(reply.size() - 2);
    otherFunction[1] = char(otherFunction.at(1) ^ 0x07); // 3 and 4 read as 4 and 3
    QTest::newRow("from another slave") << withCrc(otherSlave);
    QTest::newRow("of another function") << withCrc(otherFunction);
}

template<typename Panel>
void rejectedReplyChangesNothing(const PolledPanel &p, const QByteArray &rejected)
{
    PanelFixture f;
    auto *panel = openReading<Panel>(f, p.toggle);
    answer(f.port(), p.reply);
    lineFree(*panel);
    tick(*panel);
    answer(f.port(), rejected);
    QCOMPARE(shown(*panel, p.channels), p.shown);
}

// Stopping closes the port and keeps what the boxes show; started again, they keep it
// until the next valid reply.
template<typename Panel>
void valuesStayAcrossStopAndStart(const PolledPanel &p, const QByteArray &next, const QStringList &nextShown)
{
    PanelFixture f;
    auto *panel = openReading<Panel>(f, p.toggle);
    answer(f.port(), p.reply);
    click(*panel, p.toggle);
    QVERIFY(!f.port().portOpen());
    QCOMPARE(shown(*panel, p.channels), p.shown);

    click(*panel, p.toggle);
    lineFree(*panel); // the silence after the reply before the stop
    tick(*panel);
    QCOMPARE(shown(*panel, p.channels), p.shown);
    answer(f.port(), next);
    QCOMPARE(shown(*panel, p.channels), nextShown);
}

// At 1200 baud a poll and its reply outlast the 200 ms period: the tick after a poll
// leaves the line to the reply, and the one after the reply polls; a reply that never
// comes frees the line once its time has passed.
template<typename Panel>
void slowLinePollsEveryOtherTick(const PolledPanel &p)
{
    PanelFixture f;
    f.selection.baud = 1200;
    auto *panel = openReading<Panel>(f, p.toggle);
    QCOMPARE(timerOf(*panel).interval(), 200);
    QCOMPARE(f.port().writes.size(), 1);
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 1);

    answer(f.port(), p.reply);
    QCOMPARE(shown(*panel, p.channels), p.shown);
    replyTimePassed(*panel); // the silence after the reply, far shorter than a period
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 2);
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 2);
    replyTimePassed(*panel);
    tick(*panel);
    QCOMPARE(f.port().writes.size(), 3);
}

} // namespace PollingPanelCheck
