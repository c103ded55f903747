#pragma once
// Turns one caption or value text into one field of a comma-separated line (RFC 4180).
//
// A field is enclosed in double quotes only when it must be: when the text holds a comma, a double quote,
// CR or LF, or begins or ends with a blank (space or tab), which readers that trim unquoted fields would
// lose. A double quote inside is doubled. Every other text, the empty text included, is the field as it is.
// Quoting every field would buy nothing: spreadsheet programs read "007" and 007 alike as the number 7, and
// unquoted numbers keep the file as plain as the values it carries.
#include <QString>

class clsCsvFormat {
 public:
  QString FormatField(const QString& text) const;
};
