// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "line/linemodule.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <optional>

// A line kept in a file (*.qlixline): JSON with the format's version, the port and per module
// its model, address, rate, name, channel names and settings. A file is read whole or not
// at all; saved whole, or the earlier file of that name kept.
class LineFile
{
    Q_DECLARE_TR_FUNCTIONS(LineFile)

public:
    static constexpr int Version = 1;
    static constexpr char Suffix[] = "qlixline";

    // The line, or nothing with error set to one message naming the file and what is wrong.
    [[nodiscard]] static std::optional<LineDescription> read(const QString &path, QString &error);
    // Nothing when saved; otherwise the message naming the file and why not.
    [[nodiscard]] static std::optional<QString> save(const QString &path, const LineDescription &line);

    // The file's contents, and back: wrong names what is wrong, without the file.
    [[nodiscard]] static QByteArray toJson(const LineDescription &line);
    [[nodiscard]] static std::optional<LineDescription> fromJson(const QByteArray &json, QString &wrong);
    // "线路文件 (*.qlixline)", for a file dialog.
    [[nodiscard]] static QString dialogFilter();
};
