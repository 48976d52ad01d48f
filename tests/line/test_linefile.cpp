// SPDX-License-Identifier: GPL-3.0-or-later
// A line file read back as it was saved, a file that is not a whole line of this tool
// refused with one message naming it and what is wrong, and a save that fails keeping the
// file it would have replaced.

#include "line/linefile.h"
#include "tests/support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The sample line the tests share: saved and read back whole, cut short as JSON, and saved over a
// shorter file. It has to stay a line that read accepts, or the round trip fails.
LineDescription cabinet()
{
    LineDescription line{QStringLiteral("/dev/ttyUSB0"), {}};
    // Two modules share address 2 but differ in rate, 28800 and 115200, so they do not clash; 254
    // is the highest address accepted. Empty names, channels and settings, a comma, quotation
    // marks and signs such as ± must all survive the file.
    line.modules << LineModule{"2412", 1, 9600, 0ms, "进线柜电压", {"A相", "", "C相"}, {"4～20mA"}}
                 << LineModule{"2418", 2, 28800, 12ms, "", {}, {"±10V", "0～+5V"}}
                 << LineModule{"2424", 2, 115200, 0ms, "炉温, \"一号\"", {}, {"K型热偶"}}
                 << LineModule{"2238", 254, 1200, 0ms, "风机", {}, {}};
    return line;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Wraps module objects, separated by commas, in a header that is valid, so a refusal can only come
// from the modules.
QByteArray lineWith(const QByteArray &modules)
{
    return R"({"format": "qlixline", "version": 1, "port": "3", "modules": [)" + modules + "]}";
}

} // namespace

class TestLineFile : public QObject
{
    Q_OBJECT

private slots:
    void savedAndReadBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cabinet.qlixline"));
        // save returns a message only when it fails, so an empty optional is success.
        QVERIFY(!LineFile::save(path, cabinet()));
        QString error;
        const std::optional<LineDescription> line = LineFile::read(path, error);
        QVERIFY2(line, qPrintable(error));
        QCOMPARE(*line, cabinet());
        QVERIFY(error.isEmpty());
    }

    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("wrong");
        const QByteArray whole = LineFile::toJson(cabinet());
        QTest::newRow("a CSV") << QByteArray("地址,型号\r\n1,2412\r\n") << "不是线路文件";
        QTest::newRow("other JSON") << QByteArray(R"({"modules": []})") << "不是线路文件";
        QTest::newRow("empty") << QByteArray() << "不是线路文件";
        QTest::newRow("cut short") << whole.left(whole.size() * 2 / 3) << "文件不完整，像是被截断了";
        // indexOf counts bytes, and each of these characters takes three in UTF-8, so + 3 keeps
        // the first character whole and ends the file inside an open string.
        QTest::newRow("cut in a text") << whole.left(whole.indexOf("进线柜") + 3) << "文件不完整，像是被截断了";
        // The rest of the file is well formed and one key is unknown, yet the message is about the
        // version, giving both the file's number and the highest one read.
        QTest::newRow("newer")
            << QByteArray(R"({"format": "qlixline", "version": 2, "port": "1", "modules": [], "more": 1})")
            << "由较新的版本保存（格式 2），本程序只读到格式 1";
        QTest::newRow("no port") << QByteArray(R"({"format": "qlixline", "version": 1, "modules": []})")
                                 << "缺少串口或模块列表";
        QTest::newRow("unknown model") << lineWith(R"({"model": "2413", "address": 1, "baud": 9600})")
                                       << "第 1 个模块：型号 “2413” 不是本工具的型号";
        QTest::newRow("address 0") << lineWith(R"({"model": "2412", "address": 0, "baud": 9600})")
                                   << "第 1 个模块：地址 0 不在 1–254 之内";
        // The first module is good, so the message has to number the second, counting from 1.
        QTest::newRow("address 255") << lineWith(R"({"model": "2412", "address": 1, "baud": 9600},
                                                     {"model": "2412", "address": 255, "baud": 9600})")
                                     << "第 2 个模块：地址 255 不在 1–254 之内";
        QTest::newRow("address not whole") << lineWith(R"({"model": "2412", "address": 1.5, "baud": 9600})")
                                           << "第 1 个模块：缺少型号、地址或波特率，或某项的值不对";
        QTest::newRow("rate no panel takes") << lineWith(R"({"model": "2412", "address": 1, "baud": 14400})")
                                             << "第 1 个模块：QLIX-2412R 不用 14400 波特";
        // The sample line has a 2418 at 28800 that is accepted, so the rates allowed depend on the
        // model.
        QTest::newRow("28800 where the model has none")
            << lineWith(R"({"model": "2424", "address": 1, "baud": 28800})") << "第 1 个模块：QLIX-2424R 不用 28800 波特";
        // All three have address 7, but the middle one is at 19200. Only the first and third share
        // both address and rate, so modules that are not neighbours must be compared too.
        QTest::newRow("same address and rate")
            << lineWith(R"({"model": "2412", "address": 7, "baud": 9600}, {"model": "2961", "address": 7, "baud": 19200},
                           {"model": "2117", "address": 7, "baud": 9600})")
            << "第 1 个和第 3 个模块的地址和波特率相同（地址 7，9600 波特）";
        // Eight names for a model of seven channels: one too many is enough to refuse the file.
        QTest::newRow("more names than channels")
            << lineWith(R"({"model": "2961", "address": 1, "baud": 9600, "channels": ["a","b","c","d","e","f","g","h"]})")
            << "第 1 个模块：通道名称或设置多于它的 7 个通道";
        QTest::newRow("a name not a text") << lineWith(R"({"model": "2961", "address": 1, "baud": 9600, "name": 5})")
                                           << "第 1 个模块：缺少型号、地址或波特率，或某项的值不对";
    }

    // One message naming the file and what is wrong; nothing read.
    void badFiles()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, wrong);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.qlixline"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        // Closing writes out what is still buffered, so read sees the whole content.
        file.close();
        QString error;
        QVERIFY(!LineFile::read(path, error));
        // Both arguments go in with one call, so a percent sign in the path is not taken for a
        // placeholder.
        QCOMPARE(error, QStringLiteral("无法打开线路文件 %1：%2").arg(QDir::toNativeSeparators(path), wrong));
    }

    void aFileThatIsNotThere()
    {
        QString error;
        QVERIFY(!LineFile::read(QStringLiteral("/nonexistent/a.qlixline"), error));
        QCOMPARE(error, QStringLiteral("无法打开线路文件 /nonexistent/a.qlixline：没有那个文件或目录"));
    }

    // A save that cannot be finished leaves the earlier file of the name as it was.
    void aFailedSaveKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cabinet.qlixline"));
        LineDescription old = cabinet();
        // One module instead of four makes the old file differ from the one the failed save would
        // write; with equal contents the last comparison would prove nothing.
        old.modules.resize(1);
        QVERIFY(!LineFile::save(path, old));
        const QByteArray before = contents(path);
        std::optional<QString> message;
        {
            // The limit lasts only for this block, while the message is declared outside to
            // outlive it. active() is checked first, since without a limit the save could succeed.
            const FileSizeLimit limit;
            QVERIFY(limit.active());
            message = LineFile::save(path, cabinet());
        }
        QVERIFY(message);
        // Only the start is compared, which leaves the cause after the colon open.
        QVERIFY2(message->startsWith(QStringLiteral("无法保存线路文件 %1：").arg(QDir::toNativeSeparators(path))),
                 qPrintable(*message));
        QCOMPARE(contents(path), before);
    }
};

// Runs the tests without an application object, so nothing here may depend on an event loop.
QTEST_APPLESS_MAIN(TestLineFile)
#include "test_linefile.moc"
