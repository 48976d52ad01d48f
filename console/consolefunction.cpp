#include "console/consolefunction.h"

#include "link/frames.h"

#include <array>

namespace {

using Items = ConsoleFunction::Items;

const std::array<ConsoleFunction, 8> Functions{{
    {Frames::ReadCoils, u"读线圈", Items::Bits, false, Frames::MaxReadBits},
    {Frames::ReadDiscreteInputs, u"读离散输入", Items::Bits, false, Frames::MaxReadBits},
    {Frames::ReadHoldingRegisters, u"读保持寄存器", Items::Registers, false, Frames::MaxReadRegisters},
    {Frames::ReadInputRegisters, u"读输入寄存器", Items::Registers, false, Frames::MaxReadRegisters},
    {Frames::WriteSingleCoil, u"写单个线圈", Items::Bits, true, 1},
    {Frames::WriteSingleRegister, u"写单个寄存器", Items::Registers, true, 1},
    {Frames::WriteMultipleCoils, u"写多个线圈", Items::Bits, true, Frames::MaxWriteCoils},
    {Frames::WriteMultipleRegisters, u"写多个寄存器", Items::Registers, true, Frames::MaxWriteRegisters},
}};

} // namespace

QString ConsoleFunction::caption() const
{
    return QStringLiteral("%1 %2").arg(QString::number(code, 16).rightJustified(2, u'0').toUpper(), QString::fromUtf16(name));
}

std::span<const ConsoleFunction> ConsoleFunction::all()
{
    return Functions;
}

const ConsoleFunction &ConsoleFunction::of(quint8 code)
{
    for (const ConsoleFunction &function : Functions) {
        if (function.code == code)
            return function;
    }
    qFatal("no console function %d", code);
}
