// The SQL Server join chains of the FROM part.
//
// Joins are written one by one into chains ("S K T ON P ..."); chains that share no table are separated by
// commas. A join is attached to the chain that already holds one of its tables, so its ON clause only names
// tables of that chain; a join whose tables stand in two chains joins those chains into one; a join whose
// tables both stand in one chain adds its predicate to that chain's last ON. An outer join whose source table
// joins the chain of its target is written with the opposite keyword, so the kept rows stay the source's
// (LEFT) or the target's (RIGHT) as the join kind says. When the join kind changes after an outer join, the
// chain of that outer join is enclosed in brackets first. A join of an unknown kind is left out.
#include "ModConstSQLSVR/ModConstSQLSVR.h"
#include "romo2/ModCrtSQL.h"

#include <vector>

namespace ModCrtSQL {

namespace {

struct Chain {
  QString text;
  QStringList tables;
  bool closePending = false;  // enclosed: the ") " still follows, after any further predicate of the last ON

  QString written() const { return closePending ? text + QStringLiteral(") ") : text; }
};

// The texts of one join.
struct JoinPieces {
  QString source;     // S
  QString target;     // T
  QString keyword;    // K
  QString mirrored;   // K for the source table joining the target's chain: the kept side stays the same
  QString predicate;  // P
};

QString bracketColumn(const QString& table, const QString& column) { return u' ' + quoteColumn(table, column, 1); }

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
      if (m_chains[i].tables.contains(tableNo)) return static_cast<int>(i);
    }
    return -1;
  }

  void connect(const JoinRec& join, const JoinPieces& p) {
    const int source = chainOf(join.strFTblNo);
    const int target = chainOf(join.strTTblNo);
    if (source < 0 && target < 0) {
      m_chains.push_back(Chain{p.source + p.keyword + p.target + QStringLiteral(" ON ") + p.predicate,
                               {join.strFTblNo, join.strTTblNo}});
      m_last = static_cast<int>(m_chains.size()) - 1;
    } else if (target < 0) {
      append(source, p.keyword + p.target + QStringLiteral(" ON ") + p.predicate);
      m_chains[source].tables.append(join.strTTblNo);
    } else if (source < 0) {
      append(target, p.mirrored + p.source + QStringLiteral(" ON ") + p.predicate);
      m_chains[target].tables.append(join.strFTblNo);
    } else if (source == target) {
      addPredicate(source, p.predicate);
    } else {
      Chain& into = m_chains[source];
      const Chain from = m_chains[target];
      append(source, p.keyword + u'(' + from.written() + u')' + QStringLiteral(" ON ") + p.predicate);
      into.tables.append(from.tables);
      m_chains.erase(m_chains.begin() + target);
      m_last = source > target ? source - 1 : source;
    }
  }

  void append(int chain, const QString& text) {
    Chain& c = m_chains[chain];
    c.text = c.written() + text;
    c.closePending = false;
    m_last = chain;
  }

  // A further predicate of the chain's last ON (inside the brackets when the chain was just enclosed).
  void addPredicate(int chain, const QString& predicate) {
    m_chains[chain].text += QStringLiteral(" AND ") + predicate;
    m_last = chain;
  }

  void enclose(int chain) {
    Chain& c = m_chains[chain];
    c.text = u'(' + c.written();
    c.closePending = true;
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
