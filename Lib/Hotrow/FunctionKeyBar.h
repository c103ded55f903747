/*
 * A base widget for a row of twelve function-key buttons whose geometry and font come from a
 * Layout given to its protected constructor, so only a derived bar kind creates one. Every per-key
 * read or write, and each of the 48 properties, goes through checkKey and then indexes m_buttons
 * by n - 1. A click on button n is passed on as KeyClick(n). A filter on each button turns Enter
 * into a click. A watch on the application's focus changes raises LostFocus when the focus leaves
 * the bar. A derived bar may move the buttons onto a child frame with placeButtonsIn; the tab
 * chain and the focus checks still hold after such a move.
 */
#pragma once
// The row of twelve buttons F1 to F12 that screens carry for their commands; the layout is fixed by the bar kind.
// The bar takes the focus as one control: given the focus, it hands it to its first enabled key.
#include <QFont>
#include <QString>
#include <QWidget>

#include <array>

class QPushButton;

// The buttons are created as Qt children of the bar, so they are deleted with it (or with the host
// after placeButtonsIn). m_buttons holds no ownership of its own.
class FunctionKeyBar : public QWidget {
  Q_OBJECT
  // The 48 key properties: caption, visibility, tab stop and enabled state of each key.
  Q_PROPERTY(QString F1KeyCaption READ F1KeyCaption WRITE setF1KeyCaption)
  Q_PROPERTY(QString F2KeyCaption READ F2KeyCaption WRITE setF2KeyCaption)
  Q_PROPERTY(QString F3KeyCaption READ F3KeyCaption WRITE setF3KeyCaption)
  Q_PROPERTY(QString F4KeyCaption READ F4KeyCaption WRITE setF4KeyCaption)
  Q_PROPERTY(QString F5KeyCaption READ F5KeyCaption WRITE setF5KeyCaption)
  Q_PROPERTY(QString F6KeyCaption READ F6KeyCaption WRITE setF6KeyCaption)
  Q_PROPERTY(QString F7KeyCaption READ F7KeyCaption WRITE setF7KeyCaption)
  Q_PROPERTY(QString F8KeyCaption READ F8KeyCaption WRITE setF8KeyCaption)
  Q_PROPERTY(QString F9KeyCaption READ F9KeyCaption WRITE setF9KeyCaption)
  Q_PROPERTY(QString F10KeyCaption READ F10KeyCaption WRITE setF10KeyCaption)
  Q_PROPERTY(QString F11KeyCaption READ F11KeyCaption WRITE setF11KeyCaption)
  Q_PROPERTY(QString F12KeyCaption READ F12KeyCaption WRITE setF12KeyCaption)
  Q_PROPERTY(bool F1KeyVisible READ F1KeyVisible WRITE setF1KeyVisible)
  Q_PROPERTY(bool F2KeyVisible READ F2KeyVisible WRITE setF2KeyVisible)
  Q_PROPERTY(bool F3KeyVisible READ F3KeyVisible WRITE setF3KeyVisible)
  Q_PROPERTY(bool F4KeyVisible READ F4KeyVisible WRITE setF4KeyVisible)
  Q_PROPERTY(bool F5KeyVisible READ F5KeyVisible WRITE setF5KeyVisible)
  Q_PROPERTY(bool F6KeyVisible READ F6KeyVisible WRITE setF6KeyVisible)
  Q_PROPERTY(bool F7KeyVisible READ F7KeyVisible WRITE setF7KeyVisible)
  Q_PROPERTY(bool F8KeyVisible READ F8KeyVisible WRITE setF8KeyVisible)
  Q_PROPERTY(bool F9KeyVisible READ F9KeyVisible WRITE setF9KeyVisible)
  Q_PROPERTY(bool F10KeyVisible READ F10KeyVisible WRITE setF10KeyVisible)
  Q_PROPERTY(bool F11KeyVisible READ F11KeyVisible WRITE setF11KeyVisible)
  Q_PROPERTY(bool F12KeyVisible READ F12KeyVisible WRITE setF12KeyVisible)
  Q_PROPERTY(bool F1KeyTabStop READ F1KeyTabStop WRITE setF1KeyTabStop)
  Q_PROPERTY(bool F2KeyTabStop READ F2KeyTabStop WRITE setF2KeyTabStop)
  Q_PROPERTY(bool F3KeyTabStop READ F3KeyTabStop WRITE setF3KeyTabStop)
  Q_PROPERTY(bool F4KeyTabStop READ F4KeyTabStop WRITE setF4KeyTabStop)
  Q_PROPERTY(bool F5KeyTabStop READ F5KeyTabStop WRITE setF5KeyTabStop)
  Q_PROPERTY(bool F6KeyTabStop READ F6KeyTabStop WRITE setF6KeyTabStop)
  Q_PROPERTY(bool F7KeyTabStop READ F7KeyTabStop WRITE setF7KeyTabStop)
  Q_PROPERTY(bool F8KeyTabStop READ F8KeyTabStop WRITE setF8KeyTabStop)
  Q_PROPERTY(bool F9KeyTabStop READ F9KeyTabStop WRITE setF9KeyTabStop)
  Q_PROPERTY(bool F10KeyTabStop READ F10KeyTabStop WRITE setF10KeyTabStop)
  Q_PROPERTY(bool F11KeyTabStop READ F11KeyTabStop WRITE setF11KeyTabStop)
  Q_PROPERTY(bool F12KeyTabStop READ F12KeyTabStop WRITE setF12KeyTabStop)
  Q_PROPERTY(bool F1KeyEnabled READ F1KeyEnabled WRITE setF1KeyEnabled)
  Q_PROPERTY(bool F2KeyEnabled READ F2KeyEnabled WRITE setF2KeyEnabled)
  Q_PROPERTY(bool F3KeyEnabled READ F3KeyEnabled WRITE setF3KeyEnabled)
  Q_PROPERTY(bool F4KeyEnabled READ F4KeyEnabled WRITE setF4KeyEnabled)
  Q_PROPERTY(bool F5KeyEnabled READ F5KeyEnabled WRITE setF5KeyEnabled)
  Q_PROPERTY(bool F6KeyEnabled READ F6KeyEnabled WRITE setF6KeyEnabled)
  Q_PROPERTY(bool F7KeyEnabled READ F7KeyEnabled WRITE setF7KeyEnabled)
  Q_PROPERTY(bool F8KeyEnabled READ F8KeyEnabled WRITE setF8KeyEnabled)
  Q_PROPERTY(bool F9KeyEnabled READ F9KeyEnabled WRITE setF9KeyEnabled)
  Q_PROPERTY(bool F10KeyEnabled READ F10KeyEnabled WRITE setF10KeyEnabled)
  Q_PROPERTY(bool F11KeyEnabled READ F11KeyEnabled WRITE setF11KeyEnabled)
  Q_PROPERTY(bool F12KeyEnabled READ F12KeyEnabled WRITE setF12KeyEnabled)

 public:
  // Sets the valid key numbers 1 to KeyCount and the size of both arrays. checkKey and cmdBtn test
  // against it.
  static constexpr int KeyCount = 12;

  // Fixed geometry of a bar kind.
  struct Layout {
    // The constructor fixes the bar's height to this height and gives the bar this starting width.
    // showKeysThrough can change the width later.
    QSize size;                          // of the whole control, pixels
    QSize buttonSize;                    // pixels
    // Every key shares this top. Positions are relative to whichever widget is the buttons'
    // parent: the bar at first, the host after placeButtonsIn.
    int buttonTop = 0;                   // pixels, within the button parent
    // Entry n - 1 is the left edge of key n. For the uscHotrow layout, key 2 starts at 84, so with
    // 78-pixel buttons showKeysThrough(2) makes the bar 84 + 78 = 162 wide.
    std::array<int, KeyCount> buttonLeft{};  // pixels, within the button parent
    // Applied to each button once, in the constructor; changing m_layout later does not refont the
    // buttons.
    QFont font;
  };

  // Button n (1 to 12); nullptr outside that range.
  QPushButton* cmdBtn(int n) const;

  // Throws std::out_of_range for n outside 1 to 12, unlike cmdBtn, which returns nullptr.
  QString keyCaption(int n) const;
  void setKeyCaption(int n, const QString& caption);
  // Reads the button's own hidden flag, so a key reads visible even before the bar itself is
  // shown.
  bool keyVisible(int n) const;
  // Hiding a key leaves the other keys where they are; nothing closes the gap.
  void setKeyVisible(int n, bool visible);
  // True while the button's focus policy includes tab focus. The setter switches between strong
  // focus and click focus, so a key that is not a tab stop can still take the focus by a mouse
  // click.
  bool keyTabStop(int n) const;
  void setKeyTabStop(int n, bool tabStop);
  // A disabled key emits no KeyClick and is passed over when the bar hands on its focus.
  bool keyEnabled(int n) const;
  void setKeyEnabled(int n, bool enabled);
  // Makes the bar as wide as its keys up to key n: those show whole and the keys beyond its edge are not shown,
  // as a host shows fewer keys by making the bar narrower.
  void showKeysThrough(int n);

  // Each property accessor fixes the key number within 1 to 12, so these never throw.
  QString F1KeyCaption() const { return keyCaption(1); }
  void setF1KeyCaption(const QString& v) { setKeyCaption(1, v); }
  QString F2KeyCaption() const { return keyCaption(2); }
  void setF2KeyCaption(const QString& v) { setKeyCaption(2, v); }
  QString F3KeyCaption() const { return keyCaption(3); }
  void setF3KeyCaption(const QString& v) { setKeyCaption(3, v); }
  QString F4KeyCaption() const { return keyCaption(4); }
  void setF4KeyCaption(const QString& v) { setKeyCaption(4, v); }
  QString F5KeyCaption() const { return keyCaption(5); }
  void setF5KeyCaption(const QString& v) { setKeyCaption(5, v); }
  QString F6KeyCaption() const { return keyCaption(6); }
  void setF6KeyCaption(const QString& v) { setKeyCaption(6, v); }
  QString F7KeyCaption() const { return keyCaption(7); }
  void setF7KeyCaption(const QString& v) { setKeyCaption(7, v); }
  QString F8KeyCaption() const { return keyCaption(8); }
  void setF8KeyCaption(const QString& v) { setKeyCaption(8, v); }
  QString F9KeyCaption() const { return keyCaption(9); }
  void setF9KeyCaption(const QString& v) { setKeyCaption(9, v); }
  QString F10KeyCaption() const { return keyCaption(10); }
  void setF10KeyCaption(const QString& v) { setKeyCaption(10, v); }
  QString F11KeyCaption() const { return keyCaption(11); }
  void setF11KeyCaption(const QString& v) { setKeyCaption(11, v); }
  QString F12KeyCaption() const { return keyCaption(12); }
  void setF12KeyCaption(const QString& v) { setKeyCaption(12, v); }
  bool F1KeyVisible() const { return keyVisible(1); }
  void setF1KeyVisible(bool v) { setKeyVisible(1, v); }
  bool F2KeyVisible() const { return keyVisible(2); }
  void setF2KeyVisible(bool v) { setKeyVisible(2, v); }
  bool F3KeyVisible() const { return keyVisible(3); }
  void setF3KeyVisible(bool v) { setKeyVisible(3, v); }
  bool F4KeyVisible() const { return keyVisible(4); }
  void setF4KeyVisible(bool v) { setKeyVisible(4, v); }
  bool F5KeyVisible() const { return keyVisible(5); }
  void setF5KeyVisible(bool v) { setKeyVisible(5, v); }
  bool F6KeyVisible() const { return keyVisible(6); }
  void setF6KeyVisible(bool v) { setKeyVisible(6, v); }
  bool F7KeyVisible() const { return keyVisible(7); }
  void setF7KeyVisible(bool v) { setKeyVisible(7, v); }
  bool F8KeyVisible() const { return keyVisible(8); }
  void setF8KeyVisible(bool v) { setKeyVisible(8, v); }
  bool F9KeyVisible() const { return keyVisible(9); }
  void setF9KeyVisible(bool v) { setKeyVisible(9, v); }
  bool F10KeyVisible() const { return keyVisible(10); }
  void setF10KeyVisible(bool v) { setKeyVisible(10, v); }
  bool F11KeyVisible() const { return keyVisible(11); }
  void setF11KeyVisible(bool v) { setKeyVisible(11, v); }
  bool F12KeyVisible() const { return keyVisible(12); }
  void setF12KeyVisible(bool v) { setKeyVisible(12, v); }
  bool F1KeyTabStop() const { return keyTabStop(1); }
  void setF1KeyTabStop(bool v) { setKeyTabStop(1, v); }
  bool F2KeyTabStop() const { return keyTabStop(2); }
  void setF2KeyTabStop(bool v) { setKeyTabStop(2, v); }
  bool F3KeyTabStop() const { return keyTabStop(3); }
  void setF3KeyTabStop(bool v) { setKeyTabStop(3, v); }
  bool F4KeyTabStop() const { return keyTabStop(4); }
  void setF4KeyTabStop(bool v) { setKeyTabStop(4, v); }
  bool F5KeyTabStop() const { return keyTabStop(5); }
  void setF5KeyTabStop(bool v) { setKeyTabStop(5, v); }
  bool F6KeyTabStop() const { return keyTabStop(6); }
  void setF6KeyTabStop(bool v) { setKeyTabStop(6, v); }
  bool F7KeyTabStop() const { return keyTabStop(7); }
  void setF7KeyTabStop(bool v) { setKeyTabStop(7, v); }
  bool F8KeyTabStop() const { return keyTabStop(8); }
  void setF8KeyTabStop(bool v) { setKeyTabStop(8, v); }
  bool F9KeyTabStop() const { return keyTabStop(9); }
  void setF9KeyTabStop(bool v) { setKeyTabStop(9, v); }
  bool F10KeyTabStop() const { return keyTabStop(10); }
  void setF10KeyTabStop(bool v) { setKeyTabStop(10, v); }
  bool F11KeyTabStop() const { return keyTabStop(11); }
  void setF11KeyTabStop(bool v) { setKeyTabStop(11, v); }
  bool F12KeyTabStop() const { return keyTabStop(12); }
  void setF12KeyTabStop(bool v) { setKeyTabStop(12, v); }
  bool F1KeyEnabled() const { return keyEnabled(1); }
  void setF1KeyEnabled(bool v) { setKeyEnabled(1, v); }
  bool F2KeyEnabled() const { return keyEnabled(2); }
  void setF2KeyEnabled(bool v) { setKeyEnabled(2, v); }
  bool F3KeyEnabled() const { return keyEnabled(3); }
  void setF3KeyEnabled(bool v) { setKeyEnabled(3, v); }
  bool F4KeyEnabled() const { return keyEnabled(4); }
  void setF4KeyEnabled(bool v) { setKeyEnabled(4, v); }
  bool F5KeyEnabled() const { return keyEnabled(5); }
  void setF5KeyEnabled(bool v) { setKeyEnabled(5, v); }
  bool F6KeyEnabled() const { return keyEnabled(6); }
  void setF6KeyEnabled(bool v) { setKeyEnabled(6, v); }
  bool F7KeyEnabled() const { return keyEnabled(7); }
  void setF7KeyEnabled(bool v) { setKeyEnabled(7, v); }
  bool F8KeyEnabled() const { return keyEnabled(8); }
  void setF8KeyEnabled(bool v) { setKeyEnabled(8, v); }
  bool F9KeyEnabled() const { return keyEnabled(9); }
  void setF9KeyEnabled(bool v) { setKeyEnabled(9, v); }
  bool F10KeyEnabled() const { return keyEnabled(10); }
  void setF10KeyEnabled(bool v) { setKeyEnabled(10, v); }
  bool F11KeyEnabled() const { return keyEnabled(11); }
  void setF11KeyEnabled(bool v) { setKeyEnabled(11, v); }
  bool F12KeyEnabled() const { return keyEnabled(12); }
  void setF12KeyEnabled(bool v) { setKeyEnabled(12, v); }

 signals:
  // Raised when button n is clicked (by the mouse, or Space or Enter on the focused key); n is 1 for F1 up to
  // 12 for F12.
  void KeyClick(int index);
  // Raised when the focus moves from the bar to another control of its window.
  void LostFocus();

 protected:
  // Builds the twelve buttons at their layout positions with strong focus, turns off auto-default,
  // and installs the Enter filter. It then chains the tab order and connects to the application's
  // focus-change signal for LostFocus.
  FunctionKeyBar(const Layout& layout, QWidget* parent);
  // Moves the buttons onto a child widget (a frame), keeping their positions within it.
  void placeButtonsIn(QWidget* host);
  // Walks F1 to F12 and gives the focus, with the same reason, to the first key that is enabled
  // and not hidden. If there is none, the bar keeps the focus itself.
  void focusInEvent(QFocusEvent* event) override;
  // Consumes only Return and Enter pressed on a button. Every other key, Space and the keyboard's
  // own F1 to F12 included, passes through to normal handling.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // True for the bar itself or any widget inside it, and false for null. A frame that is a child
  // of the bar still counts after placeButtonsIn.
  bool holdsFocus(const QWidget* widget) const;
  // Raises LostFocus only when the old focus was inside the bar, and the new one is a widget
  // outside it in the same window.
  void focusMoved(QWidget* old, QWidget* now);
  // Throws std::out_of_range with a fixed message; every numbered accessor except cmdBtn calls it
  // first.
  void checkKey(int n) const;
  // Chains key n to key n + 1 for n from 1 to 11. It must run again after the buttons change
  // parent.
  void setButtonTabOrder();

  // Kept so that showKeysThrough and placeButtonsIn can recompute positions after construction.
  Layout m_layout;
  // Index n - 1 holds key n. The constructor fills all twelve entries and the array is never
  // reassigned afterwards.
  std::array<QPushButton*, KeyCount> m_buttons{};
};
