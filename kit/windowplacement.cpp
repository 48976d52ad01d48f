// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/windowplacement.h"

#include "kit/frameplacement.h"

#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <vector>

namespace {

QRect availableArea(const QWidget &window)
{
    const QScreen *screen = window.screen();
    return screen ? screen->availableGeometry() : QRect();
}

// A window's frame and the border around its client area. A window not shown yet has no
// frame: it is given the border of a window like it that has one, so that it is placed as it
// will stand.
struct Frame {
    QRect rect;
    QSize border;
};

Frame frameOf(const QWidget &window, const QWidget *like)
{
    const QRect frame = window.frameGeometry();
    if (window.isVisible() || !like)
        return {frame, frame.size() - window.size()};
    const QSize border = like->frameGeometry().size() - like->size();
    return {QRect(frame.topLeft(), window.size() + border), border};
}

// A window whose frame parent or first shown window has the tool's border.
const QWidget *likeOf(const QWidget &window)
{
    return window.parentWidget() ? window.parentWidget()->window() : nullptr;
}

// Moves the window's frame to its place, the client area cut with it.
void setFrame(QWidget &window, const Frame &from, const QRect &to)
{
    if (to == from.rect)
        return;
    if (to.size() != from.rect.size())
        window.resize(to.size() - from.border);
    window.move(to.topLeft());
}

std::vector<QPointer<QWidget>> &keptClear()
{
    static std::vector<QPointer<QWidget>> windows;
    std::erase_if(windows, [](const QPointer<QWidget> &window) { return window.isNull(); });
    return windows;
}

} // namespace

namespace WindowPlacement {

void fitToScreen(QWidget &window)
{
    const QRect area = availableArea(window);
    if (!area.isValid())
        return;
    const Frame frame = frameOf(window, likeOf(window));
    setFrame(window, frame, FramePlacement::within(area, frame.rect));
}

void placeBeside(QWidget &window, QWidget &other)
{
    const QRect area = availableArea(other);
    if (!area.isValid())
        return;
    const Frame frame = frameOf(window, &other);
    const Frame otherFrame = frameOf(other, nullptr);
    const FramePlacement::Pair pair = FramePlacement::beside(area, otherFrame.rect, frame.rect.size());
    setFrame(other, otherFrame, pair.other);
    setFrame(window, frame, pair.placed);
}

void keepClear(QWidget &window)
{
    keptClear().push_back(&window);
}

void clearOfKept(QWidget &window)
{
    const QRect area = availableArea(window);
    if (!area.isValid())
        return;
    for (const QPointer<QWidget> &kept : keptClear()) {
        if (kept == &window || !kept->isVisible())
            continue;
        const Frame frame = frameOf(window, likeOf(window) ? likeOf(window) : kept.data());
        setFrame(window, frame, FramePlacement::clearOf(area, frame.rect, kept->frameGeometry()));
    }
}

} // namespace WindowPlacement
