#pragma once

#include <cstdint>

#include <QList>
#include <QRect>
#include <QSize>

class TSettingsStore;

// What the main window remembers between runs, kept in the settings store under
// "Software/Fotoloom": "Settings" "CurrentTip" and "Maximized", "WindowPos" "Top", "Left",
// "Width" and "Height", all as decimal text.
struct TWindowState {
  // The window's outer top-left corner and its size in its normal (not maximized) state.
  QRect Geometry;
  bool Maximized = false;
  // Index of the tip shown last; -1 before the first.
  std::int32_t CurrentTip = -1;
  // True when Width and Height were both read from the store, false when the size is the
  // default (a first start).
  bool SizeRemembered = false;
};

// Reads the window state. A value that is missing or not a decimal integer takes its default:
// CurrentTip -1, Maximized false, Width and Height those of windowSize, Top and Left the
// position that centres a window of windowSize on the primary screen (each halving rounded
// toward zero, so a window larger than the screen gets a negative position). A remembered
// position whose window would lie off every one of the present screens (a monitor removed
// since) is replaced by the centred position on the primary screen, moved right and down just
// enough to put the window's top-left corner on it; the remembered size is kept. The position
// is checked only when a remembered one is used. Never fails; writes nothing.
TWindowState ReadWindowState(TSettingsStore& store, QSize windowSize, const QRect& primaryScreen,
                             const QList<QRect>& screens);

// Writes CurrentTip and Maximized, and Top, Left, Width and Height only when not maximized
// (a maximized window leaves the normal position of an earlier run in place). All values
// reach the disk in one write. Fails as TSettingsStore::Flush does when the store cannot be
// written; the values then stay in the store's memory.
void WriteWindowState(TSettingsStore& store, const TWindowState& state);

// True when enough of the window's top edge (where its title bar is) lies on one of the
// screens for a person to take hold of it: a piece at least 64 pixels wide and 16 high, or the
// whole top strip when the window is smaller than that.
bool IsWithinReach(const QRect& window, const QList<QRect>& screens);
