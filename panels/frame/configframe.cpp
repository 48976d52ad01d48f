// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/frame/configframe.h"

#include "kit/controltable.h"
#include "panels/frame/moduleselection.h"
#include "kit/prompt.h"

#include "facts/modulefacts.h"
#include "link/baudcodes.h"
#include "link/typedtext.h"

#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>

#include <array>
#include <vector>

namespace {

namespace Every = ModuleFacts::EveryModel;

constexpr QSize labelSize{40, 17};
constexpr QSize boxSize{73, 21};
constexpr int buttonHeight = 25;

// The control names and port behaviour in which the designs differ. The constructor tells the
// one-button design by its empty rateButton alone.
struct DesignNames {
    QString addressBox;
    QString rateBox;
    QString addressButton;
    QString rateButton; // empty: one button writes both
    PortAfterWrite afterAddressWrite;
};

// The references stay valid for the whole run, as the table is a static built at the first call.
const DesignNames &namesOf(ConfigDesign design)
{
    // In the order of ConfigDesign.
    static const std::array<DesignNames, 3> designs{{
        {QStringLiteral("Combo_Addr"), QStringLiteral("Combo_Baud"), QStringLiteral("Command_Config"), QString(),
         PortAfterWrite::Close},
        {QStringLiteral("Combo1"), QStringLiteral("Combo2"), QStringLiteral("Command2"), QStringLiteral("Command1"),
         PortAfterWrite::StayOpen},
        {QStringLiteral("Combo_Addr"), QStringLiteral("Combo_Baud"), QStringLiteral("Command_Addr"),
         QStringLiteral("Command_Baud"), PortAfterWrite::Close},
    }};
    return designs.at(size_t(design));
}

// The list is also what startText searches, so a module's own address is preselected only if it
// lies between FirstAddress and LastAddress.
QStringList addressTexts()
{
    QStringList texts;
    for (int a = Every::FirstAddress; a <= Every::LastAddress; ++a)
        texts << QString::number(a);
    return texts;
}

// Where one button writes address and rate together, a box left alone must write the
// module's own value back, not the default: the rate changed alone would otherwise move the
// module to address 1. A value the box does not list leaves the default.
QString startText(bool oneButton, const QStringList &listed, const QString &own, const QString &byDefault)
{
    // With one button, a module at listed address 5 starts the box at "5"; with two buttons it
    // starts at "1", since each button writes its own value alone.
    return oneButton && listed.contains(own) ? own : byDefault;
}

} // namespace

ConfigFrame::ConfigFrame(const ConfigPlacement &placement, const ModuleSelection &module, Prompt &prompt,
                         QWidget *parent)
    : QGroupBox(tr(placement.caption), parent)
    , prompt_(prompt)
{
    const DesignNames &names = namesOf(placement.design);
    const ConfigInnerLayout &at = placement.inner;
    const bool oneButton = names.rateButton.isEmpty();
    const QSize buttonSize{at.buttonWidth, buttonHeight};
    afterAddressWrite_ = names.afterAddressWrite;
    setObjectName(QStringLiteral("Frame2"));
    setGeometry(placement.frame);

    const QStringList addresses = addressTexts();
    const QStringList rates = oneButton ? BaudCode::nineRates() : BaudCode::eightRates();
    std::vector<ControlSpec> controls{
        {ControlSpec::Label, QString(), tr("设备ID"), {at.addressLabel, labelSize}},
        {ControlSpec::Label, QString(), tr("波特率"), {at.rateLabel, labelSize}},
        {ControlSpec::ComboBox, names.addressBox,
         startText(oneButton, addresses, QString::number(module.address), QStringLiteral("1")), {at.addressBox, boxSize}, {},
         addresses},
        {ControlSpec::ComboBox, names.rateBox, startText(oneButton, rates, QString::number(module.baud), QStringLiteral("9600")),
         {at.rateBox, boxSize}, {}, rates},
        {ControlSpec::Button, names.addressButton, tr("配    置"), {at.addressButton, buttonSize}},
    };
    if (!oneButton)
        controls.push_back({ControlSpec::Button, names.rateButton, tr("配    置"), {at.rateButton, buttonSize}});
    buildControls(*this, controls);

    addressBox_ = &control<QComboBox>(*this, names.addressBox);
    rateBox_ = &control<QComboBox>(*this, names.rateBox);
    auto &addressButton = control<QPushButton>(*this, names.addressButton);
    if (oneButton) {
        connect(&addressButton, &QPushButton::clicked, this, &ConfigFrame::writeAddressAndRate);
        return;
    }
    connect(&addressButton, &QPushButton::clicked, this, &ConfigFrame::writeAddress);
    connect(&control<QPushButton>(*this, names.rateButton), &QPushButton::clicked, this, &ConfigFrame::writeRate);
}

void ConfigFrame::writeAddressAndRate()
{
    const auto newAddress = address();
    if (!newAddress)
        return;
    if (const auto code = rateIndex(&BaudCode::codeInAddressRegister))
        emit writeRequested(Every::AddressAndRate, quint16(*newAddress << 8 | *code), WriteSubject::AddressAndRate,
                            PortAfterWrite::Close);
}

void ConfigFrame::writeAddress()
{
    if (const auto newAddress = address())
        emit writeRequested(Every::Address, *newAddress, WriteSubject::Address, afterAddressWrite_);
}

void ConfigFrame::writeRate()
{
    if (const auto code = rateIndex(&BaudCode::codeInRateRegister))
        emit writeRequested(Every::Rate, *code, WriteSubject::Rate, PortAfterWrite::Close);
}

// Returns the typed address, or shows the message itself and returns nothing, so callers simply
// stop.
std::optional<quint8> ConfigFrame::address()
{
    // The address goes into one byte of the frame: a whole number 0 … 255 and nothing else.
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]{1,3}$"));
    const QString text = addressBox_->currentText().trimmed();
    // The pattern limits the text to three digits, so toInt cannot fail or overflow and only the
    // upper bound is left to test. "007" gives 7; "300" passes the pattern but not the bound;
    // "-1", "+5" and an empty text fail the pattern.
    if (wholeNumber.match(text).hasMatch() && text.toInt() <= 255)
        return quint8(text.toInt());
    prompt_.error(window(), tr("设备ID%1无效：请输入0到255之间的整数。").arg(TypedText::quoted(text)));
    return std::nullopt;
}

std::optional<quint8> ConfigFrame::rateIndex(std::optional<quint8> (*code)(const QString &))
{
    // Only a rate of the design's own table has a code; any other text would send code 0.
    // Blanks around it are ignored, as they are around the address.
    const QString text = rateBox_->currentText().trimmed();
    const auto found = code(text);
    if (!found) {
        prompt_.error(window(), tr("波特率%1无效：请从列表中选择一个波特率。").arg(TypedText::quoted(text)));
        return std::nullopt;
    }
    // A module moved to a rate its line cannot follow would be out of reach.
    if (const std::optional<QString> refusal = rateCheck_ ? rateCheck_(text.toInt()) : std::nullopt) {
        prompt_.error(window(), *refusal);
        return std::nullopt;
    }
    return found;
}
