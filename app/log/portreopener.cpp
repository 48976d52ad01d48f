// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/log/portreopener.h"

#include "link/commport.h"

#include <QTimer>

// A failure of the port, whether on opening or later, arrives through portFailed and starts the
// timer, and retry() runs on it until the port opens. While down_ is set, further failures are
// neither counted nor announced, which keeps the failed retries silent.
PortReopener::PortReopener(CommPort &port, QObject *parent)
    : QObject(parent)
    , port_(port)
    , timer_(new QTimer(this))
{
    timer_->setObjectName(QStringLiteral("ReopenTimer"));
    timer_->setInterval(RetryEvery);
    connect(timer_, &QTimer::timeout, this, &PortReopener::retry);
    connect(&port_, &CommPort::portFailed, this, &PortReopener::failed);
}

void PortReopener::open()
{
    (void)port_.openIfClosed();
}

void PortReopener::failed(const QString &message)
{
    if (down_)
        return;
    down_ = true;
    ++failures_;
    timer_->start();
    emit lost(tr("%1；每 %2 秒重试打开").arg(message).arg(RetryEvery.count()));
}

void PortReopener::retry()
{
    if (!port_.openIfClosed())
        return;
    down_ = false;
    timer_->stop();
    emit back(tr("COM%1 (%2)：已重新打开").arg(port_.commPort()).arg(port_.deviceName()));
}
