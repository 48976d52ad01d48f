// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/replyverdict.h"

#include <QString>

// What a panel's write asks a module to take, so that a write the module did not confirm
// is reported by what it was.
enum class WriteSubject { Address, Rate, AddressAndRate, Range, SensorType, OutputValue, Output, Clear };

namespace WriteConfirmation {

// One line for the technician about a write whose echo did not confirm it: the module at
// address refused it (an exception, with its code and meaning) or did not answer as it
// should, so that what was asked may not have been done.
[[nodiscard]] QString notConfirmed(WriteSubject subject, quint8 address, const ReplyVerdict &verdict);

} // namespace WriteConfirmation
