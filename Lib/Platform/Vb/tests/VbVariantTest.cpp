/*
 * Checks how isEmpty, isNull and isNullOrEmpty tell the VB Empty and Null values apart from
 * ordinary values.
 */
#include "Platform/Vb/VbVariant.h"

#include <QDate>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct VariantCase {
  const char* name;
  QVariant value;
  bool empty;
  bool null;
};

void PrintTo(const VariantCase& c, std::ostream* os) { *os << c.name; }

class VariantRuleTest : public ::testing::TestWithParam<VariantCase> {};

TEST_P(VariantRuleTest, TellsEmptyAndNullApart) {
  const VariantCase& c = GetParam();
  EXPECT_EQ(Vb::isEmpty(c.value), c.empty);
  EXPECT_EQ(Vb::isNull(c.value), c.null);
  EXPECT_EQ(Vb::isNullOrEmpty(c.value), c.empty || c.null);
}

// Only the invalid QVariant is Empty. Vb::null() and a variant made from a type alone are Null,
// while a null QString held in a variant, zero and False are neither. The lambda names each
// instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Values, VariantRuleTest,
    ::testing::Values(VariantCase{"Empty", QVariant(), true, false}, VariantCase{"Null", Vb::null(), false, true},
                      VariantCase{"NullText", QVariant(QMetaType::fromType<QString>()), false, true},
                      VariantCase{"NullDate", QVariant(QMetaType::fromType<QDate>()), false, true},
                      VariantCase{"EmptyText", QVariant(QString()), false, false},
                      VariantCase{"BlankText", QVariant(QStringLiteral("")), false, false},
                      VariantCase{"Zero", QVariant(0), false, false},
                      VariantCase{"False", QVariant(false), false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
