#include "Wardmap/frmWardmap.h"

#include <QLabel>
#include <QRadioButton>

#include "Hotrow/uscHotrow.h"
#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/Frame3D.h"

namespace Wardmap {

namespace {

constexpr int RowTop = 12;
constexpr int RowPitch = 40;
constexpr int RowHeight = 32;
constexpr int FrameLeft = 168;
constexpr int FrameWidth = 300;
constexpr int OptionPitch = 96;
// The bar shows its first two keys, the only ones with a caption.
constexpr int BarWidth = 162;
constexpr int BarHeight = 43;
constexpr int FormWidth = FrameLeft + FrameWidth + 12;

const std::array<QString, frmWardmap::Positions> LevelCaptions{
    QStringLiteral("セキュリティレベル１"), QStringLiteral("セキュリティレベル２"),
    QStringLiteral("セキュリティレベル３"), QStringLiteral("セキュリティレベル４")};
const std::array<QString, frmWardmap::Choices> ChoiceCaptions{
    QStringLiteral("な　　し"), QStringLiteral("読み取り"), QStringLiteral("変　　更")};

// A position's permission: only the plain digits of the dialog's range count; a blank, any other character and
// a digit above 2 read as 0, so the dialog never offers a permission the string does not plainly hold.
int digitOf(QChar c) { return c >= u'0' && c <= u'2' ? c.unicode() - u'0' : 0; }

}  // namespace

frmWardmap::frmWardmap(QString& buffer, QWidget* parent) : Controls::FormDialog(parent), m_buffer(buffer) {
  setObjectName(QStringLiteral("frmWardmap"));
  setWindowTitle(QStringLiteral("ｾｷｭﾘﾃｨの設定"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(Fonts::gothic(9.75));

  std::array<std::array<QRadioButton*, Choices>*, Positions> arrays{&OptAdministrator, &OptPowerUser, &OptUser,
                                                                     &OptGuest};
  for (int p = 0; p < Positions; ++p) {
    const int top = RowTop + p * RowPitch;
    lblLevel[p] = new QLabel(LevelCaptions[p], this);
    lblLevel[p]->setGeometry(12, top, FrameLeft - 18, RowHeight);
    // Each position has its own container, so exactly one option per position is chosen.
    ImFrame3D1[p] = new Controls::Frame3D(this);
    ImFrame3D1[p]->setObjectName(QStringLiteral("ImFrame3D1_%1").arg(p));
    ImFrame3D1[p]->setGeometry(FrameLeft, top, FrameWidth, RowHeight);
    for (int i = 0; i < Choices; ++i) {
      auto* option = new QRadioButton(ChoiceCaptions[i], ImFrame3D1[p]);
      option->setGeometry(10 + i * OptionPitch, 4, OptionPitch - 6, RowHeight - 8);
      (*arrays[p])[i] = option;
    }
  }

  Hotrow = new uscHotrow(this);
  Hotrow->setObjectName(QStringLiteral("uscHotrow"));
  const int barTop = RowTop + Positions * RowPitch + 4;
  Hotrow->setGeometry(FormWidth - 12 - BarWidth, barTop, BarWidth, BarHeight);
  for (int n = 3; n <= uscHotrow::KeyCount; ++n) {
    Hotrow->setKeyCaption(n, QString());
    Hotrow->setKeyTabStop(n, false);
  }
  setFixedSize(FormWidth, barTop + BarHeight + 12);

  connect(Hotrow, &uscHotrow::KeyClick, this, &frmWardmap::uscHotrow_KeyClick);
  Form_Load();
}

void frmWardmap::Form_Load() {
  Hotrow->setKeyCaption(1, QStringLiteral("設定"));
  Hotrow->setKeyCaption(2, QStringLiteral("戻る"));
  for (int position = 1; position <= Positions; ++position) {
    options(position)[digitOf(m_buffer.at(position - 1))]->setChecked(true);
  }
}

void frmWardmap::uscHotrow_KeyClick(int index) {
  if (index == 1) {
    QString digits;
    for (int position = 1; position <= Positions; ++position) digits += QChar(u'0' + chosenDigit(position));
    m_buffer = digits;
    accept();
  } else if (index == 2) {
    reject();
  }
}

int frmWardmap::chosenDigit(int position) const {
  const auto& row = options(position);
  for (int i = 0; i < Choices; ++i) {
    if (row[i]->isChecked()) return i;
  }
  return 0;
}

const std::array<QRadioButton*, frmWardmap::Choices>& frmWardmap::options(int position) const {
  switch (position) {
    case 1:
      return OptAdministrator;
    case 2:
      return OptPowerUser;
    case 3:
      return OptUser;
    default:
      return OptGuest;
  }
}

}  // namespace Wardmap
