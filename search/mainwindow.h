#pragma once

#include "link/link.h"
#include "panels/frame/moduleselection.h"
#include "search/searchsweep.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class CommPort;
class PanelBase;
class PortFactory;
class Prompt;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class ResultsGrid;

// The start-up window: port and rate choice, the bus search and its results, and the
// launch of a module's panel. It owns the line while no panel is open.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    MainWindow(const PortFactory &ports, Prompt &prompt, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The public texts every panel reads.
    [[nodiscard]] const QString &SelectComm() const { return selection_.SelectComm; }
    [[nodiscard]] const QString &SelectAddr() const { return selection_.SelectAddr; }
    [[nodiscard]] const QString &selectbaud() const { return selection_.selectbaud; }

    [[nodiscard]] quint8 PortNumber() const { return PortNumber_; }
    // What its port and rate boxes show ("COM1", "9600"), for the windows that start from them.
    [[nodiscard]] QString chosenPort() const;
    [[nodiscard]] QString chosenRate() const;
    [[nodiscard]] quint8 ChosenRateCode() const { return ChosenRateCode_; }
    [[nodiscard]] const SearchSweep &sweep() const { return sweep_; }
    [[nodiscard]] CommPort &port() const { return *MSComm; }
    // The panel opened by the test button, while it is open.
    [[nodiscard]] PanelBase *openPanel() const;
    // Every polling panel opened from now on shows its line status from the start.
    void showPanelStatus(bool shown) { panelStatusShown_ = shown; }

    // Handlers, public so that tests drive them as the controls and the timer do.
    void Combo_Comm_Click();
    void Command_Open_Click();
    void Command_Type_Click();
    void Command_Stop_Click();
    void Command_Test_Click();
    void Command_About_Click();
    void Command_Exit_Click();
    void MSFlexGrid_Click(int row);
    void Timer_Tick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildWindow();
    void Form_Load();
    void describePorts();
    void ResetResultsGrid();
    void ApplyPortSettings();
    void runSweep();
    [[nodiscard]] bool switchPassRate(int rate);
    void endSearch();
    [[nodiscard]] bool SendSearchQuery();
    [[nodiscard]] bool SendZtorQuery();
    void MSComm_OnComm(int commEvent);
    void listModule(const RegisterReply &reply);
    void portFailed(const QString &message);
    // Closes the port if open; a close that drained it got a queued query out.
    void closePort();

    const PortFactory &ports_;
    Prompt &prompt_;
    std::unique_ptr<CommPort> MSComm;
    Link link_;
    SearchSweep sweep_;
    ModuleSelection selection_;

    // Where the search stands, so that a failure of the port while searching or continuing
    // leaves a paused search, and one from idle a closed port.
    enum class SearchState { Idle, Searching, Paused };
    SearchState searchState_ = SearchState::Idle;

    // The address whose query is still in the port; a failure that threw it away resumes there.
    std::optional<quint8> queryInPort_;
    bool portsDescribed_ = false;
    quint8 PortNumber_ = 1;
    quint8 ChosenRateCode_ = 0;
    qint16 RowCount = 0;
    quint8 FoundFlag = 0;
    QString SelectedModelText;

    QComboBox *Combo_Comm = nullptr;
    QComboBox *Combo_Baud = nullptr;
    QComboBox *Combo_Protocol = nullptr;
    QPushButton *Command_Open = nullptr;
    QLineEdit *Text_Addr = nullptr;
    QLineEdit *Text_Baud = nullptr;
    QPushButton *Command_Type = nullptr;
    QPushButton *Command_Stop = nullptr;
    QProgressBar *ProgressBar = nullptr;
    ResultsGrid *MSFlexGrid = nullptr;
    QPushButton *Command_Test = nullptr;
    QPushButton *Command_About = nullptr;
    QPushButton *Command_Exit = nullptr;
    QTimer *Timer = nullptr;
    QPointer<PanelBase> panel_;
    bool panelStatusShown_ = false;
};
