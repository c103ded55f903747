#include "Wardmap/scsWardmap.h"

#include <QApplication>

#include "Platform/Controls/WindowPlace.h"
#include "Wardmap/frmWardmap.h"

namespace {

constexpr int BufferLength = 4;

}  // namespace

scsWardmap::scsWardmap() = default;

scsWardmap::~scsWardmap() = default;

void scsWardmap::WardmapShow() {
  m_buffer = m_securityString.leftJustified(BufferLength, u' ', true);
  {
    // The form is loaded for each showing, so every call starts from the buffer.
    Wardmap::frmWardmap dialog(m_buffer, QApplication::activeWindow());
    Controls::centreOnScreen(dialog);
    m_form = &dialog;
    dialog.exec();
    m_form = nullptr;
  }
  m_securityString = m_buffer;
}
