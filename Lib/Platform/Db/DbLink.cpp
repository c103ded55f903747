/*
 * Keeps the back end and its last error per flavour, and decides from a statement's first word
 * whether it returns rows.
 */
#include "Platform/Db/DbLink.h"

#include "Platform/Db/DbErrors.h"

#include <utility>

namespace Db {

DbLink::DbLink(std::unique_ptr<Backend> backend, Flavour flavour)
    : m_backend(std::move(backend)), m_flavour(flavour) {}

int DbLink::commandErrorNumber() const {
  switch (m_flavour) {
    case Flavour::Oracle:
      return ErrOraAutomation;
    case Flavour::Ado:
      return ErrAdoCommand;
    case Flavour::Desktop:
      return ErrDesktopCommand;
  }
  // Reached only with a value outside the enumeration; falls back to the Oracle number.
  return ErrOraAutomation;
}

Vb::VbError DbLink::fail(const ServerError& error) {
  if (m_flavour == Flavour::Oracle) {
    m_lastServerErr = error.number();
    m_lastServerErrText = error.text();
  } else if (m_flavour == Flavour::Ado) {
    // ADO keeps just the newest failure, a one-entry collection; the Desktop flavour records
    // nothing.
    m_errors = {AdoErrorRecord{ErrAdoCommand, error.number(), error.text()}};
  }
  return Vb::VbError(commandErrorNumber(), error.text());
}

void DbLink::resetLastServerErr() {
  m_lastServerErr = 0;
  m_lastServerErrText.clear();
}

bool returnsRows(const QString& sql) {
  int i = 0;
  const int n = sql.size();
  // Leading blanks, brackets and comments do not decide the kind of statement.
  while (i < n) {
    const QChar c = sql.at(i);
    if (c.isSpace() || c == u'(') {
      ++i;
    } else if (sql.mid(i, 2) == QLatin1String("--")) {
      while (i < n && sql.at(i) != u'\n') ++i;
    } else if (sql.mid(i, 2) == QLatin1String("/*")) {
      const int end = sql.indexOf(QLatin1String("*/"), i + 2);
      // An unclosed comment takes the rest of the text, leaving an empty word and so false.
      i = end < 0 ? n : end + 2;
    } else {
      break;
    }
  }
  int j = i;
  while (j < n && sql.at(j).isLetter()) ++j;
  const QString word = sql.mid(i, j - i).toUpper();
  return word == QLatin1String("SELECT") || word == QLatin1String("WITH");
}

}  // namespace Db
