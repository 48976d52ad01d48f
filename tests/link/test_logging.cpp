// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/logging.h"

#include "tests/support/fakecommport.h"

#include <QTest>

// Holds the diagnostics to their promise through Qt's own message path. Before each test init
// empties the list of heard messages and installs capture as the message handler, and cleanup puts
// the former handler back and clears the filter rules, so no test inherits another's rules or
// messages. The list is static because a Qt message handler is a plain function and has no object
// to write to.
Q_DECLARE_METATYPE(const QLoggingCategory *)

// The diagnostics: every category is silent below warnings until a rule switches it on,
// and the port's messages say which port, device and settings they are about.
class TestLogging : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        heard().clear();
        previous_ = qInstallMessageHandler(&TestLogging::capture);
    }

    void cleanup()
    {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules(QString());
    }

    void categories_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<const QLoggingCategory *>("category");
        QTest::newRow("link") << "qlix.link" << &lcLink();
        QTest::newRow("search") << "qlix.search" << &lcSearch();
        QTest::newRow("panel") << "qlix.panel" << &lcPanel();
        QTest::newRow("sim") << "qlix.sim" << &lcSim();
    }

    void categories()
    {
        QFETCH(QString, name);
        QFETCH(const QLoggingCategory *, category);
        QCOMPARE(QString::fromLatin1(category->categoryName()), name);
        // Rules from the environment are applied on top of those set in code, so the defaults
        // can't be observed then; the name has been compared already.
        if (qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
            QSKIP("QT_LOGGING_RULES decides the defaults of this run");
        QVERIFY(!category->isDebugEnabled());
        QVERIFY(!category->isInfoEnabled());
        QVERIFY(category->isWarningEnabled());

        QLoggingCategory::setFilterRules(QStringLiteral("qlix.*.debug=true"));
        QVERIFY(category->isDebugEnabled());
        QVERIFY(!category->isInfoEnabled()); // a rule for debug switches on nothing else

        // setFilterRules replaces the former rules, so here the exact name has to match without
        // help from the wildcard.
        QLoggingCategory::setFilterRules(name + QStringLiteral(".debug=true"));
        QVERIFY(category->isDebugEnabled());
    }

    void portSaysWhatItOpensAndWhyItFails()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("qlix.link.debug=true"));
        FakeCommPort port;
        port.setCommPort(3);
        port.setSettings(QStringLiteral("19200,n,8,1"));
        port.setPortOpen(true);
        port.setPortOpen(false);
        // Set after the first open and close, so only the second open is refused.
        port.refuseOpen = QStringLiteral("no such port");
        port.setPortOpen(true);
        const QStringList expected{
            QStringLiteral("qlix.link: COM3 (fake3) open at 19200,n,8,1"),
            QStringLiteral("qlix.link: COM3 (fake3) closing"),
            QStringLiteral("qlix.link: COM3 (fake3) at 19200,n,8,1 failed: no such port"),
        };
        QCOMPARE(heard(), expected);
    }

    void silentWithoutARule()
    {
        if (qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
            QSKIP("QT_LOGGING_RULES decides the defaults of this run");
        FakeCommPort port;
        port.refuseOpen = QStringLiteral("no such port");
        port.setPortOpen(true);
        // A refused open also stays silent: its message is below warning level, and the failure
        // has to reach the user some other way than the log.
        QCOMPARE(heard(), QStringList{});
    }

private:
    static QStringList &heard()
    {
        static QStringList messages;
        return messages;
    }

    static void capture(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        // The category goes in front, so a comparison catches a message sent under the wrong one.
        heard() << QString::fromLatin1(context.category) + QStringLiteral(": ") + message;
    }

    QtMessageHandler previous_ = nullptr;
};

QTEST_GUILESS_MAIN(TestLogging)
#include "test_logging.moc"
