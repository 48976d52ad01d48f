// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/consoleanswer.h"
#include "console/consolerequest.h"

#include "kit/titletext.h"

#include <QList>
#include <QWidget>

#include <chrono>
#include <optional>

class ConsoleLine;
class NetworkLines;
class PortFactory;
class Prompt;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// "寄存器读写": any Modbus request to any module, typed by hand, beside the panels: the
// slave, one of eight functions, where and how many, the values a write writes. "发送"
// sends it once, "循环" again and again; the reply's values show in a table in the view
// picked, the bytes both ways in hex. The requests of this run are listed to pick again.
//
// A top-level window of its own, with no parent, like the traffic monitor. Its port is its
// own, opened only to send, and never one that the main window or a panel holds open.
class RegisterConsole : public QWidget
{
    Q_OBJECT

public:
    // Its title, and the text of the entry that opens it on every window.
    static constexpr TitleText Title{"RegisterConsole", QT_TRANSLATE_NOOP("RegisterConsole", "寄存器读写")};

    // Starts at the port and rate the texts name ("COM1", "9600"), where they name one.
    RegisterConsole(const PortFactory &ports, Prompt &prompt, const QString &portText, const QString &rateText);

    [[nodiscard]] ConsoleLine &line() const { return *line_; }
    // The port box takes a line behind Ethernet too, typed as its URL: it is given a port
    // number in lines for the run.
    void offerNetworkLines(NetworkLines &lines);

    // Handlers, public so that tests drive them as the buttons do.
    void sendOnce();
    void toggleLoop();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow();
    void functionChosen();
    [[nodiscard]] RequestTexts typed() const;
    void showTexts(const RequestTexts &texts);
    // The request typed, its port and rate set on the line; nothing when a text was refused (said).
    [[nodiscard]] std::optional<ConsoleRequest> readyRequest();
    // The number of the port the box names; nothing for a text that names none (said).
    [[nodiscard]] std::optional<int> chosenPortNumber();
    // The port free for the request typed, which joins the list; false when another window
    // holds it (said).
    [[nodiscard]] bool takeLine();
    [[nodiscard]] std::optional<std::chrono::milliseconds> loopPeriod(const ConsoleRequest &request);
    void remember(const RequestTexts &texts);
    void showAnswer(const ConsoleAnswer &answer);
    void showRows();
    void showRefusal(const QString &message);
    void showLooping(bool looping);

    const PortFactory &ports_;
    Prompt &prompt_;
    NetworkLines *networkLines_ = nullptr;
    ConsoleLine *line_;
    std::optional<ConsoleAnswer> shown_; // whose values the table shows
    QList<RequestTexts> history_;        // newest first, as listed
    QString countText_;                  // the count typed, kept while a single write shows 1
    bool countHeld_ = false;
    int sent_ = 0;
    int succeeded_ = 0;

    QComboBox *Combo_Comm = nullptr;
    QComboBox *Combo_Baud = nullptr;
    QLineEdit *Text_Slave = nullptr;
    QComboBox *Combo_Function = nullptr;
    QLineEdit *Text_Start = nullptr;
    QLineEdit *Text_Count = nullptr;
    QLineEdit *Text_Values = nullptr;
    QPushButton *Command_Send = nullptr;
    QPushButton *Command_Loop = nullptr;
    QLineEdit *Text_Period = nullptr;
    QLabel *Label_Outcome = nullptr;
    QLabel *Label_Counts = nullptr;
    QComboBox *Combo_View = nullptr;
    QTableWidget *Table_Values = nullptr;
    QPlainTextEdit *Text_Request = nullptr;
    QPlainTextEdit *Text_Reply = nullptr;
    QListWidget *List_History = nullptr;
};
