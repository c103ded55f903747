#include "demo/Fixture/SalesGenerator.h"

#include <QDate>
#include <QString>

#include <array>

namespace SalesGenerator {

namespace {

struct Product {
  const char* code;
  qint64 priceCents;
};

// Codes and prices of the product master (DemoBusiness); sales refer to them.
constexpr std::array<Product, 10> Products{{{"P0000001", 12800},
                                            {"P0000002", 9850},
                                            {"P0000003", 32000},
                                            {"P0000004", 15025},
                                            {"P0000005", 198000},
                                            {"P0000006", 4980},
                                            {"P0000007", 88000},
                                            {"P0000008", 650},
                                            {"P0000009", 21575},
                                            {"P0000010", 7700}}};

// Customer code and its person in charge, as in the customer master.
struct Customer {
  const char* code;
  const char* personInCharge;
};
constexpr std::array<Customer, 8> Customers{{{"C00001", "T001"},
                                             {"C00002", "T001"},
                                             {"C00003", "T002"},
                                             {"C00004", "T002"},
                                             {"C00005", "T003"},
                                             {"C00006", "T003"},
                                             {"C00007", "T004"},
                                             {"C00008", "T001"}}};

// A small linear congruential generator with fixed arithmetic, so the rows do not depend on the library.
class Random {
 public:
  explicit Random(quint64 seed) : m_state(seed) {}
  quint32 next(quint32 bound) {
    m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<quint32>((m_state >> 33) % bound);
  }

 private:
  quint64 m_state;
};

const std::array<const char*, 4> Remarks{"至急", "Tom's 指定納品", "分納", "見積後確定"};

}  // namespace

void generate(qint64 count, const std::function<void(const QVariantList&)>& sink) {
  const bool demo = count <= DemoRowCount;
  const QDate first = demo ? QDate(2024, 4, 1) : QDate(2020, 1, 1);
  const qint64 days = demo ? first.daysTo(QDate(2024, 6, 30)) + 1 : first.daysTo(QDate(2024, 12, 31)) + 1;
  Random random(20240401);
  for (qint64 i = 0; i < count; ++i) {
    const QDate date = first.addDays(i * days / count);
    const Customer& customer = Customers[random.next(Customers.size())];
    const Product& product = Products[random.next(Products.size())];
    const qint64 quantity = 1 + random.next(40);
    const quint32 discountKind = random.next(5);
    // Discount in thousandths: none, 5 %, 10 %, 12.5 %, or not given (null).
    const std::array<int, 5> discounts{0, 50, 100, 125, -1};
    const int discount = discounts[discountKind];
    const qint64 gross = quantity * product.priceCents;
    const qint64 amountCents = discount < 0 ? gross : (gross * (1000 - discount) + 500) / 1000;

    QVariantList row;
    row << QVariant(i + 1);
    row << QVariant(date.toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
    row << QVariant(date.toString(QStringLiteral("yyyyMM")));
    row << QVariant(QString::fromLatin1(customer.code));
    row << QVariant(QString::fromLatin1(product.code));
    // Every thirteenth sale has no person in charge: outer joins keep it, inner joins drop it.
    row << (i % 13 == 6 ? QVariant() : QVariant(QString::fromLatin1(customer.personInCharge)));
    row << QVariant(quantity);
    row << QVariant(static_cast<double>(product.priceCents) / 100.0);
    row << QVariant(static_cast<double>(amountCents) / 100.0);
    row << (discount < 0 ? QVariant() : QVariant(static_cast<double>(discount) / 1000.0));
    row << (i % 7 == 3 ? QVariant(QString::fromUtf8(Remarks[(i / 7) % Remarks.size()])) : QVariant());
    // Shipped two days later, except the last sales of the period, which are not shipped yet.
    row << (i >= count - count / 10 ? QVariant() : QVariant(date.addDays(2).toString(QStringLiteral("yyyyMMdd"))));
    sink(row);
  }
}

}  // namespace SalesGenerator
