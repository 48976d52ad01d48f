// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/traffictap.h"

#include <QByteArray>
#include <QString>

// A line for a technician reading the traffic, in the language the program speaks: the
// slave address, the function and what was asked or answered (registers and their values,
// coils on or off, inputs that are 1, an exception's code and meaning). The tool is the
// master: what it sent is a request, what it received a reply. Frames are read by their
// layout whatever their CRC.
namespace FrameSummary {

[[nodiscard]] QString describe(TrafficFrame::Direction direction, const QByteArray &bytes);
// What an exception code means ("非法数据地址"), or that the code is unknown.
[[nodiscard]] QString exceptionMeaning(quint8 code);
// The code in hex with its meaning: "02 非法数据地址".
[[nodiscard]] QString exception(quint8 code);

} // namespace FrameSummary
