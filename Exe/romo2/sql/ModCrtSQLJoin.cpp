// The SQL Server join chains of the FROM part.
//
// Joins are written one by one into chains ("S K T ON P ..."); chains that share no table are separated by
// commas. A join is attached to the chain that already holds one of its tables, so its ON clause only names
// tables of that chain; a join whose tables stand in two chains joins those chains into one; a join whose
// tables both stand in one chain adds its predicate to the ON that brought the later of them in. An outer join whose source table
// joins the chain of its target is written with the opposite keyword, so the kept rows stay the source's
// (LEFT) or the target's (RIGHT) as the join kind says. When the join kind changes after an outer join, the
// chain of that outer join is enclosed in brackets first. A join of an unknown kind is left out.
#include "ModConstSQLSVR/ModConstSQLSVR.h"
#include "romo2/sql/ModCrtSQL.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ModCrtSQL {

namespace {

struct Chain;

// One join of a chain: its keyword with the table (or the bracketed chain) it brings in, and its ON predicates.
struct Link {
  QString lead;
  QStringList tables;          // the tables this join brings into the chain
  std::vector<Chain> bracketed;  // the chain joined in brackets, when the join joined two chains
  QStringList predicates;
  int closes = 0;  // chain enclosures that end after this join's ON

  QString written() const;
};

struct Chain {
  QString head;  // the first table, before any join
  QString headTable;
  std::vector<Link> links;
  int opens = 0;

  QStringList tables() const {
    QStringList all{headTable};
    for (const Link& link : links) all.append(link.tables);
    return all;
  }

  // The join that brought the table in; -1 for the head.
  int linkOf(const QString& tableNo) const {
    for (std::size_t i = 0; i < links.size(); ++i) {
      if (links[i].tables.contains(tableNo)) return static_cast<int>(i);
    }
    return -1;
  }

  // A predicate between two tables of the chain restricts the later of them: it joins the ON that brought that
  // table in, so an outer join keeps the rows its kind says and the predicate sees only tables written before.
  void addPredicate(const QString& first, const QString& second, const QString& predicate) {
    int at = std::max(linkOf(first), linkOf(second));
    if (at < 0) at = static_cast<int>(links.size()) - 1;
    Link& link = links[at];
    if (!link.bracketed.empty()) {
      Chain& inner = link.bracketed.front();
      const QStringList held = inner.tables();
      if (held.contains(first) && held.contains(second)) {
        inner.addPredicate(first, second, predicate);
        return;
      }
    }
    link.predicates.append(predicate);
  }

  QString written() const {
    QString text = QString(opens, u'(') + head;
    for (const Link& link : links) text += link.written();
    return text;
  }
};

QString Link::written() const {
  QString text = lead;
  if (!bracketed.empty()) text += u'(' + bracketed.front().written() + u')';
  text += QStringLiteral(" ON ") + predicates.join(QStringLiteral(" AND "));
  for (int i = 0; i < closes; ++i) text += QStringLiteral(") ");
  return text;
}

// The texts of one join.
struct JoinPieces {
  QString source;     // S
  QString target;     // T
  QString keyword;    // K
  QString mirrored;   // K for the source table joining the target's chain: the kept side stays the same
  QString predicate;  // P
};

QString bracketColumn(const QString& table, const QString& column) { return u' ' + quoteColumn(table, column, Db::Dialect::SqlServer); }

JoinPieces piecesOf(const JoinRec& join) {
  static const QString keywords[] = {QStringLiteral(" INNER JOIN "), QStringLiteral(" LEFT JOIN "),
                                     QStringLiteral(" RIGHT JOIN ")};
  static const QString mirrored[] = {keywords[0], keywords[2], keywords[1]};
  return JoinPieces{u' ' + ModConstSQLSVR::fncBracketName(join.strFTblNm),
                    u' ' + ModConstSQLSVR::fncBracketName(join.strTTblNm), keywords[join.intJoinFlg],
                    mirrored[join.intJoinFlg],
                    u'(' + bracketColumn(join.strFTblNm, join.strFFldNm) + QStringLiteral(" = ") +
                        bracketColumn(join.strTTblNm, join.strTFldNm) + u')'};
}

// Joins grouped by source table, in the order of the first join of each source; a join that mirrors one
// already placed (the same two fields the other way round) is left out unless its own source group comes.
std::vector<JoinRec> orderJoins(const RecTable<JoinRec>& joins) {
  const std::vector<JoinRec> work(joins.begin(), joins.end());
  std::vector<bool> taken(work.size(), false);
  std::vector<JoinRec> ordered;
  const auto mirrors = [](const JoinRec& m, const JoinRec& x) {
    return m.strTFldNo == x.strFFldNo && m.strTTblNo == x.strFTblNo && m.strFTblNo == x.strTTblNo &&
           m.strFFldNo == x.strTFldNo;
  };
  for (std::size_t l = 0; l < work.size(); ++l) {
    if (taken[l]) continue;
    const QString group = work[l].strFTblNo;
    for (std::size_t m = 0; m < work.size(); ++m) {
      if (work[m].strFTblNo == group) {
        ordered.push_back(work[m]);
        taken[m] = true;
      }
      for (const JoinRec& x : ordered) {
        if (mirrors(work[m], x)) {
          taken[m] = true;
          break;
        }
      }
    }
  }
  return ordered;
}

class ChainWriter {
 public:
  void write(const JoinRec& join) {
    if (join.intJoinFlg < JoinInner || join.intJoinFlg > JoinKeepTarget) return;
    if (m_previousKind != join.intJoinFlg && (m_previousKind == JoinKeepSource || m_previousKind == JoinKeepTarget)) {
      enclose(m_last);
    }
    connect(join, piecesOf(join));
    m_previousKind = join.intJoinFlg;
  }

  QString text() const {
    QStringList texts;
    for (const Chain& chain : m_chains) texts.append(chain.written());
    return texts.join(u',');
  }

 private:
  int chainOf(const QString& tableNo) const {
    for (std::size_t i = 0; i < m_chains.size(); ++i) {
      if (m_chains[i].tables().contains(tableNo)) return static_cast<int>(i);
    }
    return -1;
  }

  void connect(const JoinRec& join, const JoinPieces& p) {
    const int source = chainOf(join.strFTblNo);
    const int target = chainOf(join.strTTblNo);
    if (source < 0 && target < 0) {
      m_chains.push_back(Chain{p.source, join.strFTblNo, {}, 0});
      m_last = static_cast<int>(m_chains.size()) - 1;
      append(m_last, Link{p.keyword + p.target, {join.strTTblNo}, {}, {p.predicate}, 0});
    } else if (target < 0) {
      append(source, Link{p.keyword + p.target, {join.strTTblNo}, {}, {p.predicate}, 0});
    } else if (source < 0) {
      append(target, Link{p.mirrored + p.source, {join.strFTblNo}, {}, {p.predicate}, 0});
    } else if (source == target) {
      m_chains[source].addPredicate(join.strFTblNo, join.strTTblNo, p.predicate);
      m_last = source;
    } else {
      Chain from = std::move(m_chains[target]);
      m_chains.erase(m_chains.begin() + target);
      const int into = source > target ? source - 1 : source;
      append(into, Link{p.keyword, from.tables(), {std::move(from)}, {p.predicate}, 0});
    }
  }

  void append(int chain, Link link) {
    m_chains[chain].links.push_back(std::move(link));
    m_last = chain;
  }

  // The chain written so far goes in brackets; the bracket closes after its last ON, whatever predicates that ON
  // still gains.
  void enclose(int chain) {
    Chain& c = m_chains[chain];
    ++c.opens;
    ++c.links.back().closes;
  }

  std::vector<Chain> m_chains;
  int m_last = -1;
  qint16 m_previousKind = -1;
};

}  // namespace

QString getJoinFrom(const PtnData& ptn) {
  if (ptn.JoinCnt() == 0) return QString();
  ChainWriter writer;
  for (const JoinRec& join : orderJoins(ptn.JoinTbl)) writer.write(join);
  return QStringLiteral("   ") + writer.text();
}

}  // namespace ModCrtSQL
