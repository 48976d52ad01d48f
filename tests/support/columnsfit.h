// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>

class QTableView;

// The headers of a table and the cells of the columns named (those holding texts of the
// language shown, not bytes or numbers) fit their columns as they are now, but a last
// column that stretches over the rest of the view: its cells' whole text is their tool tip.
void checkColumnsFit(const QTableView &table, std::initializer_list<int> textColumns);
