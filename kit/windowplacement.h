// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// The FramePlacement of windows on their screen's available area, frame and all.
namespace WindowPlacement {

// The window whole on its screen: moved into the available area, and cut to it where it is
// larger (a small screen, or a large scale). Left where it is when it fits, so that the window
// system's own placement of a window never moved stays.
void fitToScreen(QWidget &window);

// The window beside other on their screen, neither over the other (other moves where only the
// screen as a whole has room for both, and the window is cut where not even that has).
void placeBeside(QWidget &window, QWidget &other);

// A window that windows placed later keep clear of where the screen has room (the demo's bus
// window, whose rows show what a panel does), for as long as it lives.
void keepClear(QWidget &window);

// The window, about to be first shown where its place was set, moved the shortest way off
// every window kept clear that is shown, where its screen has room for that.
void clearOfKept(QWidget &window);

} // namespace WindowPlacement
