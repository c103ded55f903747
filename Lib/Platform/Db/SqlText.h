#pragma once
// SQL text literals and quoted names, written one way for every statement the system builds.
#include <QString>

#include <optional>

namespace Db {

// The SQL text the programs send: DBMode 0 is Oracle, DBMode 1 is SQL Server.
enum class Dialect { Oracle = 0, SqlServer = 1 };

// The dialect of a database kind (DBMode, DbMode) as the connection file, the command lines and the logon give
// it: none for any number but 0 and 1. Programs convert their kind here, where they test it.
std::optional<Dialect> dialectOf(qint16 kind);

// The text in apostrophes with each apostrophe inside doubled. An empty text gives ''; callers whose rule writes
// NULL for it decide that themselves. A text holding NUL characters, which no statement text can carry, is the
// bracketed join of its runs and the dialect's NUL: Oracle ('A'||CHR(0)||'B'), SQL Server ('A'+CHAR(0)+'B').
// A database of neither kind (dialectOf gives none) runs no statement; its literals are written as Oracle's.
QString sqlLiteral(const QString& text, std::optional<Dialect> dialect);

// One name quoted for the dialect: Oracle "…" with each " inside doubled, SQL Server […] with each ] doubled.
QString quotedName(const QString& name, Dialect dialect);

// Whether c goes on an unquoted name as the servers read it: a letter, a digit, "_", "$" or "#". Inline: the
// engine's tokenizer asks it of every character of every statement.
inline bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

}  // namespace Db
