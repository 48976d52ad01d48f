// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;

// "网络端口…": a line behind Ethernet, typed as its URL, given a port number of the windows
// for this run. A URL that names no line is said in the dialog, which stays open with
// everything typed; it is accepted only with one that does.
class NetworkPortDialog : public QDialog
{
    Q_OBJECT

public:
    // descriptions: what each port number stands for now (PortFactory::portDescriptions),
    // shown beside it; suggested: the number offered (1 … 9).
    NetworkPortDialog(const QStringList &descriptions, int suggested, QWidget *parent);

    // Once accepted: the number and the line's URL in its one spelling.
    [[nodiscard]] int portNumber() const;
    [[nodiscard]] const QString &url() const { return url_; }

    // OK: takes the URL typed, or says why it names no line.
    void take();

private:
    QLineEdit *urlEdit_;
    QComboBox *portBox_;
    QLabel *problem_;
    QString url_;
};
