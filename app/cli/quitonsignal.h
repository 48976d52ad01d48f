// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSocketNotifier>

// Ends the event loop cleanly on SIGINT and SIGTERM: the handler only writes a byte to a
// socket, and the loop quits when it reads it.
class QuitOnSignal : public QObject
{
public:
    explicit QuitOnSignal(QObject *parent = nullptr);
    ~QuitOnSignal() override;

private:
    QSocketNotifier *notifier_ = nullptr;
};
