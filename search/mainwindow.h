// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panels/frame/moduleselection.h"
#include "search/identification.h"
#include "search/searchsweep.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class CommPort;
class LineView;
class NetworkLines;
class PanelBase;
class PortFactory;
class Prompt;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class ResultsGrid;
class SearchPace;
class SearchRun;
struct LineDescription;

// The start-up window: port and rate choice, the bus search and its results, and the
// launch of a module's panel. It owns the line while no panel is open. The search itself is
// a SearchRun, which the window drives and shows: the modules it found, a row each.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    MainWindow(const PortFactory &ports, Prompt &prompt, QWidget *parent = nullptr);
    ~MainWindow() override;

    // What every panel opened from here is opened for: the port and the module picked.
    [[nodiscard]] const ModuleSelection &selection() const { return selection_; }
    // The module of the row clicked last, none after a row that lists none.
    [[nodiscard]] const std::optional<FoundModule> &picked() const { return picked_; }

    [[nodiscard]] quint8 portNumber() const { return portNumber_; }
    // What its port and rate boxes show ("COM1", "9600"), for the windows that start from them.
    [[nodiscard]] QString chosenPort() const;
    [[nodiscard]] QString chosenRate() const;
    [[nodiscard]] quint8 chosenRateIndex() const { return chosenRateIndex_; }
    [[nodiscard]] const SearchSweep &sweep() const;
    [[nodiscard]] CommPort &port() const;
    // The modules the last search listed, in the order found.
    [[nodiscard]] const QList<FoundModule> &found() const { return found_; }
    // The panel opened by the test button, while it is open.
    [[nodiscard]] PanelBase *openPanel() const;
    // The line view over the modules listed, while it holds the line.
    [[nodiscard]] LineView *lineView() const;
    // Every polling panel opened from now on shows its line status from the start.
    void showPanelStatus(bool shown) { panelStatusShown_ = shown; }
    // "文件 > 网络端口…" adds a line behind Ethernet to lines, as a port number of this run.
    void offerNetworkPorts(NetworkLines &lines);

    // Handlers, public so that tests drive them as the controls and the timer do.
    void takePortChoice();
    void openOrClose();
    void searchFromTheStart();
    void pauseOrContinue();
    void openPickedPanel();
    void showInstructions();
    void exitTool();
    void pickRow(int row);
    void onTick();
    void openLineView();
    void saveLine();
    void openLine();
    void addNetworkPort();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow();
    void buildMenus();
    void load();
    void clearResults();
    void setSearchable(bool searchable);
    void showPortChosen(bool chosen);
    void startSearch(const SearchPace &pace);
    void applyPortSettings();
    void endSearch();
    void showPaused();
    void listModule(const FoundModule &module);
    // The texts of a row as the grid shows them: the header, a module listed, the row that
    // says none was found, or an empty row.
    [[nodiscard]] QStringList rowTexts(int row) const;
    void portFailed(const QString &message);
    // The line view opened over line, or from a line file; the window keeps off the line
    // while it is open.
    void showLine(const LineDescription &line);
    // The modules listed, on the port chosen.
    [[nodiscard]] LineDescription listedLine();
    void showOpenedLine(const LineDescription &line);
    void holdLine(bool held);
    void updateLineEntries();

    // The form the controls are placed on, below the menu bar.
    static constexpr QSize FormSize{661, 431};

    const PortFactory &ports_;
    QMenuBar *menuBar_ = nullptr;
    QMenu *fileMenu_ = nullptr;
    NetworkLines *networkLines_ = nullptr;
    QWidget *client_ = nullptr;
    Prompt &prompt_;
    SearchRun *run_;
    ModuleSelection selection_;

    bool portChosen_ = false; // by "打    开", until "关    闭" or a port that failed from idle
    quint8 portNumber_ = 1;
    quint8 chosenRateIndex_ = 0;
    QList<FoundModule> found_;      // by this search, in the order found
    bool nothingFoundShown_ = false; // row 1 says so
    std::optional<FoundModule> picked_;

    QComboBox *Combo_Comm = nullptr;
    QComboBox *Combo_Baud = nullptr;
    QComboBox *Combo_Protocol = nullptr;
    QPushButton *Command_Open = nullptr;
    QLineEdit *Text_Addr = nullptr;
    QLineEdit *Text_Baud = nullptr;
    QPushButton *Command_Type = nullptr;
    QPushButton *Command_Stop = nullptr;
    QProgressBar *ProgressBar = nullptr;
    ResultsGrid *resultsGrid_ = nullptr;
    QLabel *lineNote_ = nullptr;
    QPushButton *Command_Test = nullptr;
    QPushButton *Command_About = nullptr;
    QPushButton *Command_Exit = nullptr;
    QAction *quickSearch_ = nullptr;
    QAction *lineViewEntry_ = nullptr;
    QAction *saveLineEntry_ = nullptr;
    QPointer<LineView> lineView_;
    QPointer<PanelBase> panel_;
    bool panelStatusShown_ = false;
};
