// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

// A filled circle with settable fill and outline, centred in its rectangle with the
// rectangle's smaller side as diameter. It starts in the button face with a button-text
// outline, the look of an indicator that has shown nothing yet.
class CircleIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit CircleIndicator(QWidget *parent = nullptr);

    void setFillColor(const QColor &color);
    [[nodiscard]] QColor fillColor() const { return fill_; }
    void setBorderColor(const QColor &color);
    [[nodiscard]] QColor borderColor() const { return border_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QPixmap picture() const;

    QColor fill_;
    QColor border_;
};
