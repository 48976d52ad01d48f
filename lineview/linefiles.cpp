// SPDX-License-Identifier: GPL-3.0-or-later
#include "lineview/linefiles.h"

#include "kit/prompt.h"
#include "line/linefile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Puts a file dialog and an error message around LineFile, which does the writing and reading
// itself. save() and open() both ask Prompt for a path and do nothing more when it comes back
// empty; a failure is shown on the window passed in. Nothing is kept between calls.
QString LineFiles::saveEntry()
{
    return tr("保存线路…");
}

QString LineFiles::openEntry()
{
    return tr("打开线路…");
}

void LineFiles::save(QWidget &window, Prompt &prompt, const LineDescription &line)
{
    const QString path = prompt.savePath(&window, tr("保存线路"),
                                         suggested(QStringLiteral("QLIX-line.%1").arg(QLatin1String(LineFile::Suffix))),
                                         LineFile::dialogFilter());
    if (path.isEmpty())
        return;
    if (const std::optional<QString> failure = LineFile::save(path, line))
        prompt.error(&window, *failure);
}

std::optional<LineDescription> LineFiles::open(QWidget &window, Prompt &prompt)
{
    const QString path = prompt.openPath(&window, tr("打开线路"), QFileInfo(suggested(QString())).path(),
                                         LineFile::dialogFilter());
    if (path.isEmpty())
        return std::nullopt;
    QString error;
    std::optional<LineDescription> line = LineFile::read(path, error);
    if (!line)
        prompt.error(&window, error);
    return line;
}

QString LineFiles::suggested(const QString &fileName)
{
    // The platform may name no documents folder, or name one that was never created, so the folder
    // has to be checked on disk before it is offered.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(fileName);
}
