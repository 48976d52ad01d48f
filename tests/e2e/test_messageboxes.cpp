// SPDX-License-Identifier: GPL-3.0-or-later
// The message boxes as a user meets them: Qt's own dialog with Chinese buttons, the icon of
// its kind, the caption of the window it belongs to, and the answer of the button pressed.

#include "kit/prompt.h"
#include "lang/language.h"
#include "tests/support/screens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const QString PanelCaption = QStringLiteral("QLIX2117RM(Modbus协议)");

// What the box showed, and the button pressed to close it.
struct Seen {
    bool found = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QStringList buttonTexts;
};

// Once the box runs its own loop: records it and presses press.
void answerTheBox(Seen &seen, QMessageBox::StandardButton press)
{
    QTimer::singleShot(0, qApp, [&seen, press] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.found = true;
        seen.icon = box->icon();
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.buttons = box->standardButtons();
        for (QAbstractButton *button : box->buttons())
            seen.buttonTexts << button->text();
        seen.buttonTexts.sort();
        QTest::mouseClick(box->button(press), Qt::LeftButton);
    });
}

} // namespace

class TestMessageBoxes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useToolFont();
        QVERIFY(Language::install(*qApp, Language::Code::Chinese));
    }

    void init()
    {
        window = std::make_unique<QWidget>();
        window->setWindowTitle(PanelCaption);
        inside = new QPushButton(window.get());
        window->show();
    }

    void question_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("press");
        QTest::addColumn<bool>("answer");
        QTest::newRow("确定") << QMessageBox::Ok << true;
        QTest::newRow("取消") << QMessageBox::Cancel << false;
    }

    void question()
    {
        QFETCH(QMessageBox::StandardButton, press);
        QFETCH(bool, answer);
        MessageBoxPrompt prompt;
        Seen seen;
        answerTheBox(seen, press);
        QCOMPARE(prompt.question(inside, QStringLiteral("确定退出测试吗？")), answer);
        QVERIFY(seen.found);
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QCOMPARE(seen.title, PanelCaption);
        QCOMPARE(seen.text, QStringLiteral("确定退出测试吗？"));
        QCOMPARE(seen.buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(seen.buttonTexts, (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));
    }

    void error()
    {
        MessageBoxPrompt prompt;
        Seen seen;
        answerTheBox(seen, QMessageBox::Ok);
        prompt.error(inside, QStringLiteral("COM1 (/dev/ttyUSB0): in use"));
        QVERIFY(seen.found);
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.title, PanelCaption);
        QCOMPARE(seen.text, QStringLiteral("COM1 (/dev/ttyUSB0): in use"));
        QCOMPARE(seen.buttons, QMessageBox::Ok);
        QCOMPARE(seen.buttonTexts, QStringList{QStringLiteral("确定")});
    }

private:
    std::unique_ptr<QWidget> window;
    QWidget *inside = nullptr; // a control of the window, as a panel's button is
};

QTEST_MAIN(TestMessageBoxes)
#include "test_messageboxes.moc"
