// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/consolefunction.h"

#include "link/frames.h"

#include <QCoreApplication>

#include <array>

namespace {

using Items = ConsoleFunction::Items;

// Holds the table that caption(), all() and of() work from, one row for each function code. The
// names are only marked for translation here and are translated when caption() is called, so a
// translator installed after static initialisation still takes effect. A write row with a maximum
// of 1 is what single() recognises.
const std::array<ConsoleFunction, 8> Functions{{
    {Frames::ReadCoils, QT_TRANSLATE_NOOP("ConsoleFunction", "读线圈"), Items::Bits, false, Frames::MaxReadBits},
    {Frames::ReadDiscreteInputs, QT_TRANSLATE_NOOP("ConsoleFunction", "读离散输入"),
     Items::Bits, false, Frames::MaxReadBits},
    {Frames::ReadHoldingRegisters, QT_TRANSLATE_NOOP("ConsoleFunction", "读保持寄存器"),
     Items::Registers, false, Frames::MaxReadRegisters},
    {Frames::ReadInputRegisters, QT_TRANSLATE_NOOP("ConsoleFunction", "读输入寄存器"),
     Items::Registers, false, Frames::MaxReadRegisters},
    {Frames::WriteSingleCoil, QT_TRANSLATE_NOOP("ConsoleFunction", "写单个线圈"), Items::Bits, true, 1},
    {Frames::WriteSingleRegister, QT_TRANSLATE_NOOP("ConsoleFunction", "写单个寄存器"), Items::Registers, true, 1},
    {Frames::WriteMultipleCoils, QT_TRANSLATE_NOOP("ConsoleFunction", "写多个线圈"),
     Items::Bits, true, Frames::MaxWriteCoils},
    {Frames::WriteMultipleRegisters, QT_TRANSLATE_NOOP("ConsoleFunction", "写多个寄存器"),
     Items::Registers, true, Frames::MaxWriteRegisters},
}};

} // namespace

QString ConsoleFunction::caption() const
{
    // Code 3 gives "03" and code 15 gives "0F".
    return QStringLiteral("%1 %2").arg(QString::number(code, 16).rightJustified(2, u'0').toUpper(),
                                       QCoreApplication::translate("ConsoleFunction", name));
}

std::span<const ConsoleFunction> ConsoleFunction::all()
{
    // The span points into the constant table and copies nothing.
    return Functions;
}

const ConsoleFunction &ConsoleFunction::of(quint8 code)
{
    for (const ConsoleFunction &function : Functions) {
        if (function.code == code)
            return function;
    }
    // Ends the program, so a caller must pass only codes from the table and never has a missing
    // row to handle.
    qFatal("no console function %d", code);
}
