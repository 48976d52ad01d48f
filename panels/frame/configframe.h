// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panels/frame/configplacement.h"
#include "panels/frame/portafterwrite.h"
#include "panels/frame/writesubject.h"

#include <QGroupBox>

#include <functional>
#include <optional>

class Prompt;
class QComboBox;
struct ModuleSelection;

// The frame with which a module gets a new address and rate. It turns the boxes' texts
// into the register write of its design and asks its panel to send it; texts the module
// cannot take are refused with a message and nothing is sent. Where one button writes
// both, the boxes start at the module's own address and rate.
class ConfigFrame : public QGroupBox
{
    Q_OBJECT

public:
    ConfigFrame(const ConfigPlacement &placement, const ModuleSelection &module, Prompt &prompt, QWidget *parent);

    // Why the line could not follow the module to baud (a server that fixes the line's rate),
    // or nothing: asked before a new rate is written, which is refused with that message.
    using RateCheck = std::function<std::optional<QString>(int baud)>;
    void setRateCheck(RateCheck check) { rateCheck_ = std::move(check); }

signals:
    // One FC 6 write to the module's current address; `after` says what the port does next.
    void writeRequested(quint16 reg, quint16 value, WriteSubject subject, PortAfterWrite after);

private:
    void writeAddressAndRate();
    void writeAddress();
    void writeRate();

    [[nodiscard]] std::optional<quint8> address();
    [[nodiscard]] std::optional<quint8> rateIndex(std::optional<quint8> (*code)(const QString &));

    Prompt &prompt_;
    RateCheck rateCheck_;
    PortAfterWrite afterAddressWrite_;
    QComboBox *addressBox_ = nullptr;
    QComboBox *rateBox_ = nullptr;
};
