#pragma once
// The security string component: the caller sets SecurityString, WardmapShow lets the user pick one permission
// per security level in a modal dialog, and SecurityString then holds the result (four characters).
#include <QString>

namespace Wardmap {
class frmWardmap;
}

class scsWardmap {
 public:
  scsWardmap();
  ~scsWardmap();
  scsWardmap(const scsWardmap&) = delete;
  scsWardmap& operator=(const scsWardmap&) = delete;

  // Shows the dialog modally over the active window and returns when it closes. Afterwards SecurityString
  // holds four characters: the chosen digits after the set key, else the value passed in, cut or padded.
  void WardmapShow();

  const QString& SecurityString() const { return m_securityString; }
  void setSecurityString(const QString& value) { m_securityString = value; }

  // The dialog while WardmapShow shows it, for a caller or test that drives it; nullptr otherwise.
  Wardmap::frmWardmap* form() const { return m_form; }

 private:
  QString m_securityString;
  // The dialog buffer the form reads at its loading and writes on the set key.
  QString m_buffer;
  Wardmap::frmWardmap* m_form = nullptr;
};
