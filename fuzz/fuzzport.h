// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/commport.h"

// The smallest port an RtuExchange reads from: it opens, takes every write, and its input buffer
// holds whatever a fuzz input delivers, whole.
class FuzzPort : public CommPort
{
public:
    FuzzPort() { setPortOpen(true); }

    void deliver(const QByteArray &bytes)
    {
        setInBufferSize(int(qMax<qsizetype>(bytes.size(), 1)));
        received(bytes);
    }

    [[nodiscard]] QString deviceName() const override { return QStringLiteral("fuzz input"); }

protected:
    bool openDevice(QString &) override { return true; }
    bool closeDevice() override { return true; }
    Handed writeDevice(const QByteArray &, QString &) override { return Handed::Left; }
};
