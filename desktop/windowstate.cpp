/*
 * Reads and writes the main window's remembered state in the settings store and decides where a
 * window may reappear. ReadWindowState fills each missing value with a default and centres the
 * window on the primary screen. It then uses IsWithinReach to move a remembered position back on
 * screen when no present screen holds enough of the window's title strip. WriteWindowState writes
 * all values through one store update.
 */
#include "windowstate.h"

#include <algorithm>
#include <optional>

#include <QString>

#include "platform/integers.h"
#include "platform/settingsstore.h"

namespace {

const QString kSettingsKey = QStringLiteral("Settings");
const QString kWindowPosKey = QStringLiteral("WindowPos");
const QString kCurrentTip = QStringLiteral("CurrentTip");
const QString kMaximized = QStringLiteral("Maximized");
const QString kTop = QStringLiteral("Top");
const QString kLeft = QStringLiteral("Left");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");

// Height of the strip along the window's top edge that holds its title bar.
constexpr int kTitleStrip = 24;
// The smallest piece of the title strip, in pixels, that must lie on a single screen for the
// window to count as reachable.
constexpr int kGripWidth = 64;
constexpr int kGripHeight = 16;

// The value as the store's ReadInteger reads it, or nothing when absent or not an integer.
std::optional<int> ReadInteger(const std::optional<TSettingsKey>& key, const QString& name) {
  if (!key) return std::nullopt;
  const std::optional<QString> text = key->ReadString(name);
  if (!text) return std::nullopt;
  // Surrounding spaces are trimmed first, so " 12 " reads as 12.
  return ParseDecimalInt32(text->trimmed());
}

// The centring of the design: (screen - window) / 2, rounded toward zero.
int Centred(int screenStart, int screenExtent, int windowExtent) {
  // For a screen at left 0 and 1920 wide, a 1000-wide window gives 460; a 2000-wide window gives
  // -40.
  return screenStart + (screenExtent - windowExtent) / 2;
}

}  // namespace

TWindowState ReadWindowState(TSettingsStore& store, QSize windowSize, const QRect& primaryScreen,
                             const QList<QRect>& screens) {
  // Opened without creating keys, so reading leaves the store unchanged; a missing key makes every
  // value take its default.
  const std::optional<TSettingsKey> product = OpenProductKey(store, false);
  std::optional<TSettingsKey> settings;
  std::optional<TSettingsKey> position;
  if (product) {
    settings = product->OpenKey(kSettingsKey, false);
    position = product->OpenKey(kWindowPosKey, false);
  }

  TWindowState state;
  state.CurrentTip = ReadInteger(settings, kCurrentTip).value_or(-1);
  state.Maximized = ReadInteger(settings, kMaximized).value_or(0) != 0;

  const std::optional<int> top = ReadInteger(position, kTop);
  const std::optional<int> left = ReadInteger(position, kLeft);
  const std::optional<int> storedWidth = ReadInteger(position, kWidth);
  const std::optional<int> storedHeight = ReadInteger(position, kHeight);
  const int width = storedWidth.value_or(windowSize.width());
  const int height = storedHeight.value_or(windowSize.height());
  // Only a size with both values stored counts as remembered.
  state.SizeRemembered = storedWidth && storedHeight;
  // The defaults use the window's size at that moment, before the remembered size is applied.
  const int centredTop = Centred(primaryScreen.top(), primaryScreen.height(), windowSize.height());
  const int centredLeft = Centred(primaryScreen.left(), primaryScreen.width(), windowSize.width());
  state.Geometry = QRect(left.value_or(centredLeft), top.value_or(centredTop), width, height);

  // Only a stored top or left is checked; a fully centred position is kept, and so is any position
  // when no screens are known.
  if ((top || left) && !screens.isEmpty() && !IsWithinReach(state.Geometry, screens)) {
    // For a primary screen at 0,0 of 1920x1080 and a 2000x1200 window, centring gives -40,-60,
    // which max raises to 0,0.
    const int x =
        std::max(primaryScreen.left(), Centred(primaryScreen.left(), primaryScreen.width(), width));
    const int y =
        std::max(primaryScreen.top(), Centred(primaryScreen.top(), primaryScreen.height(), height));
    state.Geometry.moveTo(x, y);
  }
  return state;
}

void WriteWindowState(TSettingsStore& store, const TWindowState& state) {
  // Commit writes every value below to disk in one write.
  TSettingsStore::TUpdate update(store);
  const std::optional<TSettingsKey> product = OpenProductKey(store, true);
  const std::optional<TSettingsKey> settings = product->OpenKey(kSettingsKey, true);
  settings->WriteInteger(kCurrentTip, state.CurrentTip);
  settings->WriteString(kMaximized, state.Maximized ? QStringLiteral("1") : QStringLiteral("0"));
  // A maximized window leaves the stored normal position untouched.
  if (!state.Maximized) {
    const std::optional<TSettingsKey> position = product->OpenKey(kWindowPosKey, true);
    position->WriteInteger(kTop, state.Geometry.top());
    position->WriteInteger(kLeft, state.Geometry.left());
    position->WriteInteger(kWidth, state.Geometry.width());
    position->WriteInteger(kHeight, state.Geometry.height());
  }
  update.Commit();
}

bool IsWithinReach(const QRect& window, const QList<QRect>& screens) {
  // A window with no width or height is never reachable.
  if (window.width() < 1 || window.height() < 1) return false;
  const QRect strip(window.topLeft(),
                    QSize(window.width(), std::min(window.height(), kTitleStrip)));
  // A 40x10 window gives a 40x10 strip, so the whole strip must lie on one screen.
  const int needWidth = std::min(strip.width(), kGripWidth);
  const int needHeight = std::min(strip.height(), kGripHeight);
  // Each screen is tested alone; pieces on two neighbouring screens are not added together.
  return std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) {
    const QRect piece = strip.intersected(screen);
    return piece.width() >= needWidth && piece.height() >= needHeight;
  });
}
