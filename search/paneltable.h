// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class PanelBase;
struct PanelContext;

// The panel of each model, chosen by the model text of a grid row ("QLIX- 2 1 1 7R").
// The texts are compared exactly, in the order of the table.
namespace PanelTable {

// A new panel for the model text, nullptr when no panel serves it.
[[nodiscard]] PanelBase *create(const QString &modelText, const PanelContext &context);

} // namespace PanelTable
