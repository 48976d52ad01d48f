// SPDX-License-Identifier: GPL-3.0-or-later
#include "lang/language.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstring>

namespace Language {
namespace {

// Shared by install(), which sets it, and current(), which reads it.
Code installed = Code::Chinese;

// Every library of the tool carries its English texts as :/i18n/<library>_en.qm.
int installEnglish(QCoreApplication &app)
{
    int count = 0;
    QDirIterator files(QStringLiteral(":/i18n"), {QStringLiteral("*_en.qm")}, QDir::Files);
    while (files.hasNext()) {
        // Installing does not pass ownership, so the application is the parent and keeps the
        // translator alive while its texts are in use. One that fails to load or install is
        // deleted at once.
        auto *translator = new QTranslator(&app);
        if (translator->load(files.next()) && QCoreApplication::installTranslator(translator))
            ++count;
        else
            delete translator;
    }
    return count;
}

bool installQtChinese(QCoreApplication &app)
{
    // Qt's base texts (standard buttons, the command line's messages) and its serial port's
    // errors, which the port failures quote.
    bool installed = true;
    // Both are tried even if the first is missing, so one absent file costs only its own texts,
    // though the result is then false.
    for (const QString &name : {QStringLiteral("qtbase_zh_CN"), QStringLiteral("qtserialport_zh_CN")}) {
        auto *translator = new QTranslator(&app);
        if (translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(translator);
        } else {
            delete translator;
            installed = false;
        }
    }
    return installed;
}

} // namespace

Code fromArguments(int argc, char *argv[])
{
    const QByteArray option = QByteArray("--") + Option;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        QByteArray value;
        // A "--lang" that ends the arguments has no value, matches neither form and is passed
        // over.
        if (argument == option && i + 1 < argc)
            value = argv[i + 1];
        else if (argument.startsWith(option + '='))
            value = argument.mid(option.size() + 1);
        else
            continue;
        // The first option with a value decides: "--lang zh --lang=en" gives Chinese.
        return value == EnglishValue ? Code::English : Code::Chinese;
    }
    return Code::Chinese;
}

bool install(QCoreApplication &app, Code code)
{
    // Set before anything is loaded, so current() names the requested language even when false is
    // returned.
    installed = code;
    if (code == Code::English) {
        installEnglish(app);
        return true;
    }
    return installQtChinese(app);
}

Code current()
{
    return installed;
}

} // namespace Language
