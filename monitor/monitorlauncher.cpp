#include "monitor/monitorlauncher.h"

#include "monitor/trafficmonitor.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

MonitorLauncher::MonitorLauncher(Prompt &prompt, QObject *parent)
    : QObject(parent)
    , prompt_(prompt)
{
}

MonitorLauncher::~MonitorLauncher() = default;

void MonitorLauncher::openMonitor()
{
    if (!monitor_)
        monitor_ = std::make_unique<TrafficMonitor>(prompt_);
    if (monitor_->isMinimized())
        monitor_->showNormal();
    else
        monitor_->show();
    monitor_->raise();
    monitor_->activateWindow();
}

bool MonitorLauncher::eventFilter(QObject *watched, QEvent *event)
{
    // Widgets only: the window-system side of a window sees the same input first.
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_F12 || key->modifiers() != Qt::NoModifier)
            return false;
        if (!key->isAutoRepeat())
            openMonitor();
        return true;
    }
    if (event->type() == QEvent::ContextMenu && offersMenu(*widget)) {
        showMenu(*widget, static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    return false;
}

// A context-menu event reaches a window itself only when nothing under the pointer took
// it with a menu of its own.
bool MonitorLauncher::offersMenu(const QWidget &widget) const
{
    if (!widget.isWindow() || &widget == monitor_.get())
        return false;
    switch (widget.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Tool:
        return true;
    default:
        return false; // menus, pop-up lists, tool tips
    }
}

void MonitorLauncher::showMenu(QWidget &window, const QPoint &globalPos)
{
    auto *menu = new QMenu(&window);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(MenuText, this, &MonitorLauncher::openMonitor);
    // Not exec(): the windows' timers and the line go on while the menu is open.
    menu->popup(globalPos);
}
