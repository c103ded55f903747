#pragma once
// The type code component: the caller sets SetType, KindmarkShow lets the user pick one of the field type codes
// in a modal dialog, and SetType then holds the result (two characters).
#include <QString>

namespace Kindmark {
class frmKindmark;
}

class clsKindmark {
 public:
  clsKindmark();
  ~clsKindmark();
  clsKindmark(const clsKindmark&) = delete;
  clsKindmark& operator=(const clsKindmark&) = delete;

  // Shows the dialog modally over the active window and returns when it closes. Afterwards SetType holds two
  // characters: the chosen code after the set key, else the value passed in, cut or padded.
  void KindmarkShow();

  const QString& SetType() const { return m_setType; }
  void setSetType(const QString& value) { m_setType = value; }

  // The dialog while KindmarkShow shows it, for a caller or test that drives it; nullptr otherwise.
  Kindmark::frmKindmark* form() const { return m_form; }

 private:
  QString m_setType;
  // The dialog buffer the form reads at its loading and writes on the set key.
  QString m_buffer;
  Kindmark::frmKindmark* m_form = nullptr;
};
