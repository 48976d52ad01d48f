// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/panels/layoutrules.h"

#include "tests/panels/layoutcheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

namespace {

QString describe(const QWidget &w)
{
    const QString name = w.objectName().isEmpty() ? QStringLiteral("\"%1\"").arg(shownText(w)) : w.objectName();
    const QRect g = w.geometry();
    return QStringLiteral("%1 (%2,%3 %4×%5)").arg(name).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
}

// Placed controls only: what the window's tables built, not the parts of a combo box.
QList<const QWidget *> placedChildren(const QWidget &parent)
{
    QList<const QWidget *> children;
    for (const QObject *child : parent.children()) {
        const auto *w = qobject_cast<const QWidget *>(child);
        if (w && !w->isWindow() && (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QGroupBox *>(w) ||
                                    qobject_cast<const QLabel *>(w) || qobject_cast<const QComboBox *>(w) ||
                                    qobject_cast<const QLineEdit *>(w) || !w->objectName().isEmpty()))
            children << w;
    }
    return children;
}

// The room a text needs in its control: the control's own size hint for a label or a
// button, the text's width beside the frame of a box.
QSize needed(const QWidget &w)
{
    const QString text = shownText(w);
    if (text.isEmpty())
        return {};
    const int textWidth = w.fontMetrics().horizontalAdvance(text);
    // A line edit keeps 2 pixels of margin on either side of its text; a combo box's text
    // has only its edit field beside the drop-down button.
    if (const auto *box = qobject_cast<const QComboBox *>(&w); box && box->lineEdit())
        return {textWidth + 4 + (box->width() - box->lineEdit()->width()), w.fontMetrics().height()};
    if (qobject_cast<const QLineEdit *>(&w) || qobject_cast<const QComboBox *>(&w))
        return {textWidth + 4, w.fontMetrics().height()};
    if (qobject_cast<const QGroupBox *>(&w))
        return {textWidth + 16, 0};
    return {textWidth, w.fontMetrics().height()};
}

void checkChildren(const QWidget &parent)
{
    const QList<const QWidget *> children = placedChildren(parent);
    const QRect inside = parent.rect();
    for (const QWidget *child : children) {
        QVERIFY2(inside.contains(child->geometry()),
                 qPrintable(QStringLiteral("%1 outside %2").arg(describe(*child), describe(parent))));
        const QSize room = needed(*child);
        QVERIFY2(room.width() <= child->width() && room.height() <= child->height(),
                 qPrintable(QStringLiteral("%1 clips \"%2\"").arg(describe(*child), shownText(*child))));
        // An item view's header, scroll bars and corner button are its own parts, placed by it,
        // as a menu bar's are.
        if (!qobject_cast<const QAbstractItemView *>(child) && !qobject_cast<const QMenuBar *>(child))
            checkChildren(*child);
    }
    for (qsizetype i = 0; i < children.size(); ++i) {
        for (qsizetype j = i + 1; j < children.size(); ++j) {
            QVERIFY2(!children[i]->geometry().intersects(children[j]->geometry()),
                     qPrintable(QStringLiteral("%1 overlaps %2").arg(describe(*children[i]), describe(*children[j]))));
        }
    }
}

QList<QRect> placesOf(const QWidget &window, const QStringList &names)
{
    QList<QRect> places;
    for (const QString &name : names) {
        const QWidget *w = window.findChild<QWidget *>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        places << w->geometry();
    }
    return places;
}

} // namespace

void checkLayoutRules(const QWidget &window)
{
    checkChildren(window);
}

void checkRow(const QWidget &window, const QStringList &names)
{
    const QList<QRect> places = placesOf(window, names);
    for (qsizetype i = 1; i < places.size(); ++i) {
        QCOMPARE(places[i].top(), places[0].top());
        QCOMPARE(places[i].height(), places[0].height());
        QVERIFY2(places[i].left() > places[i - 1].right(), qPrintable(names[i]));
        QVERIFY2(qAbs((places[i].left() - places[i - 1].left()) - (places[1].left() - places[0].left())) <= 1,
                 qPrintable(names[i]));
    }
}

void checkColumn(const QWidget &window, const QStringList &names)
{
    const QList<QRect> places = placesOf(window, names);
    for (qsizetype i = 1; i < places.size(); ++i) {
        QCOMPARE(places[i].left(), places[0].left());
        QCOMPARE(places[i].width(), places[0].width());
        QVERIFY2(places[i].top() > places[i - 1].bottom(), qPrintable(names[i]));
        QVERIFY2(qAbs((places[i].top() - places[i - 1].top()) - (places[1].top() - places[0].top())) <= 1,
                 qPrintable(names[i]));
    }
}
