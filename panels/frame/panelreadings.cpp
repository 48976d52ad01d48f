// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/frame/panelreadings.h"

#include "panels/frame/freestrip.h"
#include "panels/frame/moduleselection.h"
#include "kit/prompt.h"

#include "kit/windowentries.h"
#include "trend/trendwindow.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QStandardPaths>

namespace {

constexpr int StatusHeight = 17;
constexpr double StatusFontScale = 0.9;
const QColor Stale(255, 0, 0);

QList<QRect> placedControls(const QWidget &panel, const QWidget *except)
{
    QList<QRect> taken;
    for (const QWidget *child : panel.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child != except && !child->isWindow())
            taken << child->geometry();
    }
    return taken;
}

} // namespace

PanelReadings::PanelReadings(QWidget &panel, const ModelReadings &model, const ModuleSelection &selection,
                             Prompt &prompt, bool statusShown, Clock clock)
    : QObject(&panel)
    , panel_(panel)
    , model_(model)
    , selection_(selection)
    , prompt_(prompt)
    , clock_(clock)
    , statusLine_(new QLabel(&panel))
    , statusEntry_(&WindowEntries::addTo(panel, {tr(StatusEntry), {}, [this] { showStatus(statusEntry_->isChecked()); }}))
    , recordEntry_(&WindowEntries::addTo(panel, {tr(RecordEntry), Qt::CTRL | Qt::Key_R, [this] { toggleRecording(); }}))
    , recorder_(model.channels)
{
    // The panel's own entry for the trend of its readings.
    WindowEntries::addTo(panel, {tr("趋势"), Qt::Key_F11, [this] { openTrend(); }});
    statusLine_->setObjectName(QStringLiteral("Label_Status"));
    // A little smaller than the controls' texts: it is a note beside them, and counts of a
    // day's reading fit the narrowest free strip.
    QFont font = statusLine_->font();
    font.setPointSizeF(font.pointSizeF() * StatusFontScale);
    statusLine_->setFont(font);
    statusEntry_->setCheckable(true);
    statusEntry_->setChecked(statusShown);
    placeStatusLine();
    showStatus(statusShown);
}

PanelReadings::~PanelReadings()
{
    // Its readings are this panel's: it goes with it.
    delete trend_.data();
}

void PanelReadings::placeStatusLine()
{
    // The panel's own controls are placed: the line takes the widest free strip left.
    statusLine_->setGeometry(FreeStrip::widest(panel_.size(), placedControls(panel_, statusLine_), StatusHeight));
}

void PanelReadings::showStatus(bool shown)
{
    statusLine_->setVisible(shown);
    refresh();
}

void PanelReadings::readingStarted(std::chrono::milliseconds period)
{
    book_.start(clock_(), period);
    refresh();
}

void PanelReadings::readingStopped()
{
    book_.stop();
    refresh();
}

void PanelReadings::polled()
{
    book_.polled();
}

void PanelReadings::settled(const ReplyVerdict &verdict, const ChannelReadings *readings)
{
    const QDateTime at = clock_();
    book_.settled(verdict, at);
    if (trend_) {
        if (verdict.valid() && readings)
            trend_->addReadings(at, *readings);
        else
            trend_->addMissed(at);
    }
    if (verdict.valid() && readings) {
        if (const std::optional<QString> failure = recorder_.record(at, *readings)) {
            WindowEntries::retext(*recordEntry_, tr(RecordEntry));
            // From the event loop: this is inside the port's receive event.
            QMetaObject::invokeMethod(
                this, [this, message = *failure] { prompt_.error(&panel_, message); }, Qt::QueuedConnection);
        }
    }
    refresh(at);
}

void PanelReadings::refresh()
{
    if (statusLine_->isHidden() && !trend_)
        return;
    refresh(clock_());
}

void PanelReadings::refresh(const QDateTime &now)
{
    if (statusLine_->isHidden() && !trend_)
        return;
    const PollBook::Status status = book_.status(now);
    if (trend_)
        trend_->showStatus(status.text, status.stale);
    if (statusLine_->isHidden())
        return;
    QPalette palette = panel_.palette();
    if (status.stale)
        palette.setColor(QPalette::WindowText, Stale);
    statusLine_->setPalette(palette);
    if (statusLine_->text() != status.text)
        statusLine_->setText(status.text);
    statusLine_->setToolTip(status.details);
}

void PanelReadings::toggleRecording()
{
    if (recorder_.recording())
        stopRecording();
    else
        startRecording();
}

void PanelReadings::startRecording()
{
    const QString path = prompt_.savePath(&panel_, tr("开始记录"), suggestedPath(), tr("CSV 文件 (*.csv)"));
    if (path.isEmpty())
        return;
    if (const std::optional<QString> failure = recorder_.startFile(path, clock_())) {
        prompt_.error(&panel_, *failure);
        return;
    }
    WindowEntries::retext(*recordEntry_, tr(StopRecordEntry));
}

void PanelReadings::stopRecording()
{
    recorder_.stop();
    WindowEntries::retext(*recordEntry_, tr(RecordEntry));
}

void PanelReadings::openTrend()
{
    if (!trend_) {
        // Not the panel's child: a window of its own, which the panel's modality does not block.
        trend_ = new TrendWindow(panel_.windowTitle(), model_.channels);
        trend_->setAttribute(Qt::WA_DeleteOnClose);
        refresh();
    }
    trend_->show();
    trend_->raise();
    trend_->activateWindow();
}

QString PanelReadings::suggestedPath() const
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(QStringLiteral("QLIX%1-%2-%3.csv")
                                     .arg(model_.code, selection_.SelectAddr.rightJustified(2, QLatin1Char('0')),
                                          clock_().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
}
