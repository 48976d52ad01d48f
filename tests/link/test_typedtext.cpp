// SPDX-License-Identifier: GPL-3.0-or-later
// What a message or a terminal shows of a text from the user or the line: at most 24
// characters, and nothing in it that acts on the terminal or turns the text around.

#include "link/typedtext.h"

#include <QTest>

class TestTypedText : public QObject
{
    Q_OBJECT

private slots:
    void shown_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "9600" << "9600";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("Chinese and full-width") << "４～２０ｍＡ ℃" << "４～２０ｍＡ ℃";
        QTest::newRow("tab, line breaks") << "a\tb\nc\rd" << "a\\tb\\nc\\rd";
        QTest::newRow("ESC and BEL") << "\x1b]0;x\x07" << "\\x1B]0;x\\x07";
        QTest::newRow("NUL and DEL") << QString(QChar(0)) + "\x7f" << "\\x00\\x7F";
        QTest::newRow("C1 control") << QString(QChar(0x9B)) + "31m" << "\\x9B31m";
        QTest::newRow("bidi override") << QString::fromUtf8("abc\u202Etxt.exe") << "abc\\u202Etxt.exe";
        QTest::newRow("bidi isolate and marks") << QString::fromUtf8("\u2066\u200F\u061C") << "\\u2066\\u200F\\u061C";
        QTest::newRow("zero width") << QString::fromUtf8("a\u200Bb\uFEFF") << "a\\u200Bb\\uFEFF";
        QTest::newRow("line separator") << QString::fromUtf8("a\u2028b\u2029") << "a\\u2028b\\u2029";
        QTest::newRow("format character beyond the BMP") << QString::fromUtf8("\U000E0001") << "\\U000E0001";
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "x" << "\\uD800x";
        QTest::newRow("emoji kept whole") << QString::fromUtf8("😀") << QString::fromUtf8("😀");
        QTest::newRow("backslash as typed") << "\\n" << "\\n";
        QTest::newRow("24 characters whole") << QString(24, u'9') << QString(24, u'9');
        QTest::newRow("25 cut to 24") << QString(25, u'9') << QString(24, u'9') + "…";
        QTest::newRow("a pasted page") << QString(100'000, u'x') << QString(24, u'x') + "…";
        // An escape counts as the characters it is shown with, and is never split.
        QTest::newRow("escapes count") << QString(12, u'\t') << QStringLiteral("\\t").repeated(12);
        QTest::newRow("escape not split") << QString(23, u'a') + "\x1b" << QString(23, u'a') + "…";
        QTest::newRow("pair not split") << QString(23, u'a') + QString::fromUtf8("😀") << QString(23, u'a') + "…";
    }

    void shown()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(TypedText::shown(text), shown);
        QCOMPARE(TypedText::quoted(text), QStringLiteral("“%1”").arg(shown));
    }

    // Paths keep their end, which tells one adapter from the next.
    void paths()
    {
        const QString byId = QStringLiteral("/dev/serial/by-id/usb-Prolific_Technology_Inc._USB-Serial_Controller_D-if00-port0");
        QCOMPARE(TypedText::path(byId), byId);
        QCOMPARE(TypedText::path(QStringLiteral("/tmp/a\nb")), QStringLiteral("/tmp/a\\nb"));
        QCOMPARE(TypedText::path(QString(100'000, u'/')), QString(TypedText::ShownPathCharacters, u'/') + "…");
    }
};

QTEST_GUILESS_MAIN(TestTypedText)
#include "test_typedtext.moc"
