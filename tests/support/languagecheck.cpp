// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/languagecheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace LanguageCheck {
namespace {

// What one widget shows of its own.
QStringList shownTexts(const QWidget &widget)
{
    // A title or tool tip that is not set comes in as an empty string, which hasChinese() never
    // matches, so nothing is filtered here.
    QStringList texts{widget.windowTitle(), widget.toolTip()};
    if (const auto *button = qobject_cast<const QAbstractButton *>(&widget))
        texts << button->text();
    if (const auto *label = qobject_cast<const QLabel *>(&widget))
        texts << label->text();
    if (const auto *frame = qobject_cast<const QGroupBox *>(&widget))
        texts << frame->title();
    if (const auto *box = qobject_cast<const QLineEdit *>(&widget))
        texts << box->text() << box->placeholderText();
    if (const auto *combo = qobject_cast<const QComboBox *>(&widget)) {
        // Every entry is read, not just the current one, since the others show as soon as the list
        // opens.
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i) << combo->itemData(i, Qt::ToolTipRole).toString();
    }
    // A view can be without a model, hence the second condition. Rows and cells are asked for
    // without a parent index, so they are those of the model's top level.
    if (const auto *view = qobject_cast<const QAbstractItemView *>(&widget); view && view->model()) {
        const QAbstractItemModel &model = *view->model();
        for (int column = 0; column < model.columnCount(); ++column)
            texts << model.headerData(column, Qt::Horizontal).toString();
        for (int row = 0; row < model.rowCount(); ++row) {
            texts << model.headerData(row, Qt::Vertical).toString();
            for (int column = 0; column < model.columnCount(); ++column)
                texts << model.index(row, column).data().toString();
        }
    }
    for (const QAction *action : widget.actions())
        texts << action->text() << action->toolTip();
    return texts;
}

} // namespace

bool hasChinese(const QString &text)
{
    // Static, so the pattern is compiled once for all the texts of a window. The full-width colon
    // (U+FF1A) matches through the last range; a degree sign (U+00B0) lies below all three.
    static const QRegularExpression chinese(QStringLiteral("[\\x{2E80}-\\x{9FFF}\\x{F900}-\\x{FAFF}\\x{FF00}-\\x{FFEF}]"));
    return text.contains(chinese);
}

QStringList chineseTexts(const QWidget &window)
{
    // findChildren() goes down through all levels but leaves out the window itself, so the list
    // starts with it.
    QList<const QWidget *> widgets{&window};
    for (const QWidget *child : window.findChildren<QWidget *>())
        widgets << child;
    QStringList found;
    for (const QWidget *widget : std::as_const(widgets)) {
        for (const QString &text : shownTexts(*widget)) {
            if (hasChinese(text))
                found << widget->objectName() + QStringLiteral(": ") + text;
        }
    }
    return found;
}

QStringList latinPhrases(const QString &text)
{
    // Each word needs two letters and one plain space before the next: "open the line" is one
    // match, while "RTU 9600 baud" and "a line" give none.
    static const QRegularExpression phrase(QStringLiteral("\\b[A-Za-z]{2,}(?: [A-Za-z]{2,})+\\b"));
    QStringList found;
    for (auto match = phrase.globalMatch(text); match.hasNext();)
        found << match.next().captured();
    return found;
}

} // namespace LanguageCheck
