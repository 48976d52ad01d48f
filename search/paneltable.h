// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class PanelBase;
struct PanelContext;

// The panel of each model, chosen by the model's number (2412).
namespace PanelTable {

// A new panel for the model, nullptr when no panel serves it.
[[nodiscard]] PanelBase *create(int model, const PanelContext &context);

} // namespace PanelTable
