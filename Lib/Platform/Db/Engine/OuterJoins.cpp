#include "Platform/Db/Engine/OuterJoins.h"

#include <set>

namespace Db::Sql {

namespace {

bool hasMark(const Expr& e) {
  if (e.outerMark) return true;
  for (const ExprPtr& a : e.args) {
    if (a && hasMark(*a)) return true;
  }
  return e.elseValue && hasMark(*e.elseValue);
}

void splitConjuncts(ExprPtr e, std::vector<ExprPtr>& out) {
  if (e->kind == Expr::Kind::Binary && e->text == u"AND") {
    splitConjuncts(std::move(e->args[0]), out);
    splitConjuncts(std::move(e->args[1]), out);
  } else if (e->kind == Expr::Kind::Paren && e->args[0]->kind == Expr::Kind::Binary && e->args[0]->text == u"AND" &&
             hasMark(*e)) {
    splitConjuncts(std::move(e->args[0]), out);
  } else {
    out.push_back(std::move(e));
  }
}

// Joins by AND in pairs, so the tree is as shallow as the number of conjuncts allows: brackets let a statement
// flatten into one join far more conjuncts than its own depth, and a chain of them would be as deep as they are
// many. The printer writes the same text for any shape.
ExprPtr joinConjuncts(std::vector<ExprPtr>& parts) {
  while (parts.size() > 1) {
    std::vector<ExprPtr> pairs;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
      auto both = std::make_unique<Expr>(Expr::Kind::Binary);
      both->text = QStringLiteral("AND");
      both->args.push_back(std::move(parts[i]));
      both->args.push_back(std::move(parts[i + 1]));
      pairs.push_back(std::move(both));
    }
    if (parts.size() % 2 == 1) pairs.push_back(std::move(parts.back()));
    parts = std::move(pairs);
  }
  ExprPtr result = parts.empty() ? nullptr : std::move(parts.front());
  parts.clear();
  return result;
}

class Resolver {
 public:
  Resolver(const std::vector<TableRefPtr>& from, const Schema& schema) : m_from(from), m_schema(schema) {
    for (const TableRefPtr& t : from) m_tables << schema.resolveTable(t->names);
  }

  // The FROM item a column belongs to, or -1 when it names none of this level (an outer query's column).
  int itemOf(const Expr& column) const {
    if (column.names.size() > 1) {
      const QStringList qualifier = column.names.mid(0, column.names.size() - 1);
      for (size_t i = 0; i < m_from.size(); ++i) {
        const TableRef& t = *m_from[i];
        const bool byAlias = qualifier.size() == 1 && !t.alias.isEmpty() &&
                             qualifier[0].compare(t.alias, Qt::CaseInsensitive) == 0;
        const bool byName = t.alias.isEmpty() && qualifier.last().compare(m_tables[int(i)], Qt::CaseInsensitive) == 0;
        if (byAlias || byName) return int(i);
      }
      return -1;
    }
    for (size_t i = 0; i < m_from.size(); ++i) {
      if (m_schema.columnType(m_tables[int(i)], column.names[0])) return int(i);
    }
    return -1;
  }

  void collect(const Expr& e, std::set<int>& marked, std::set<int>& plain) const {
    if (e.kind == Expr::Kind::Column) {
      const int item = itemOf(e);
      if (item >= 0) (e.outerMark ? marked : plain).insert(item);
    }
    if (e.kind == Expr::Kind::Binary && e.text == u"OR" && hasMark(e)) {
      throw OuterJoinError{1719, QStringLiteral("ORA-01719: ORまたはINのオペランドでは外部結合演算子(+)は使用できません。")};
    }
    for (const ExprPtr& a : e.args) {
      if (a) collect(*a, marked, plain);
    }
    if (e.elseValue) collect(*e.elseValue, marked, plain);
  }

 private:
  const std::vector<TableRefPtr>& m_from;
  const Schema& m_schema;
  QStringList m_tables;
};

void clearMarks(Expr& e) {
  e.outerMark = false;
  for (ExprPtr& a : e.args) {
    if (a) clearMarks(*a);
  }
}

}  // namespace

void rewriteOuterJoins(Select& select, const Schema& schema) {
  // Without a table to join, the printer refuses the mark as the servers do.
  if (select.from.empty() || !select.where || !hasMark(*select.where)) return;
  for (const TableRefPtr& t : select.from) {
    if (t->kind != TableRef::Kind::Table) {
      throw OuterJoinError{933, QStringLiteral("ORA-00933: SQLコマンドが正しく終了されていません。")};
    }
  }
  const Resolver resolver(select.from, schema);
  std::vector<ExprPtr> conjuncts;
  splitConjuncts(std::move(select.where), conjuncts);

  const size_t n = select.from.size();
  std::vector<std::vector<ExprPtr>> onParts(n);
  std::vector<std::set<int>> dependsOn(n);
  std::vector<ExprPtr> rest;
  for (ExprPtr& c : conjuncts) {
    std::set<int> marked;
    std::set<int> plain;
    resolver.collect(*c, marked, plain);
    if (marked.empty()) {
      rest.push_back(std::move(c));
      continue;
    }
    if (marked.size() > 1) {
      throw OuterJoinError{1468, QStringLiteral("ORA-01468: 1つの述語では外部結合表は1つしか参照できません。")};
    }
    const int optional = *marked.begin();
    plain.erase(optional);
    dependsOn[size_t(optional)].insert(plain.begin(), plain.end());
    clearMarks(*c);
    onParts[size_t(optional)].push_back(std::move(c));
  }

  // Inner tables first in their written order, then each outer-joined table once the tables it joins to are in.
  std::vector<bool> placed(n, false);
  std::vector<TableRefPtr> items;
  for (auto& t : select.from) items.push_back(std::move(t));
  TableRefPtr tree;
  auto add = [&](size_t i, TableRef::JoinType type) {
    placed[i] = true;
    if (!tree) {
      for (ExprPtr& c : onParts[i]) rest.push_back(std::move(c));
      onParts[i].clear();
      tree = std::move(items[i]);
      return;
    }
    auto join = std::make_unique<TableRef>();
    join->kind = TableRef::Kind::Join;
    join->joinType = type;
    join->left = std::move(tree);
    join->right = std::move(items[i]);
    if (type == TableRef::JoinType::Left) join->on = joinConjuncts(onParts[i]);
    tree = std::move(join);
  };
  for (size_t i = 0; i < n; ++i) {
    if (onParts[i].empty()) add(i, TableRef::JoinType::Comma);
  }
  bool progress = true;
  while (progress) {
    progress = false;
    for (size_t i = 0; i < n; ++i) {
      if (placed[i]) continue;
      bool ready = true;
      for (int d : dependsOn[i]) ready = ready && placed[size_t(d)];
      if (ready) {
        add(i, TableRef::JoinType::Left);
        progress = true;
      }
    }
  }
  for (size_t i = 0; i < n; ++i) {
    if (!placed[i]) {
      throw OuterJoinError{1416, QStringLiteral("ORA-01416: 2つの表を互いに外部結合することはできません。")};
    }
  }
  select.from.clear();
  select.from.push_back(std::move(tree));
  select.where = joinConjuncts(rest);
}

}  // namespace Db::Sql
