// The search screen's catalogue lists: the tables and fields the title may use, the two sides of a join, and
// the rows added from them.
#include "romo2/forms/frmKensak.h"

#include "romo2/title/KensakCodes.h"
#include "romo2/base/ModSub.h"
#include "Platform/Controls/HeldKeys.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbFormat.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace {

QString threeDigits(int number) { return Vb::format(static_cast<double>(number), QStringLiteral("000")); }

int itemData(const QListWidget* list, int row) {
  const QListWidgetItem* item = list->item(row);
  return item ? item->data(Qt::UserRole).toInt() : -1;
}

void addItem(QListWidget* list, const QString& text, int data) {
  auto* item = new QListWidgetItem(text, list);
  item->setData(Qt::UserRole, data);
}

// Keys of a list that act as a command: Enter and Space as a double click, or Enter as a move to another list;
// once per press, however long the key is held.
class ListKeys : public QObject {
 public:
  ListKeys(QListWidget* list, bool withSpace, std::function<void()> action)
      : QObject(list), m_withSpace(withSpace), m_action(std::move(action)) {
    list->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && !(m_withSpace && key == Qt::Key_Space)) return false;
    if (!Controls::HeldKeys::repeating()) m_action();
    return true;
  }

 private:
  bool m_withSpace;
  std::function<void()> m_action;
};

}  // namespace

void frmKensak::connectLists() {
  connect(LstTABLE, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) LstTABLE_Click();
  });
  connect(LstKOMOK, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) LstKOMOK_Click();
  });
  connect(LstKOMOK, &QListWidget::itemDoubleClicked, this, [this] { LstKOMOK_DblClick(); });
  new ListKeys(LstKOMOK, true, [this] { LstKOMOK_DblClick(); });
  new ListKeys(LstTABLE, false, [this] { LstKOMOK->setFocus(); });
  new ListKeys(LstTBLNM, false, [this] { LstKEN[1]->setFocus(); });
  connect(LstTBLNM, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    LstTBLNM_Click(LstTBLNM->row(item));
  });
  for (int side = 1; side <= 2; ++side) {
    connect(LstKEN[side], &QListWidget::currentRowChanged, this, [this, side](int row) {
      if (row >= 0) LstKEN_Click(side);
    });
    connect(LstKEN[side], &QListWidget::itemDoubleClicked, this, [this, side] { LstKEN_DblClick(side); });
  }
  new ListKeys(LstKEN[2], true, [this] { LstKEN_DblClick(2); });
}

int frmKensak::currentTableNo() const { return itemData(LstTABLE, LstTABLE->currentRow()); }

void frmKensak::Set_FileTbl() {
  using namespace Kensak;
  LstTABLE->clear();
  LstTBLNM->clear();
  if (!m_catalogue) return;
  try {
    for (const FileRec& file : m_catalogue->permittedTables()) {
      const int number = static_cast<int>(Vb::val(file.F_NO));
      addItem(LstTABLE, file.F_NMME, number);
      addItem(LstTBLNM, file.F_NMME, number);
    }
  } catch (const CatalogueUnavailable&) {
    showCatalogueFailure();
    return;
  } catch (const Vb::VbError& error) {
    reportError(windowTitle() + QStringLiteral(" Set_FileTbl"), error);
    return;
  }
  if (LstTABLE->count() > 0) LstTABLE->setCurrentRow(0);
  if (LstTBLNM->count() > 0) {
    // Making the first table current does not take a join side.
    LstTBLNM->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    LstTBLNM_Click(0);
  }
}

void frmKensak::LstTABLE_Click() {
  using namespace Kensak;
  Set_TypeByOpt();
  LstTABLE->setToolTip(LstTABLE->currentItem() ? LstTABLE->currentItem()->text() : QString());
  Set_ActiveArea(m_areaType);
  Set_KFieldTbl();
  m_curFile = {};
  try {
    m_curFile = m_catalogue->Get_FileTbl(threeDigits(currentTableNo())).value_or(FileRec{});
  } catch (const CatalogueUnavailable&) {
    showCatalogueFailure();
  } catch (const Vb::VbError& error) {
    reportError(windowTitle() + QStringLiteral(" Get_FileTbl"), error);
  }
}

void frmKensak::Set_KFieldTbl() {
  using namespace Kensak;
  LstKOMOK->clear();
  try {
    for (const KFieldRec& field : m_catalogue->permittedFields(currentTableNo())) {
      addItem(LstKOMOK, field.K_NMME, static_cast<int>(Vb::val(field.K_NOSQ)));
    }
  } catch (const CatalogueUnavailable&) {
    // The list stays as it is; the reader has reported the database's error.
  } catch (const Vb::VbError& error) {
    reportError(QStringLiteral("frm検索画面 Set_KFieldTbl"), error);
  }
  if (LstKOMOK->count() > 0) LstKOMOK->setCurrentRow(0);
}

void frmKensak::LstKOMOK_Click() {
  Set_TypeByOpt();
  LstKOMOK->setToolTip(LstKOMOK->currentItem() ? LstKOMOK->currentItem()->text() : QString());
  Set_ActiveArea(m_areaType);
}

void frmKensak::LstKOMOK_DblClick() {
  if (m_noTable) return;
  const bool fields = Opt[0]->isChecked();
  if (!IN_CHK(fields ? QStringLiteral("KOMOKUMAX") : QStringLiteral("JYOKENMAX")) || !IN_CHK(QStringLiteral("SELCHK")) ||
      !IN_CHK(QStringLiteral("JOINCHK"))) {
    return;
  }
  Add_Item(0, 0);
}

void frmKensak::LstTBLNM_Click(int index) {
  m_areaType = 2;
  LstTBLNM->setToolTip(LstTBLNM->currentItem() ? LstTBLNM->currentItem()->text() : QString());
  Set_ActiveArea(2);
  if (IN_CHK_JOIN(index, QStringLiteral("TBLSU"))) Set_JoinTbl();
}

void frmKensak::clearJoinSide(int side) {
  LstKEN[side]->clear();
  m_joinFile[static_cast<std::size_t>(side - 1)] = {};
}

void frmKensak::Set_JoinTbl() {
  using namespace Kensak;
  const int i = LstTBLNM->currentRow();
  if (i < 0) return;
  const QString t = QString::number(i);
  const bool selected = LstTBLNM->item(i)->isSelected();
  int assigned = 0;
  int freed = 0;
  QString& source = m_joinTblIdx[1];
  QString& target = m_joinTblIdx[2];
  if (selected) {
    if (source.isEmpty() && target.isEmpty()) {
      source = t;
      assigned = 1;
    } else if (source.isEmpty() && t != target) {
      source = t;
      assigned = 1;
    } else if (!source.isEmpty() && target.isEmpty() && t != source) {
      target = t;
      assigned = 2;
    }
  } else if (t == source) {
    source.clear();
    freed = 1;
    LblMOTO->setText(QStringLiteral("結合元項目"));
  } else if (t == target) {
    target.clear();
    freed = 2;
    LblSAKI->setText(QStringLiteral("結合先項目"));
  }
  if (assigned != 0) {
    const int number = itemData(LstTBLNM, i);
    clearJoinSide(assigned);
    try {
      for (const KFieldRec& field : m_catalogue->permittedFields(number)) {
        addItem(LstKEN[assigned], field.K_NMME, static_cast<int>(Vb::val(field.K_NOSQ)));
      }
      if (LstKEN[assigned]->count() > 0) LstKEN[assigned]->setCurrentRow(0);
      if (const std::optional<FileRec> file = m_catalogue->Get_FileTbl(threeDigits(number))) {
        m_joinFile[static_cast<std::size_t>(assigned - 1)] = *file;
      }
    } catch (const CatalogueUnavailable&) {
      showCatalogueFailure();
    } catch (const Vb::VbError& error) {
      reportError(windowTitle() + QStringLiteral(" Set_JoinKFIELD"), error);
    }
    (assigned == 1 ? LblMOTO : LblSAKI)->setText(LstTBLNM->item(i)->text());
  }
  if (freed != 0) clearJoinSide(freed);
}

void frmKensak::LstKEN_Click(int side) {
  m_areaType = 2;
  Set_ActiveArea(2);
  LstKEN[side]->setToolTip(LstKEN[side]->currentItem() ? LstKEN[side]->currentItem()->text() : QString());
}

void frmKensak::LstKEN_DblClick(int side) {
  if (m_noTable) return;
  if (!IN_CHK(QStringLiteral("LSTKEN")) || !IN_CHK_JOIN(0, QStringLiteral("LCNT"))) return;
  m_areaType = 2;
  Add_Item(2, side);
}

void frmKensak::Add_Item(int area, int /*side*/) {
  using namespace Kensak;
  try {
    if (area == 0 || area == 1) {
      if (LstTABLE->count() == 0 || LstKOMOK->currentRow() < 0) return;
      m_curFile = m_catalogue->Get_FileTbl(threeDigits(currentTableNo())).value_or(FileRec{});
      const KFieldRec field =
          m_catalogue->Get_KFieldTbl(m_curFile.F_NO, threeDigits(itemData(LstKOMOK, LstKOMOK->currentRow())))
              .value_or(KFieldRec{});
      if (Opt[0]->isChecked()) {
        GridRows komoku = readGrid(0);
        addKomoku(komoku, m_curFile, field, m_seqCounter);
        showGrid(0, komoku);
      } else {
        GridRows jyoken = readGrid(1);
        addJyoken(jyoken, m_curFile, field);
        showGrid(1, jyoken);
      }
    } else if (area == 2) {
      // Both sides are read whichever list was used; a side without a chosen field adds nothing.
      if (!IN_CHK(QStringLiteral("LSTKEN"))) return;
      JoinFields fields;
      for (int side = 1; side <= 2; ++side) {
        const JoinFiles::size_type index = static_cast<JoinFiles::size_type>(side - 1);
        fields[index] = m_catalogue
                            ->Get_KFieldTbl(m_joinFile[index].F_NO,
                                            threeDigits(itemData(LstKEN[side], LstKEN[side]->currentRow())))
                            .value_or(KFieldRec{});
      }
      GridRows join = readGrid(2);
      addJoin(join, m_joinFile, fields);
      showGrid(2, join);
    }
  } catch (const CatalogueUnavailable&) {
    showCatalogueFailure();
  } catch (const Vb::VbError& error) {
    reportError(windowTitle() + QStringLiteral(" LstKOMOK_DblClick"), error);
  }
}

void frmKensak::Get_KFieldTbl_All(int area, const QString& tableNo) {
  using namespace Kensak;
  Controls::SpreadGrid* grid = gridOf(area);
  GridRows rows = readGrid(area);
  const int before = rows.MaxRows();
  try {
    for (const KFieldRec& field : m_catalogue->permittedFields(static_cast<int>(Vb::val(tableNo)))) {
      if (rows.MaxRows() >= MaxGridRows) {
        showGrid(area, rows);
        exclamation(area == 0 ? QStringLiteral("抽出項目にこれ以上追加できません。")
                              : QStringLiteral("検索条件にこれ以上追加できません。"));
        return;
      }
      if (area == 0) {
        addKomoku(rows, m_curFile, field, m_seqCounter);
      } else {
        addJyoken(rows, m_curFile, field);
      }
    }
  } catch (const CatalogueUnavailable&) {
    showCatalogueFailure();
  } catch (const Vb::VbError& error) {
    reportError(windowTitle() + QStringLiteral(" Get_KFieldTbl_All"), error);
  }
  // The grid is painted once, with the rows added so far.
  if (rows.MaxRows() != before) showGrid(area, rows);
  grid->setReDraw(true);
}

void frmKensak::Command1_Click() {
  if (LstTABLE->count() > 0) {
    hourglass(true);
    Set_TypeByOpt();
    Set_ActiveArea(m_areaType);
    LstTABLE_Click();
    if (IN_CHK(QStringLiteral("SELCHK")) && IN_CHK(QStringLiteral("JOINCHK"))) {
      if (Opt[0]->isChecked()) {
        m_areaType = 0;
        if (IN_CHK(QStringLiteral("KOMOKUMAX"))) Get_KFieldTbl_All(0, threeDigits(currentTableNo()));
      } else {
        m_areaType = 1;
        if (IN_CHK(QStringLiteral("JYOKENMAX"))) Get_KFieldTbl_All(1, m_curFile.F_NO);
      }
    }
  }
  hourglass(false);
  QApplication::processEvents();
}
