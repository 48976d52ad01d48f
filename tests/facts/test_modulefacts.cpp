// SPDX-License-Identifier: GPL-3.0-or-later
#include "facts/modulefacts.h"

#include <QTest>

// Lets a RegisterBlock travel in a QVariant, which the "block" column of registerBlocks_data and
// its QFETCH depend on. The macro has to stand at global scope, ahead of both.
Q_DECLARE_METATYPE(ModuleFacts::RegisterBlock)

using namespace ModuleFacts;

namespace {

// Turns the name in a data row into the table it means, so that rows hold plain strings. Any name
// without a branch, "outputRanges" included, gives the output ranges; a new table therefore needs
// its branch here before a row can name it.
const CodeTable &table(const QString &name)
{
    if (name == QLatin1String("ranges2418"))
        return ranges2418();
    if (name == QLatin1String("thermocoupleTypes"))
        return thermocoupleTypes();
    if (name == QLatin1String("rtdSensors"))
        return rtdSensors();
    if (name == QLatin1String("rangeTable2412"))
        return rangeTable2412();
    return outputRanges();
}

} // namespace

// Holds the tables, register blocks and model names against values written out by hand, so a
// change to a fact has to be made here as well. Data functions supply the rows and the test of the
// same name checks one row at a time.
class TestModuleFacts : public QObject
{
    Q_OBJECT

private slots:
    void codeTableLookups()
    {
        // Code 7 stands before 3, so a table that sorted its rows by code or by text would fail
        // the two order checks at the end.
        const CodeTable t({{7, QStringLiteral("b")}, {3, QStringLiteral("a")}});
        QCOMPARE(t.codeOf(QStringLiteral("a")), std::optional<quint16>(3));
        QCOMPARE(t.textOf(7), std::optional<QString>(QStringLiteral("b")));
        // Lookup by text is exact: neither case nor a trailing blank is forgiven.
        QCOMPARE(t.codeOf(QStringLiteral("A")), std::nullopt);
        QCOMPARE(t.codeOf(QStringLiteral("a ")), std::nullopt);
        QCOMPARE(t.codeOf(QString()), std::nullopt);
        QCOMPARE(t.textOf(0), std::nullopt);
        QCOMPARE(t.texts(), QStringList({QStringLiteral("b"), QStringLiteral("a")}));
        QCOMPARE(t.codes(), QList<quint16>({7, 3}));
    }

    // Each language its own names; a row without an English name has its Chinese one in both.
    void codeTableLanguages()
    {
        using enum Language::Code;
        // The second row has one name only, which has to serve both languages.
        const CodeTable t({{1, QStringLiteral("甲"), QStringLiteral("one")}, {2, QStringLiteral("Pt100")}});
        QCOMPARE(t.texts(English), QStringList({QStringLiteral("one"), QStringLiteral("Pt100")}));
        QCOMPARE(t.texts(Chinese), QStringList({QStringLiteral("甲"), QStringLiteral("Pt100")}));
        QCOMPARE(t.codeOf(QStringLiteral("one"), English), std::optional<quint16>(1));
        // A name is found only under its own language, with no falling back: "甲" is code 1 in
        // Chinese and nothing in English.
        QCOMPARE(t.codeOf(QStringLiteral("甲"), English), std::nullopt);
        QCOMPARE(t.codeOf(QStringLiteral("one"), Chinese), std::nullopt);
        QCOMPARE(t.codeOf(QStringLiteral("Pt100"), English), std::optional<quint16>(2));
        QCOMPARE(t.textOf(1, English), std::optional<QString>(QStringLiteral("one")));
        QCOMPARE(t.textOf(2, English), std::optional<QString>(QStringLiteral("Pt100")));
        // Nothing installed: the names shown are the Chinese ones.
        QCOMPARE(t.texts(), t.texts(Chinese));
    }

    // Every table written out in full, in list order, with the codes the module stores.
    void tables_data()
    {
        // The three lists run in parallel: entry i of codes, texts and english describes the same
        // table row, so an insertion has to be made at the same place in all of them.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QList<quint16>>("codes");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("english");
        QTest::newRow("2418 ranges") << "ranges2418" << QList<quint16>{0x20, 0x21, 0x22, 0x23}
                                     << QStringList{QStringLiteral("0\uFF5E+5V"), QStringLiteral("0\uFF5E+10V"),
                                                    QStringLiteral("\u00B15V"), QStringLiteral("\u00B110V")}
                                     << QStringList{"0-5 V", "0-10 V", "±5 V", "±10 V"};
        // The low digit picks the type and the high one tells whether compensation is added: 0x31
        // is plain K, 0x11 is K with it. The plain types come first in the list although their
        // codes are higher, so list order is not code order.
        QTest::newRow("thermocouple types")
            << "thermocoupleTypes"
            << QList<quint16>{0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16}
            << QStringList{QStringLiteral("J型热偶"),      QStringLiteral("K型热偶"),      QStringLiteral("T型热偶"),
                           QStringLiteral("E型热偶"),      QStringLiteral("R型热偶"),      QStringLiteral("S型热偶"),
                           QStringLiteral("B型热偶"),      QStringLiteral("J型热偶+温补"), QStringLiteral("K型热偶+温补"),
                           QStringLiteral("T型热偶+温补"), QStringLiteral("E型热偶+温补"), QStringLiteral("R型热偶+温补"),
                           QStringLiteral("S型热偶+温补"), QStringLiteral("B型热偶+温补")}
            << QStringList{"Type J",       "Type K",       "Type T",       "Type E",       "Type R",
                           "Type S",       "Type B",       "Type J + CJC", "Type K + CJC", "Type T + CJC",
                           "Type E + CJC", "Type R + CJC", "Type S + CJC", "Type B + CJC"};
        // Here the code is the whole 16-bit value, and what tells the sensors apart sits in the
        // high byte: 0x41 in 0x4100 is Cu50.
        QTest::newRow("RTD sensors, register 1 values") << "rtdSensors" << QList<quint16>{0x4000, 0x4100, 0x4200}
                                                        << QStringList{QStringLiteral("Pt100"), QStringLiteral("Cu50"),
                                                                       QStringLiteral("Cu100")}
                                                        << QStringList{"Pt100", "Cu50", "Cu100"};
        // Codes 4 and 5 are 4-20 mA and 0-20 mA here, but the other way round in the 2412 table
        // below. A code from one table must not be looked up in the other.
        QTest::newRow("2533 output ranges")
            << "outputRanges" << QList<quint16>{0, 1, 2, 3, 4, 5, 6}
            << QStringList{QStringLiteral("0\uFF5E+5V"),   QStringLiteral("0\uFF5E+10V"),
                           QStringLiteral("\u00B15V"),    QStringLiteral("\u00B110V"),
                           QStringLiteral("4\uFF5E20mA"),  QStringLiteral("0\uFF5E20mA"),
                           QStringLiteral("0\uFF5E24mA")}
            << QStringList{"0-5 V", "0-10 V", "±5 V", "±10 V", "4-20 mA", "0-20 mA", "0-24 mA"};
        // The Chinese voltage texts have no plus sign, "0～5V" against "0～+5V" in the other range
        // tables, while the English ones are the same in all three.
        QTest::newRow("2412 ranges, codes of the panel's own")
            << "rangeTable2412" << QList<quint16>{0, 1, 2, 3, 4, 5}
            << QStringList{QStringLiteral("0\uFF5E5V"),   QStringLiteral("0\uFF5E10V"),  QStringLiteral("\u00B15V"),
                           QStringLiteral("\u00B110V"),   QStringLiteral("0\uFF5E20mA"), QStringLiteral("4\uFF5E20mA")}
            << QStringList{"0-5 V", "0-10 V", "±5 V", "±10 V", "0-20 mA", "4-20 mA"};
    }

    // Compares whole lists first, then goes row by row and looks each one up in both directions
    // and both languages.
    void tables()
    {
        QFETCH(QString, table);
        QFETCH(QList<quint16>, codes);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, english);
        // The fetched variable hides the function of the same name; the leading :: reaches the
        // function.
        const CodeTable &t = ::table(table);
        QCOMPARE(t.codes(), codes);
        QCOMPARE(t.texts(), texts);
        QCOMPARE(t.texts(Language::Code::English), english);
        QCOMPARE(t.rows().size(), codes.size());
        // The index is valid in every list: a failed comparison above leaves the test, so codes,
        // texts, english and rows are of equal length by now.
        for (qsizetype i = 0; i < codes.size(); ++i) {
            QCOMPARE(t.rows().at(i).code, codes.at(i));
            QCOMPARE(t.rows().at(i).text, texts.at(i));
            // Round trips: a duplicated code or text would answer with the first row.
            QCOMPARE(t.codeOf(texts.at(i)), std::optional<quint16>(codes.at(i)));
            QCOMPARE(t.textOf(codes.at(i)), std::optional<QString>(texts.at(i)));
            QCOMPARE(t.codeOf(english.at(i), Language::Code::English), std::optional<quint16>(codes.at(i)));
            QCOMPARE(t.textOf(codes.at(i), Language::Code::English), std::optional<QString>(english.at(i)));
        }
    }

    // Each text is close to a real name, or is a real name of another table or language. All must
    // be refused, so a lookup that trims, folds case or normalises characters fails here.
    void refusesLookAlikes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("english");
        QTest::newRow("ASCII tilde") << "ranges2418" << QStringLiteral("0~+5V") << false;
        // The table's text has U+FF5E; U+301C can look the same on screen but is a different
        // character.
        QTest::newRow("wave dash") << "ranges2418" << QStringLiteral("0\u301C+5V") << false;
        QTest::newRow("lower-case v") << "ranges2418" << QStringLiteral("0\uFF5E+5v") << false;
        QTest::newRow("+- for plus-minus") << "ranges2418" << QStringLiteral("+-5V") << false;
        // A real name, but of the 2412 table: names count only within their own table.
        QTest::newRow("2412 text without plus") << "ranges2418" << QStringLiteral("0\uFF5E5V") << false;
        QTest::newRow("trailing blank") << "ranges2418" << QStringLiteral("\u00B110V ") << false;
        QTest::newRow("output range ASCII tilde") << "outputRanges" << QStringLiteral("4~20mA") << false;
        QTest::newRow("output range lower-case a") << "outputRanges" << QStringLiteral("0\uFF5E24ma") << false;
        QTest::newRow("thermocouple lower-case") << "thermocoupleTypes" << QStringLiteral("j型热偶") << false;
        // The table joins type and compensation with an ASCII plus; this one is U+FF0B.
        QTest::newRow("full-width plus") << "thermocoupleTypes" << QStringLiteral("K型热偶\uFF0B温补") << false;
        QTest::newRow("thermocouple half name") << "thermocoupleTypes" << QStringLiteral("K型") << false;
        QTest::newRow("sensor lower-case") << "rtdSensors" << QStringLiteral("pt100") << false;
        QTest::newRow("sensor leading blank") << "rtdSensors" << QStringLiteral(" Cu50") << false;
        QTest::newRow("empty") << "outputRanges" << QString() << false;
        // English names are matched as exactly, and only while English is shown.
        QTest::newRow("en dash") << "ranges2418" << QStringLiteral("0\u20135 V") << true;
        QTest::newRow("no blank before the unit") << "ranges2418" << QStringLiteral("0-5V") << true;
        // The two languages differ here by a single blank: "±5V" is the Chinese name, "±5 V" the
        // English one.
        QTest::newRow("Chinese name in English") << "ranges2418" << QStringLiteral("\u00B15V") << true;
        QTest::newRow("English name in Chinese") << "outputRanges" << QStringLiteral("4-20 mA") << false;
        QTest::newRow("type in lower case") << "thermocoupleTypes" << QStringLiteral("type K") << true;
        QTest::newRow("CJC without blanks") << "thermocoupleTypes" << QStringLiteral("Type K+CJC") << true;
    }

    void refusesLookAlikes()
    {
        QFETCH(QString, table);
        QFETCH(QString, text);
        QFETCH(bool, english);
        // The language is passed explicitly, so the result does not hang on which one is
        // installed.
        QCOMPARE(::table(table).codeOf(text, english ? Language::Code::English : Language::Code::Chinese), std::nullopt);
    }

    // Codes just outside what a table holds, or in a gap within it.
    void unknownCodes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<quint16>("code");
        QTest::newRow("2418 code 0") << "ranges2418" << quint16(0);
        // The last range is 0x23, so this is the first code past the end.
        QTest::newRow("2418 past the last") << "ranges2418" << quint16(0x24);
        QTest::newRow("thermocouple 0x37") << "thermocoupleTypes" << quint16(0x37);
        // Falls in the gap between the compensated types, which end at 0x16, and the plain ones,
        // which start at 0x30.
        QTest::newRow("thermocouple 0x20") << "thermocoupleTypes" << quint16(0x20);
        // The register value, high byte included, is not a code: readers take the low byte.
        QTest::newRow("thermocouple with high byte") << "thermocoupleTypes" << quint16(0x0131);
        // Pt100's 0x4000 with its two bytes swapped; the lookup must not try the other byte order.
        QTest::newRow("RTD code in the low byte") << "rtdSensors" << quint16(0x0040);
        QTest::newRow("output range 7") << "outputRanges" << quint16(7);
    }

    void unknownCodes()
    {
        QFETCH(QString, table);
        QFETCH(quint16, code);
        QCOMPARE(::table(table).textOf(code), std::nullopt);
    }

    // The shorter list is the first three of the six: 0～5V, 0～10V and ±5V. It must keep the same
    // texts and order as the full one.
    void ranges2412Texts()
    {
        const QStringList all{QStringLiteral("0\uFF5E5V"),   QStringLiteral("0\uFF5E10V"),
                              QStringLiteral("\u00B15V"),   QStringLiteral("\u00B110V"),
                              QStringLiteral("0\uFF5E20mA"), QStringLiteral("4\uFF5E20mA")};
        QCOMPARE(ranges2412(), all);
        QCOMPARE(rangeList2412(), all.mid(0, 3));
    }

    // Both first and last belong to the block. With holding false, the block must lie in an area
    // other than Area::Holding.
    void registerBlocks_data()
    {
        QTest::addColumn<RegisterBlock>("block");
        QTest::addColumn<bool>("holding");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("2412 inputs") << Model2412::Inputs << false << 0 << 7;
        QTest::newRow("2418 inputs") << Model2418::Inputs << false << 0 << 7;
        QTest::newRow("2418 ranges") << Model2418::Ranges << true << 16 << 23;
        // Nine registers, one more than the eight of the types block: register 8 is the cold
        // junction, checked on its own in singleRegisters.
        QTest::newRow("2424 temperatures") << Model2424::Temperatures << false << 0 << 8;
        QTest::newRow("2424 types") << Model2424::Types << true << 16 << 23;
        QTest::newRow("2427 inputs") << Model2427::Inputs << false << 0 << 7;
        // A block of one register, where first and last coincide and at(0) and at(count - 1) must
        // give the same address.
        QTest::newRow("2427 sensor type") << Model2427::SensorType << true << 1 << 1;
        // The two blocks of this model adjoin without overlapping: ranges take 16 to 19, values 20
        // to 23.
        QTest::newRow("2533 ranges") << Model2533::Ranges << true << 16 << 19;
        QTest::newRow("2533 values") << Model2533::Values << true << 20 << 23;
        QTest::newRow("2961 inputs") << Model2961::Inputs << false << 0 << 6;
        // Both blocks of this model are holding registers, nine each, and register 8 is in both:
        // the first of the counts and the last of the clears.
        QTest::newRow("2974 counts") << Model2974::Counts << true << 8 << 16;
        QTest::newRow("2974 clears") << Model2974::Clears << true << 0 << 8;
    }

    void registerBlocks()
    {
        QFETCH(RegisterBlock, block);
        QFETCH(bool, holding);
        QFETCH(int, first);
        QFETCH(int, last);
        QCOMPARE(block.area == Area::Holding, holding);
        QCOMPARE(int(block.first), first);
        // Both ends count, hence the one added: 16 to 23 is 23 - 16 + 1 = 8 registers.
        QCOMPARE(int(block.count), last - first + 1);
        // at() takes an offset within the block and gives a register address: for 16 to 23, at(0)
        // is 16 and at(7) is 23.
        QCOMPARE(int(block.at(0)), first);
        QCOMPARE(int(block.at(block.count - 1)), last);
        QVERIFY(block.contains(first) && block.contains(last));
        // For a block that starts at 0 this asks about -1, which must count as outside too.
        QVERIFY(!block.contains(first - 1) && !block.contains(last + 1));
    }

    void singleRegisters()
    {
        QCOMPARE(Model2424::ColdJunction, quint16(8));
        QCOMPARE(Model2974::ClearValue, quint16(0));
    }

    // Fixes the order of the list as well as its content: ascending by number. A new model needs
    // its number here in the right place.
    void modelList()
    {
        const QList<int> numbers{2117, 2238, 2239, 2246, 2371, 2412, 2418, 2424, 2427, 2533, 2961, 2974};
        QCOMPARE(models().size(), numbers.size());
        for (qsizetype i = 0; i < numbers.size(); ++i)
            QCOMPARE(models().at(i).number, numbers.at(i));
        // An unknown number gives a null pointer, so callers have to check before using the
        // result.
        QCOMPARE(findModel(9999), nullptr);
        QCOMPARE(findModel(0), nullptr);
    }

    // One row for each number in modelList. The id text has no blanks; the grid text has one
    // before each digit and none before the R.
    void modelTexts_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("idText");
        QTest::addColumn<QString>("gridText");
        QTest::newRow("2117") << 2117 << "QLIX-2117R" << "QLIX- 2 1 1 7R";
        QTest::newRow("2238") << 2238 << "QLIX-2238R" << "QLIX- 2 2 3 8R";
        QTest::newRow("2239") << 2239 << "QLIX-2239R" << "QLIX- 2 2 3 9R";
        QTest::newRow("2246") << 2246 << "QLIX-2246R" << "QLIX- 2 2 4 6R";
        QTest::newRow("2371") << 2371 << "QLIX-2371R" << "QLIX- 2 3 7 1R";
        QTest::newRow("2412") << 2412 << "QLIX-2412R" << "QLIX- 2 4 1 2R";
        QTest::newRow("2418") << 2418 << "QLIX-2418R" << "QLIX- 2 4 1 8R";
        QTest::newRow("2424") << 2424 << "QLIX-2424R" << "QLIX- 2 4 2 4R";
        QTest::newRow("2427") << 2427 << "QLIX-2427R" << "QLIX- 2 4 2 7R";
        QTest::newRow("2533") << 2533 << "QLIX-2533R" << "QLIX- 2 5 3 3R";
        QTest::newRow("2961") << 2961 << "QLIX-2961R" << "QLIX- 2 9 6 1R";
        QTest::newRow("2974") << 2974 << "QLIX-2974R" << "QLIX- 2 9 7 4R";
    }

    void modelTexts()
    {
        QFETCH(int, number);
        QFETCH(QString, idText);
        QFETCH(QString, gridText);
        const ModelId *byNumber = findModel(number);
        // Leaves the test on a null pointer, before the lines below dereference it.
        QVERIFY(byNumber);
        QCOMPARE(byNumber->idText, idText);
        QCOMPARE(byNumber->idText.size(), 10); // five registers, two characters each
        QCOMPARE(byNumber->gridText, gridText);
        // Compares addresses, not contents: both lookups must lead to the same entry, and a copy
        // with equal texts would fail.
        QCOMPARE(modelOfGridText(gridText), byNumber);
    }

    // Grid texts are matched exactly, so each of these must find no model.
    void unknownModels_data()
    {
        QTest::addColumn<QString>("gridText");
        // The valid id text of a model in the list, but not a key for this lookup.
        QTest::newRow("id text without blanks") << "QLIX-2117R";
        QTest::newRow("lower case") << "qlix- 2 1 1 7r";
        QTest::newRow("blank before the R") << "QLIX- 2 1 1 7 R";
        // Has the right form, so only the missing model can make the lookup fail.
        QTest::newRow("unknown model") << "QLIX- 9 9 9 9R";
        QTest::newRow("empty") << "";
    }

    void unknownModels()
    {
        QFETCH(QString, gridText);
        QCOMPARE(modelOfGridText(gridText), nullptr);
    }
};

// Creates no application object, and the tests above do without one. A test that needs an event
// loop or qApp would need another main macro.
QTEST_APPLESS_MAIN(TestModuleFacts)
#include "test_modulefacts.moc"
