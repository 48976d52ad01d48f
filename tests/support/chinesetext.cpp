// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/chinesetext.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace {

// Finds Chinese text left in a window by walking it and its descendants and testing each text they
// show, character by character. A collector asks each widget for the general texts first, then for
// those of its particular kind, and keeps each hit with the widget's place. Nothing is changed in
// the window, and texts without Chinese leave no trace in the result.
bool chinese(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x303F)    // radicals, ideographic description, CJK punctuation
           || (c >= 0x3400 && c <= 0x4DBF) // extension A
           || (c >= 0x4E00 && c <= 0x9FFF) // unified ideographs
           || (c >= 0xF900 && c <= 0xFAFF) // compatibility ideographs
           || (c >= 0xFF00 && c <= 0xFFEF) // full-width forms
           || (c >= 0x20000 && c <= 0x3FFFF);
}

// Where a widget is, for the report: its object name, or its class inside its parent's.
QString place(const QObject &object)
{
    // A name ends the climb; otherwise the parent's place is put in front, so an unnamed QLabel in
    // a widget named "panel" becomes "panel/QLabel".
    if (!object.objectName().isEmpty())
        return object.objectName();
    const QString kind = QString::fromLatin1(object.metaObject()->className());
    return object.parent() ? place(*object.parent()) + QLatin1Char('/') + kind : kind;
}

class Collector
{
public:
    // Every text passes through here, so an empty one or one without Chinese is dropped in this
    // one place.
    void add(const QObject &where, const char *what, const QString &text)
    {
        if (hasChinese(text))
            found_ << QStringLiteral("%1 %2: %3").arg(place(where), QLatin1String(what), text);
    }

    void widget(const QWidget &widget)
    {
        add(widget, "title", widget.windowTitle());
        add(widget, "tool tip", widget.toolTip());
        add(widget, "status tip", widget.statusTip());
        add(widget, "what's this", widget.whatsThis());
        for (const QAction *action : widget.actions()) {
            add(widget, "entry", action->text());
            add(widget, "entry tool tip", action->toolTip());
        }
        // The casts are independent and not exclusive: a widget passes through each branch that
        // fits its class, and one of no listed kind gives only the general texts.
        if (const auto *button = qobject_cast<const QAbstractButton *>(&widget))
            add(widget, "text", button->text());
        if (const auto *label = qobject_cast<const QLabel *>(&widget))
            add(widget, "text", label->text());
        if (const auto *box = qobject_cast<const QLineEdit *>(&widget)) {
            add(widget, "text", box->text());
            add(widget, "placeholder", box->placeholderText());
        }
        if (const auto *box = qobject_cast<const QPlainTextEdit *>(&widget)) {
            add(widget, "text", box->toPlainText());
            add(widget, "placeholder", box->placeholderText());
        }
        if (const auto *group = qobject_cast<const QGroupBox *>(&widget))
            add(widget, "title", group->title());
        if (const auto *combo = qobject_cast<const QComboBox *>(&widget)) {
            for (int i = 0; i < combo->count(); ++i) {
                add(widget, "item", combo->itemText(i));
                // The tool tip is stored as item data; an item without one gives an empty string,
                // which is dropped.
                add(widget, "item tool tip", combo->itemData(i, Qt::ToolTipRole).toString());
            }
        }
        if (const auto *view = qobject_cast<const QAbstractItemView *>(&widget))
            model(widget, view->model());
    }

    [[nodiscard]] const QStringList &found() const { return found_; }

private:
    // Reads the top level of the model only, as rows and columns are asked for without a parent
    // index.
    void model(const QWidget &view, const QAbstractItemModel *model)
    {
        // A view may have no model set.
        if (!model)
            return;
        for (const int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)}) {
            for (int column = 0; column < model->columnCount(); ++column)
                add(view, "header", model->headerData(column, Qt::Horizontal, role).toString());
            for (int row = 0; row < model->rowCount(); ++row) {
                add(view, "row header", model->headerData(row, Qt::Vertical, role).toString());
                for (int column = 0; column < model->columnCount(); ++column)
                    add(view, "cell", model->index(row, column).data(role).toString());
            }
        }
    }

    QStringList found_;
};

} // namespace

bool hasChinese(const QString &text)
{
    // Works on whole code points: characters from 0x20000 up take two units in a QString, and
    // neither unit alone would fall in a range.
    for (const char32_t c : text.toUcs4())
        if (chinese(c))
            return true;
    return false;
}

QStringList chineseTexts(const QWidget &window)
{
    Collector collector;
    // findChildren() returns descendants at every depth but not the window itself, so that is
    // added first.
    collector.widget(window);
    for (const QWidget *child : window.findChildren<QWidget *>())
        collector.widget(*child);
    return collector.found();
}
