// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/frame/panelreadings.h"

#include "panels/frame/freestrip.h"
#include "panels/frame/moduleselection.h"
#include "kit/bringforward.h"
#include "kit/prompt.h"

#include "kit/windowentries.h"
#include "trend/trendwindow.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QStandardPaths>

#include <algorithm>

namespace {

constexpr int StatusHeight = 17;
constexpr double StatusFontScale = 0.9;
const QColor Stale(255, 0, 0);

QList<QRect> placedControls(const QWidget &form, const QWidget *except)
{
    QList<QRect> taken;
    for (const QWidget *child : form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child != except && !child->isWindow())
            taken << child->geometry();
    }
    return taken;
}

} // namespace

PanelReadings::PanelReadings(QWidget &panel, QWidget &form, const ModelReadings &model,
                             const ModuleSelection &selection, Prompt &prompt, bool statusShown, Clock clock)
    : QObject(&panel)
    , panel_(panel)
    , form_(form)
    , model_(model)
    , selection_(selection)
    , prompt_(prompt)
    , clock_(clock)
    , statusLine_(new QLabel(&form))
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

// The trend window has no parent, so the panel's end alone would leave it open. With no window
// there the pointer is null, which delete ignores.
PanelReadings::~PanelReadings()
{
    // Its readings are this panel's: it goes with it.
    delete trend_.data();
}

void PanelReadings::placeStatusLine()
{
    // The panel's own controls are placed: the line takes the widest free strip left on the form.
    statusLine_->setGeometry(FreeStrip::widest(form_.size(), placedControls(form_, statusLine_), StatusHeight));
}

void PanelReadings::showStatus(bool shown)
{
    statusLine_->setVisible(shown || recorder_.recording());
    refresh();
}

void PanelReadings::readingStarted(std::chrono::milliseconds period)
{
    settingUnknown_ = false;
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
    // No refresh here: the display follows when the poll is settled.
    book_.polled();
}

void PanelReadings::settled(const ReplyVerdict &verdict, const ChannelReadings *readings)
{
    const QDateTime at = clock_();
    book_.settled(verdict, at);
    // A reply read under a range the panel does not know (a range typed wrong) counts as the
    // reply it is, but shows nothing new: where no channel has a reading, the trend draws a
    // gap and the recording keeps no row, and the status line says why while it lasts.
    const auto known = [](const ChannelReading &reading) { return !reading.shown.isEmpty(); };
    const bool anyKnown = readings && std::any_of(readings->begin(), readings->end(), known);
    settingUnknown_ = verdict.valid() && readings && !std::all_of(readings->begin(), readings->end(), known);
    if (trend_) {
        if (verdict.valid() && anyKnown)
            trend_->addReadings(at, *readings);
        else
            trend_->addMissed(at);
    }
    if (verdict.valid() && anyKnown) {
        if (const std::optional<QString> failure = recorder_.record(at, *readings)) {
            WindowEntries::retext(*recordEntry_, tr(RecordEntry));
            showStatus(statusEntry_->isChecked());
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
    PollBook::Status status = book_.status(now);
    if (settingUnknown_ && !status.stale) {
        status.text = tr("量程未知，读数未更新 · 应答 %1").arg(book_.counts().valid);
        status.stale = true; // in red as a line gone silent: the readings shown are old
    }
    if (trend_)
        trend_->showStatus(status.text, status.stale);
    if (statusLine_->isHidden())
        return;
    QPalette palette = panel_.palette();
    if (status.stale)
        palette.setColor(QPalette::WindowText, Stale);
    statusLine_->setPalette(palette);
    const QString text = recorder_.recording() ? recordingText(status.text) : status.text;
    if (statusLine_->text() != text)
        statusLine_->setText(text);
    statusLine_->setToolTip(recorder_.recording() ? tr("正在记录到 %1").arg(recorder_.path()) + u'\n' + status.details
                                                  : status.details);
}

void PanelReadings::toggleRecording()
{
    // The recorder's state decides, not the entry's text, which only follows it.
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
    WindowEntries::retext(*recordEntry_, tr("%1：%2").arg(tr(StopRecordEntry), QFileInfo(path).fileName()));
    // Shown for as long as the recording runs, whether or not the status was asked for.
    showStatus(statusEntry_->isChecked());
}

void PanelReadings::stopRecording()
{
    recorder_.stop();
    WindowEntries::retext(*recordEntry_, tr(RecordEntry));
    showStatus(statusEntry_->isChecked());
}

QString PanelReadings::recordingText(const QString &status) const
{
    // The mark and the file's name in front of the status, the name shortened in its middle
    // where the strip is narrow: the counts stay whole.
    const QString mark = tr("● %1 · %2");
    const QFontMetrics metrics = statusLine_->fontMetrics();
    const int room = statusLine_->width() - metrics.horizontalAdvance(mark.arg(QString(), status));
    return mark.arg(metrics.elidedText(QFileInfo(recorder_.path()).fileName(), Qt::ElideMiddle, qMax(0, room)), status);
}

void PanelReadings::openTrend()
{
    if (!trend_) {
        // Not the panel's child: a window of its own, which the panel's modality does not block.
        trend_ = new TrendWindow(panel_.windowTitle(), model_.channels);
        trend_->setAttribute(Qt::WA_DeleteOnClose);
        refresh();
    }
    bringForward(*trend_);
}

QString PanelReadings::suggestedPath() const
{
    // A folder that exists, so that the file can be saved as suggested: the documents folder
    // where there is one, else the home folder.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("QLIX%1-%2-%3.csv")
                                     .arg(model_.code, QString::number(selection_.address).rightJustified(2, QLatin1Char('0')),
                                          clock_().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
}
