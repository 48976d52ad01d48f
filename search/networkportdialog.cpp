// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/networkportdialog.h"

#include "link/netline.h"
#include "link/portfactory.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Asks for the URL of a line and the port number it is to stand for. The constructor fills the
// number box from 1 to PortNumbers, each beside its present description, and routes OK to take()
// instead of accept(), so a URL that NetLine::parse refuses leaves the dialog open with the reason
// shown. Only take() sets url_, so url() has a value only after acceptance.
NetworkPortDialog::NetworkPortDialog(const QStringList &descriptions, int suggested, QWidget *parent)
    : QDialog(parent)
    , urlEdit_(new QLineEdit(this))
    , portBox_(new QComboBox(this))
    , problem_(new QLabel(this))
{
    setObjectName(QStringLiteral("NetworkPort"));
    setWindowTitle(tr("网络端口"));
    urlEdit_->setObjectName(QStringLiteral("urlEdit"));
    urlEdit_->setPlaceholderText(QStringLiteral("tcp://10.0.0.7:4001"));
    urlEdit_->setMinimumWidth(320);
    portBox_->setObjectName(QStringLiteral("portNumberBox"));
    for (int n = 1; n <= PortFactory::PortNumbers; ++n)
        portBox_->addItem(tr("COM%1（现为 %2）").arg(n).arg(descriptions.value(n - 1)), n);
    // The number is clamped first and then turned into an index, which runs one behind: 3 selects
    // index 2, 0 falls back to number 1, and a number too large to the last one.
    portBox_->setCurrentIndex(qBound(1, suggested, PortFactory::PortNumbers) - 1);
    problem_->setObjectName(QStringLiteral("urlProblem"));
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #b00000"));
    // Room for the message from the start: the dialog does not move when it comes.
    problem_->setMinimumHeight(2 * problem_->fontMetrics().lineSpacing());

    auto *form = new QFormLayout;
    form->addRow(tr("网络地址"), urlEdit_);
    form->addRow(tr("作为串口号"), portBox_);
    auto *hint = new QLabel(tr("tcp://主机:端口：透明传输的串口服务器，波特率由服务器设定\n"
                               "rfc2217://主机:端口：支持 RFC 2217 的串口服务器，波特率由本工具设定\n"
                               "mbtcp://主机[:端口]：Modbus TCP 网关，端口默认 502，波特率由网关设定"),
                            this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &NetworkPortDialog::take);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A message about a URL goes once the URL is changed.
    connect(urlEdit_, &QLineEdit::textEdited, problem_, &QLabel::clear);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
}

// Each item carries its number as data, so no index arithmetic is needed here.
int NetworkPortDialog::portNumber() const
{
    return portBox_->currentData().toInt();
}

void NetworkPortDialog::take()
{
    const std::variant<NetLine, QString> line = NetLine::parse(urlEdit_->text().trimmed());
    if (const QString *why = std::get_if<QString>(&line)) {
        problem_->setText(*why);
        urlEdit_->setFocus();
        return;
    }
    // Set before accept(), since a slot on the dialog's signals may read it at once. It is the
    // parsed line's own spelling, not the text typed.
    url_ = std::get<NetLine>(line).url();
    accept();
}
