#include "Kindmark/clsKindmark.h"

#include <QApplication>

#include "Kindmark/frmKindmark.h"
#include "Platform/Controls/WindowPlace.h"

namespace {

constexpr int BufferLength = 2;

}  // namespace

clsKindmark::clsKindmark() = default;

clsKindmark::~clsKindmark() = default;

void clsKindmark::KindmarkShow() {
  m_buffer = m_setType.leftJustified(BufferLength, u' ', true);
  {
    // The form is loaded for each showing, so every call starts from the buffer.
    Kindmark::frmKindmark dialog(m_buffer, QApplication::activeWindow());
    Controls::centreOnScreen(dialog);
    m_form = &dialog;
    dialog.exec();
    m_form = nullptr;
  }
  m_setType = m_buffer;
}
