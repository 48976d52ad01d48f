// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/panels/layoutcheck.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

// Checks where the controls of a window stand and what they show against a list of expected
// placements. A test's data function hands the list to addPlacedRows(), and checkPlaced() then
// fetches one row per run, finds its control and compares text, holder and geometry. Text is read
// according to the kind of control, and a kind not handled here gives an empty string, which is
// what the rows for such controls must expect. The other helpers check the form below the menu bar
// and a label under its control.
QString shownText(const QWidget &control)
{
    if (auto *button = qobject_cast<const QAbstractButton *>(&control))
        return button->text();
    if (auto *frame = qobject_cast<const QGroupBox *>(&control))
        return frame->title();
    if (auto *label = qobject_cast<const QLabel *>(&control))
        return label->text();
    if (auto *box = qobject_cast<const QComboBox *>(&control))
        return box->currentText();
    if (auto *edit = qobject_cast<const QLineEdit *>(&control))
        return edit->text();
    return QString();
}

// Looks only among the window's direct children, so a deeper widget of the same name is not taken.
// The result is null if there is none.
const QWidget *formOf(const QWidget &window)
{
    return window.findChild<QWidget *>(QStringLiteral("Form"), Qt::FindDirectChildrenOnly);
}

// The bar's height is measured and not prescribed, as it depends on font and style. For a form of
// 400 × 300 and a bar 20 high, the form starts at (0, 20) and the window is 400 × 320. A failed
// check returns from this helper only, and the calling test goes on.
void checkFormBelowMenuBar(const QWidget &window, const QSize &formSize)
{
    const QWidget *form = formOf(window);
    const auto *bar = window.findChild<QMenuBar *>(QStringLiteral("MenuBar"), Qt::FindDirectChildrenOnly);
    QVERIFY(form);
    QVERIFY(bar);
    QVERIFY(bar->height() > 0);
    QCOMPARE(bar->geometry(), QRect(0, 0, formSize.width(), bar->height()));
    QCOMPARE(form->geometry(), QRect(QPoint(0, bar->height()), formSize));
    QCOMPARE(window.size(), QSize(formSize.width(), bar->height() + formSize.height()));
}

void addPlacedRows(const QList<Placed> &controls)
{
    QTest::addColumn<Placed>("placed");
    for (const Placed &p : controls) {
        // An unnamed control is listed by its text. The frame is added because the same label may
        // occur in several frames.
        const QString row = (p.name.isEmpty() ? p.text : p.name) + QLatin1Char('@') + p.frame;
        QTest::newRow(qPrintable(row)) << p;
    }
}

void checkPlaced(const QWidget &window)
{
    QFETCH(Placed, placed);
    QList<QWidget *> found;
    if (!placed.name.isEmpty()) {
        found = window.findChildren<QWidget *>(placed.name);
    } else {
        // Without a name the text decides, and only labels and group boxes count. A button with
        // the same caption is not mistaken for a label.
        for (QWidget *w : window.findChildren<QWidget *>()) {
            if (shownText(*w) == placed.text && (qobject_cast<QLabel *>(w) || qobject_cast<QGroupBox *>(w)))
                found << w;
        }
    }
    // Exactly one match is required, so an unnamed text must be unique in the whole window and not
    // just in its frame.
    QCOMPARE(found.size(), 1);
    const QWidget &control = *found.first();
    QCOMPARE(shownText(control), placed.text);

    const QWidget *holder = control.parentWidget();
    // An empty frame means the control sits directly on the form.
    if (placed.frame.isEmpty()) {
        QVERIFY(formOf(window));
        QCOMPARE(holder, formOf(window));
    } else {
        auto *frame = qobject_cast<const QGroupBox *>(holder);
        QVERIFY(frame);
        QCOMPARE(frame->title(), placed.frame);
    }

    const QRect at = control.geometry();
    // A negative x, width or height means that it is not checked, as for labels sized by their
    // text. The top edge is always compared.
    if (placed.x >= 0)
        QCOMPARE(at.x(), placed.x);
    QCOMPARE(at.y(), placed.y);
    if (placed.w >= 0)
        QCOMPARE(at.width(), placed.w);
    if (placed.h >= 0)
        QCOMPARE(at.height(), placed.h);
}

void checkLabelUnder(const QWidget &window, const QString &text, const QString &controlName)
{
    const QWidget *above = window.findChild<QWidget *>(controlName);
    QVERIFY2(above, qPrintable(controlName));
    const QLabel *label = nullptr;
    for (const QLabel *candidate : window.findChildren<QLabel *>()) {
        if (candidate->text() == text)
            label = candidate;
    }
    QVERIFY2(label, qPrintable(text));
    // Positions are relative to the parent, so they can be compared only if both share one.
    QCOMPARE(label->parentWidget(), above->parentWidget());
    // QRect::bottom() is the last pixel row covered: with top 100 and height 25 it is 124, and the
    // label may start there or lower.
    QVERIFY(label->y() >= above->geometry().bottom());
    // Centres are whole pixels, so an even and an odd width can differ by one.
    QVERIFY(qAbs(label->geometry().center().x() - above->geometry().center().x()) <= 1);
}
