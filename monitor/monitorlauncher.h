#pragma once

#include <QObject>
#include <QString>

#include <memory>

class Prompt;
class QPoint;
class QWidget;
class TrafficMonitor;

// Opens the traffic monitor, or brings it to the front, from any of the tool's windows:
// F12, or the one entry of the menu that a right click shows where a window has no menu
// of its own (its background, a button, a label; text and combo boxes keep theirs).
// Installed once on the application, so that no window carries code for it:
//     MonitorLauncher monitor(prompt);
//     app.installEventFilter(&monitor);
class MonitorLauncher : public QObject
{
    Q_OBJECT

public:
    static inline const QString MenuText = QStringLiteral("通讯监视 (F12)");

    explicit MonitorLauncher(Prompt &prompt, QObject *parent = nullptr);
    ~MonitorLauncher() override;

    void openMonitor();
    // Nothing until it was first opened.
    [[nodiscard]] TrafficMonitor *monitor() const { return monitor_.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] bool offersMenu(const QWidget &widget) const;
    void showMenu(QWidget &window, const QPoint &globalPos);

    Prompt &prompt_;
    std::unique_ptr<TrafficMonitor> monitor_;
};
