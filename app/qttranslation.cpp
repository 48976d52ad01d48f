/*
 * Loads Qt's own Chinese catalogue into a translator owned by the application, since an installed
 * translator must outlive this call; a failed load frees it at once.
 */
#include "app/qttranslation.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool useQtChineseTranslation(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}
