#pragma once
// Where, in a column's own binary order, the texts lie that a comparison under the order of texts
// (TextCollation.h) finds: a range that holds every one of them, which an index of the column serves, and within
// which the comparison under the order then picks them out.
//
// The order keeps ASCII as it is, before every other character, and only the two forms of a character share a
// code; so two texts part in both orders at the same place, and the same way where one of them holds ASCII there.
#include "Platform/Db/Engine/TextCollation.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>

#include <optional>

struct sqlite3;

namespace Db::Engine {

// Texts at or after from and before below (no bound where below is none). Where exact, the binary comparison
// with the text itself finds exactly what the order finds. The order is never caseless.
struct BinaryRange {
  QByteArray from;
  std::optional<QByteArray> below;
  bool exact = false;
};

// The texts equal to the UTF-8 text under the order.
BinaryRange equalRange(QByteArrayView text, TextOrder order);
// Every text that comes after the UTF-8 text under the order, or equals it, lies at or after the range's from;
// every one that comes before it, or equals it, lies below its below.
BinaryRange orderRange(QByteArrayView text, TextOrder order);
// The names of the SQLite functions that give equalRange's from and below of a value, so that a join keeps the
// index of the column it looks up: from gives an empty text and below an empty BLOB (after every text) for any
// value that is no text, null for null.
QLatin1StringView rangeFromName(TextOrder order);
QLatin1StringView rangeBelowName(TextOrder order);
// The names of the SQLite functions that give orderRange's from and below of a text, so that a statement bounds a
// column by a text it finds as it runs; null where the range has no such bound, and for a value that is no text.
QLatin1StringView orderFromName(TextOrder order);
QLatin1StringView orderBelowName(TextOrder order);
// Registers the four functions of each order that is not caseless. False on failure.
bool registerTextRanges(sqlite3* db);

}  // namespace Db::Engine
