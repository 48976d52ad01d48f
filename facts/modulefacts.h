// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "facts/codetable.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the modules store and where, known once for the panels, the simulated modules
// and the tests. Scaling of raw readings is not here: readings/ owns it (for the panels,
// the recorder and the logger alike), the simulator owns the physics, so that one is
// checked against the other.
namespace ModuleFacts {

// A run of registers: input registers are read with function 4, holding registers
// with function 3 and written with function 6.
struct RegisterBlock {
    enum class Area { Input, Holding };

    Area area;
    quint16 first;
    quint16 count;

    // The register of channel index (0 …).
    [[nodiscard]] constexpr quint16 at(int index) const { return quint16(first + index); }
    [[nodiscard]] constexpr bool contains(int reg) const { return reg >= first && reg < first + count; }
};

using Area = RegisterBlock::Area;

// What every model holds and answers at the addresses 1 … 254.
namespace EveryModel {
inline constexpr quint8 FirstAddress = 1;
inline constexpr quint8 LastAddress = 254;
// Holding registers 0 … 15 identify a module: its model's ten characters in 0 … 4 (two a
// register, high byte first), its address in 11 and its rate (a register-twelve code of
// BaudCode) in the low byte of 12.
inline constexpr RegisterBlock Identification{Area::Holding, 0, 16};
inline constexpr RegisterBlock ModelText{Area::Holding, 0, 5};
inline constexpr quint16 Address = 11;
inline constexpr quint16 Rate = 12;
// Written, 11 and 12 take a new address and rate code, register 0 both at once: the new
// address × 256 + a register-zero code. The module takes them over at its next power-up.
inline constexpr quint16 AddressAndRate = 0;
}

// Discrete inputs, read with function 2 from input 0; coils (outputs), written with
// function 5 from coil 0.
namespace Model2117 {
inline constexpr quint16 DiscreteInputs = 16;
}
namespace Model2238 {
inline constexpr quint16 Coils = 8;
}
namespace Model2239 {
inline constexpr quint16 Coils = 8;
}
namespace Model2246 {
inline constexpr quint16 Coils = 16;
}
namespace Model2371 {
inline constexpr quint16 DiscreteInputs = 8;
inline constexpr quint16 Coils = 8;
}

// Eight voltage or current inputs, one range for all, chosen in the panel only.
namespace Model2412 {
inline constexpr RegisterBlock Inputs{Area::Input, 0, 8};
}

// Eight voltage inputs, each with its range stored in the module (a code of ranges2418()
// in the low byte).
namespace Model2418 {
inline constexpr RegisterBlock Inputs{Area::Input, 0, 8};
inline constexpr RegisterBlock Ranges{Area::Holding, 16, 8};
}

// Eight thermocouple inputs in tenths of a degree, then the cold junction; each
// channel's type (a code of thermocoupleTypes() in the low byte) in the module.
namespace Model2424 {
inline constexpr RegisterBlock Temperatures{Area::Input, 0, 9};
inline constexpr quint16 ColdJunction = 8;
inline constexpr RegisterBlock Types{Area::Holding, 16, 8};
}

// Eight RTD inputs; one sensor type for all (a value of rtdSensors()), written only and
// taken over at the next power-up.
namespace Model2427 {
inline constexpr RegisterBlock Inputs{Area::Input, 0, 8};
inline constexpr RegisterBlock SensorType{Area::Holding, 1, 1};
}

// Four analog outputs: each channel's range (a code of outputRanges() in the low byte)
// and its output value.
namespace Model2533 {
inline constexpr RegisterBlock Ranges{Area::Holding, 16, 4};
inline constexpr RegisterBlock Values{Area::Holding, 20, 4};
}

// Seven frequency inputs in hertz.
namespace Model2961 {
inline constexpr RegisterBlock Inputs{Area::Input, 0, 7};
}

// Nine counters: counts are read from 8 … 16; writing ClearValue to register n (0 … 8,
// not 8 + n) clears counter n.
namespace Model2974 {
inline constexpr RegisterBlock Counts{Area::Holding, 8, 9};
inline constexpr RegisterBlock Clears{Area::Holding, 0, 9};
inline constexpr quint16 ClearValue = 0;
}

// The ranges the 2412 panel and the logger scale by. The module stores no range: a range's
// code is its place in this table, and goes nowhere near the module.
[[nodiscard]] const CodeTable &rangeTable2412();
// Their names in the language shown, in the table's order.
[[nodiscard]] QStringList ranges2412();
// The ones its range box lists: the first three; the others take effect when typed.
[[nodiscard]] QStringList rangeList2412();

// 2418 range codes, 0x20 "0～+5V" … 0x23 "±10V"; the range boxes list them in this order.
[[nodiscard]] const CodeTable &ranges2418();
// 2424 thermocouple types in the type boxes' order: J, K, T, E, R, S, B plain (0x30 …
// 0x36), then the same with compensation (0x10 … 0x16).
[[nodiscard]] const CodeTable &thermocoupleTypes();
// 2427 sensor types as register 1 holds them: the type code in the high byte,
// Pt100 0x4000, Cu50 0x4100, Cu100 0x4200.
[[nodiscard]] const CodeTable &rtdSensors();
// 2533 output range codes 0 "0～+5V" … 6 "0～24mA"; the range boxes list them in this order.
[[nodiscard]] const CodeTable &outputRanges();

// The search grid's text of the characters of holding registers 0 … 4: the four digits
// (characters 5 … 8) each after a blank, "QLIX-2117R" as "QLIX- 2 1 1 7R". A byte that is
// not printable ASCII is shown as \xNN, wherever it stands.
[[nodiscard]] QString gridText(const QByteArray &idText);

// A model and how it names itself: the ten characters of holding registers 0 … 4
// ("QLIX-2117R") and the search grid's text of them ("QLIX- 2 1 1 7R").
struct ModelId {
    int number;
    QString idText;
    QString gridText;
};

// The twelve models in number order, which is the order the panel table compares them in.
[[nodiscard]] const QList<ModelId> &models();
// nullptr when the number or the text is none of the twelve; texts compare exactly.
[[nodiscard]] const ModelId *findModel(int number);
[[nodiscard]] const ModelId *modelOfGridText(const QString &gridText);

} // namespace ModuleFacts
