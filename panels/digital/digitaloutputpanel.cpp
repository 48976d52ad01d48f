// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/digital/digitaloutputpanel.h"

#include "panels/digital/digitaloutputs.h"
#include "panels/digital/digitalrows.h"

#include "facts/modulefacts.h"

#include <array>
#include <vector>

namespace {

// What sets one model's panel apart. The rows must cover the numbers 0 to outputs - 1, because
// DigitalOutputs looks up a Command_DO button for each of them.
struct Variant {
    QString code;
    int outputs;
    const char *frameCaption; // translated where shown
    QRect frame;
    QRect exit;
    std::vector<DigitalRows::Row> rows;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const Variant &variantOf(DigitalOutputPanel::Model model)
{
    // Both rows share these edges: button 15 stands above 7 at x 32, and button 8 above 0 at x
    // 568.
    constexpr std::array<int, 8> sixteenLefts{32, 104, 176, 256, 336, 416, 488, 568};
    // In the order of DigitalOutputPanel::Model.
    static const std::array<Variant, 3> variants{{
        {QStringLiteral("2238"), ModuleFacts::Model2238::Coils, QT_TRANSLATE_NOOP("DigitalOutputPanel", "  QLIX2238RM输出测试 "),
         {8, 8, 641, 89}, {568, 272, 73, 25}, {DigitalRows::EightOutputs}},
        {QStringLiteral("2239"), ModuleFacts::Model2239::Coils, QT_TRANSLATE_NOOP("DigitalOutputPanel", "  QLIX2239RM输出测试 "),
         {8, 8, 641, 89}, {568, 272, 73, 25}, {DigitalRows::EightOutputs}},
        {QStringLiteral("2246"), ModuleFacts::Model2246::Coils, QT_TRANSLATE_NOOP("DigitalOutputPanel", "QLIX2246RM输出测试 "),
         {8, 8, 641, 169}, {568, 264, 73, 25}, {{15, 32, 64, sixteenLefts}, {7, 88, 120, sixteenLefts}}},
    }};
    // A model value past the table makes at() throw instead of reading beyond it.
    return variants.at(size_t(model));
}

std::vector<ControlSpec> controlTable(const Variant &variant)
{
    const QString frame = QStringLiteral("Frame1");
    std::vector<ControlSpec> controls{
        {ControlSpec::Frame, frame, DigitalOutputPanel::tr(variant.frameCaption), variant.frame},
        {ControlSpec::Button, QStringLiteral("Command_Exit"), PanelBase::exitCaption(), variant.exit},
    };
    // Model2246 has two rows, 15 to 8 and then 7 to 0, in the same frame.
    for (const DigitalRows::Row &row : variant.rows)
        DigitalRows::appendOutputs(controls, frame, row);
    return controls;
}

} // namespace

DigitalOutputPanel::DigitalOutputPanel(const PanelContext &context, Model model)
    : PanelBase(context, variantOf(model).code, controlTable(variantOf(model)))
{
    new DigitalOutputs(*this, variantOf(model).outputs, [this](int output, bool on, WriteDone done) {
        // Output n is coil n, so Command_DO5 writes coil 5. The port closes once the write is
        // settled, and the next press opens it again.
        sendWrite(Frames::writeSingleCoil(slaveAddress(), quint16(output), on), WriteSubject::Output,
                  PortAfterWrite::Close, std::move(done));
    });
}
