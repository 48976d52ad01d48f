// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/portreopener.h"

#include "link/commport.h"

#include <QTimer>

PortReopener::PortReopener(CommPort &port, QObject *parent)
    : QObject(parent)
    , port_(port)
    , timer_(new QTimer(this))
{
    timer_->setObjectName(QStringLiteral("ReopenTimer"));
    timer_->setInterval(RetryEvery);
    connect(timer_, &QTimer::timeout, this, &PortReopener::retry);
    connect(&port_, &CommPort::portFailed, this, &PortReopener::failed);
    // A network line connects after its opening: it is back once a frame has reached it.
    connect(&port_, &CommPort::outputWritten, this, [this] {
        if (down_ && port_.portOpen())
            cameBack();
    });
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
    // A connection under way is given its time: if it fails, the port closes and the next
    // attempt follows.
    if (port_.portOpen())
        return;
    if (!port_.openIfClosed())
        return;
    emit reopened();
    if (port_.lineKind() == LineKind::Serial && down_)
        cameBack();
}

void PortReopener::stop()
{
    down_ = false;
    timer_->stop();
}

void PortReopener::cameBack()
{
    down_ = false;
    timer_->stop();
    emit back(tr("COM%1 (%2)：已重新打开").arg(port_.commPort()).arg(port_.deviceName()));
}
