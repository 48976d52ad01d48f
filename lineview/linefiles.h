// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "line/linemodule.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

class Prompt;
class QWidget;

// "保存线路…" and "打开线路…", wherever they are offered: the file asked for, the line file
// written or read, and its one message when that fails.
class LineFiles
{
    Q_DECLARE_TR_FUNCTIONS(LineFiles)

public:
    [[nodiscard]] static QString saveEntry();
    [[nodiscard]] static QString openEntry();

    // Asks where, and saves; a file that cannot be saved is told, the old one kept.
    static void save(QWidget &window, Prompt &prompt, const LineDescription &line);
    // Asks which, and reads it whole; nothing when cancelled, or for a file that is no line
    // file it can read, which is told.
    [[nodiscard]] static std::optional<LineDescription> open(QWidget &window, Prompt &prompt);

    // A file of that name in a folder that exists: the documents folder where there is one,
    // else the home folder.
    [[nodiscard]] static QString suggested(const QString &fileName);
};
