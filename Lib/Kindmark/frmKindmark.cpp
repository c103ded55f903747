#include "Kindmark/frmKindmark.h"

#include <QKeyEvent>
#include <QRadioButton>

#include <cmath>

#include "Hotrow/uscHotrow.h"
#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/Frame3D.h"
#include "Platform/Controls/VbKeys.h"
#include "Platform/Vb/VbConvert.h"

namespace Kindmark {

namespace {

constexpr int OptionTop = 10;
constexpr int OptionPitch = 30;
constexpr int OptionHeight = 24;
constexpr int FrameWidth = 250;
// The bar shows its first two keys, the only ones with a caption.
constexpr int BarWidth = 162;
constexpr int BarHeight = 43;
constexpr int FormWidth = FrameWidth + 24;
constexpr int MaxIndex = 22;

QString captionOf(int index) {
  switch (index) {
    case 0:
      return QStringLiteral("数値型");
    case 10:
      return QStringLiteral("文字型（可変長） ");
    case 11:
      return QStringLiteral("文字型（固定長）");
    case 12:
      return QStringLiteral("文字型(可変長最大)");
    case 20:
      return QStringLiteral("日付(年月日)型文字列 ");
    case 22:
      return QStringLiteral("日付(年月)型文字列");
    default:
      return QStringLiteral("日付型");
  }
}

}  // namespace

frmKindmark::frmKindmark(QString& buffer, QWidget* parent) : Controls::FormDialog(parent), m_buffer(buffer) {
  setObjectName(QStringLiteral("frmKindmark"));
  setWindowTitle(QStringLiteral("ﾀｲﾌﾟの設定"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(Fonts::gothic(9.75));

  ImFrame3D1 = new Controls::Frame3D(this);
  ImFrame3D1->setObjectName(QStringLiteral("ImFrame3D1"));
  const int frameHeight = OptionTop * 2 + static_cast<int>(Indexes.size()) * OptionPitch - (OptionPitch - OptionHeight);
  ImFrame3D1->setGeometry(12, 12, FrameWidth, frameHeight);
  int top = OptionTop;
  for (int index : Indexes) {
    auto* option = new QRadioButton(captionOf(index), ImFrame3D1);
    option->setObjectName(QStringLiteral("optBtn_%1").arg(index));
    option->setGeometry(16, top, FrameWidth - 32, OptionHeight);
    option->installEventFilter(this);
    // Choosing an option by the mouse, the arrow keys or the loading step raises its click.
    connect(option, &QRadioButton::toggled, this, [this, index](bool checked) {
      if (checked) optBtn_Click(index);
    });
    m_options.emplace(index, option);
    top += OptionPitch;
  }

  Hotrow = new uscHotrow(this);
  Hotrow->setObjectName(QStringLiteral("uscHotrow"));
  const int barTop = 12 + frameHeight + 8;
  Hotrow->setGeometry(FormWidth - 12 - BarWidth, barTop, BarWidth, BarHeight);
  for (int n = 3; n <= uscHotrow::KeyCount; ++n) {
    Hotrow->setKeyCaption(n, QString());
    Hotrow->setKeyTabStop(n, false);
  }
  setFixedSize(FormWidth, barTop + BarHeight + 12);

  connect(Hotrow, &uscHotrow::KeyClick, this, &frmKindmark::uscHotrow_KeyClick);
  Form_Load();
}

void frmKindmark::Form_Load() {
  Hotrow->setKeyCaption(1, QStringLiteral("設定"));
  Hotrow->setKeyCaption(2, QStringLiteral("戻る"));
  // A numeric value without an option (the caller passes only the codes) chooses nothing rather than a type
  // the value does not name; the set key then keeps the value passed in.
  const double whole = std::trunc(Vb::val(m_buffer));
  if (std::abs(whole) < MaxIndex + 1) {
    if (QRadioButton* option = optBtn(static_cast<int>(whole))) option->setChecked(true);
  }
}

void frmKindmark::optBtn_Click(int index) { m_code = QStringLiteral("%1").arg(index, 2, 10, QLatin1Char('0')); }

void frmKindmark::optBtn_KeyPress(int /*index*/, int& keyAscii) {
  if (keyAscii != Controls::VbKeyReturn) return;
  keyAscii = 0;
  Hotrow->setFocus();
}

void frmKindmark::uscHotrow_KeyClick(int index) {
  if (index == 1) {
    if (!m_code.isEmpty()) m_buffer = m_code;
    accept();
  } else if (index == 2) {
    reject();
  }
}

QRadioButton* frmKindmark::optBtn(int index) const {
  const auto it = m_options.find(index);
  return it == m_options.end() ? nullptr : it->second;
}

bool frmKindmark::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    for (const auto& [index, option] : m_options) {
      if (option != watched) continue;
      // A key that types nothing (the arrows among the options) raises no key press and goes to the option.
      int keyAscii = Controls::vbKeyAscii(*static_cast<QKeyEvent*>(event));
      if (keyAscii == 0) break;
      optBtn_KeyPress(index, keyAscii);
      if (keyAscii == 0) return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace Kindmark
