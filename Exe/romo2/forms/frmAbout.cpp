#include "romo2/forms/frmAbout.h"

#include "romo2/base/ProgramValues.h"
#include "romo2/base/ProgramVersion.h"

#include "Platform/Controls/WindowPlace.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

frmAbout::frmAbout(QWidget* parent) : Controls::FormDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmAbout"));
  auto* layout = new QGridLayout(this);
  lblDB = new QLabel(this);
  lblTitle = new QLabel(this);
  lblVersion = new QLabel(this);
  lblDescription = new QLabel(this);
  lblDisclaimer = new QLabel(this);
  lblEmail = new QLabel(this);
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setDefault(true);
  cmdOK->setAutoDefault(true);

  QFont big = lblTitle->font();
  big.setPointSize(20);
  big.setBold(true);
  lblDB->setFont(big);
  lblTitle->setFont(big);

  layout->addWidget(lblDB, 0, 0);
  layout->addWidget(lblTitle, 0, 1);
  layout->addWidget(lblVersion, 1, 1);
  layout->addWidget(lblDescription, 2, 0, 1, 2);
  layout->addWidget(lblDisclaimer, 3, 0, 1, 2);
  layout->addWidget(lblEmail, 4, 0, 1, 2);
  layout->addWidget(cmdOK, 5, 1, Qt::AlignRight);

  // OK is also the cancel button: Escape presses it.
  setCancelButton(cmdOK);
  connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
  Form_Load();
  setFixedSize(sizeHint());
  // On the screen's centre, wherever the menu that owns it stands.
  Controls::centreOnScreen(*this);
}

void frmAbout::Form_Load() {
  const QString title = kProgramTitle.toString();
  setWindowTitle(title + QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報"));
  lblDB->setText(title.left(2));
  lblTitle->setText(title.right(6));
  lblVersion->setText(QStringLiteral("Version ") + ProgramVersion::text());
  lblDescription->setText(QStringLiteral("ＤＢ「ロモ」2！ for Linux\nhttps://romo2.example.org/"));
  lblDisclaimer->setText(QStringLiteral("インフォメーション"));
  lblEmail->setText(QStringLiteral("お問い合わせは､下記のメールアドレス又は、ホームページの") + QStringLiteral("\n") +
                    QStringLiteral("「サポート掲示板」からお願い致します｡") + QStringLiteral("\n") +
                    QStringLiteral("E-mail: support@romo2.example.org"));
}

void frmAbout::cmdOK_Click() { close(); }
