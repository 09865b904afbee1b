/*
 * Checks the table that links the default values of a picture to the fields of its window, in both
 * directions. FormatValue() and ParseValue() are tested with single values, then ApplyToFields()
 * and TakeFromFields() carry a whole CDataDefault into a set of fields and back. FakeFields stands
 * in for the window there, so these tests need no widgets; the last test runs the same access
 * interface on real Qt controls. Unset values have markers that differ by kind, and much of the
 * checking is about showing them as empty and getting them back.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <map>
#include <set>

#include "CDataDefault.h"
#include "CDefaultFieldMap.h"

namespace zv {
namespace {

using K = EDefaultFieldKind;
using P = EFieldPlace;

// The fields of a picture window as plain values.
class FakeFields : public IDefaultFieldAccess {
  public:
    using Key = std::pair<EFieldPlace, int>;

    // A field that was never set reads as empty text, as combo value -1 or as unticked, so a new
    // object behaves like a window in which nothing has been entered.
    QString Text(EFieldPlace place, int id) const override { return Get(texts, {place, id}, QString()); }
    void SetText(EFieldPlace place, int id, const QString& text) override { texts[{place, id}] = text; }
    int ComboData(EFieldPlace place, int id) const override { return Get(combos, {place, id}, -1); }
    void SelectComboData(EFieldPlace place, int id, int data) override { combos[{place, id}] = data; }
    bool Checked(EFieldPlace place, int id) const override { return Get(checks, {place, id}, false); }
    void SetChecked(EFieldPlace place, int id, bool checked) override { checks[{place, id}] = checked; }

    // The key joins place and control id, because the same id occurs on several places: 1450 is
    // the date, the title or the creator, depending on the place.
    std::map<Key, QString> texts;
    std::map<Key, int> combos;
    std::map<Key, bool> checks;

  private:
    // Looks the key up with find(), since operator[] would insert an entry and cannot be used on a
    // const map.
    template <class T>
    static T Get(const std::map<Key, T>& values, const Key& key, T fallback) {
        const auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
};

// Day 0 is 1 January 1900, the same count that the Date kind uses; 24 December 2010 is day 40534.
int FieldMapDay(int year, int month, int day) {
    return QDate(1900, 1, 1).daysTo(QDate(year, month, day));
}

// Returns the first field with this element name, or null if there is none. The pointer leads into
// the list that Fields() hands out, so it is valid only as long as that list.
const CDefaultFieldMap::Field* FieldOf(const char* element) {
    for (const auto& field : CDefaultFieldMap::Fields())
        if (field.Element() == QLatin1String(element)) return &field;
    return nullptr;
}

TEST(DefaultFieldMapTest, EachFieldShowsItsOwnColumn) {
    std::set<std::pair<EFieldPlace, int>> places;
    std::set<QString> elements;
    const CDataDefault defaults;
    for (const auto& field : CDefaultFieldMap::Fields()) {
        EXPECT_TRUE(defaults.GetElement(field.Element()).isValid()) << field.Element().toStdString();
        // insert() reports false in second for a key already present, so two fields sharing a
        // control, or in the next line an element, fail here by name.
        EXPECT_TRUE(places.insert({field.place, field.controlId}).second) << field.Element().toStdString();
        EXPECT_TRUE(elements.insert(field.Element()).second) << field.Element().toStdString();
    }
    // The storage place field ("Aufbewahrung:") is the Standort column; the film number has no field.
    ASSERT_NE(FieldOf("Standort"), nullptr);
    EXPECT_EQ(FieldOf("Standort")->place, P::General2);
    EXPECT_EQ(FieldOf("Standort")->controlId, 1711);
    EXPECT_EQ(FieldOf("Filmnummer"), nullptr);
    // Fields with the same id on different places.
    EXPECT_EQ(FieldOf("Date")->place, P::Form);
    EXPECT_EQ(FieldOf("Title")->place, P::General);
    EXPECT_EQ(FieldOf("Creator")->place, P::General2);
}

TEST(DefaultFieldMapTest, ShowsValuesAsTheFieldsDo) {
    struct Case {
        EDefaultFieldKind kind;
        double value;
        const char* text;
    };
    // What counts as empty depends on the kind. Date hides only -1, because 0 is 1 January 1900;
    // Time, Aperture and WholeNumber hide 0 as well, and Correction hides 0. Coordinate and Height
    // use -10000000000, since small negative numbers are real values there. Coordinates are
    // rounded to eight decimals, so 47.123456789 becomes 47,12345679. A time shows seconds only if
    // there are some: 45240 gives 12:34 and 45296 gives 12:34:56.
    const Case cases[] = {
        {K::Date, -1, ""},
        {K::Date, 0, "01.01.1900"},
        {K::Date, static_cast<double>(FieldMapDay(2010, 12, 24)), "24.12.2010"},
        {K::Time, -1, ""},
        {K::Time, 0, ""},
        {K::Time, 12 * 3600 + 34 * 60, "12:34"},
        {K::Time, 12 * 3600 + 34 * 60 + 56, "12:34:56"},
        {K::Coordinate, -10000000000.0, ""},
        {K::Coordinate, 47.123456789, "47,12345679"},
        {K::Coordinate, -8.5, "-8,50000000"},
        {K::Height, -10000000000.0, ""},
        {K::Height, 432.5, "432,50"},
        {K::Aperture, -1, ""},
        {K::Aperture, 0, ""},
        {K::Aperture, 5.6, "5,6"},
        {K::ShutterTime, -1, ""},
        {K::ShutterTime, 250, "250"},
        {K::ShutterTime, 0.25, "0,25"},
        {K::Correction, 0, ""},
        {K::Correction, -0.33, "-0,33"},
        {K::Correction, 1, "1,00"},
        {K::WholeNumber, -1, ""},
        {K::WholeNumber, 0, ""},
        {K::WholeNumber, 51200, "51200"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDefaultFieldMap::FormatValue(c.kind, c.value), QLatin1String(c.text))
            << static_cast<int>(c.kind) << " " << c.value;
}

TEST(DefaultFieldMapTest, TakesValuesFromFieldTexts) {
    struct Case {
        EDefaultFieldKind kind;
        const char* text;
        double value;
    };
    // Empty text gives the unset marker of the kind: -10000000000 for Coordinate and Height, 0 for
    // Correction and -1 for the others. A date that cannot be read also gives -1. Decimal point
    // and decimal comma are both accepted, and spaces around a whole number are ignored.
    const Case cases[] = {
        {K::Date, "", -1},
        {K::Date, "24.12.2010", static_cast<double>(FieldMapDay(2010, 12, 24))},
        {K::Date, "Sommer", -1},
        {K::Time, "", -1},
        {K::Time, "12:34", 12 * 3600 + 34 * 60},
        {K::Time, "12:34:56", 12 * 3600 + 34 * 60 + 56},
        {K::Coordinate, "", -10000000000.0},
        {K::Coordinate, "47.12345678", 47.12345678},
        {K::Height, "", -10000000000.0},
        {K::Height, "-3.5", -3.5},
        {K::Aperture, "", -1},
        {K::Aperture, "5.6", 5.6},
        {K::ShutterTime, "", -1},
        {K::ShutterTime, "0.25", 0.25},
        {K::Correction, "", 0},
        {K::Correction, "-0.7", -0.7},
        // The decimal comma the fields show, read back.
        {K::Coordinate, "47,12345678", 47.12345678},
        {K::Height, "-3,5", -3.5},
        {K::Aperture, "5,6", 5.6},
        {K::ShutterTime, "0,25", 0.25},
        {K::Correction, "-0,7", -0.7},
        {K::WholeNumber, "", -1},
        {K::WholeNumber, " 200 ", 200},
    };
    // The numbers are compared exactly, so parsing must yield the very double that the literal
    // stands for. The kind and the text in the message tell which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(CDefaultFieldMap::ParseValue(c.kind, QLatin1String(c.text)), c.value)
            << static_cast<int>(c.kind) << " '" << c.text << "'";
}

// Sets each number to a value of its own, so that two numeric fields mixed up in the map show as a
// difference. The values must also survive the way through text: no 0 where 0 is shown as empty,
// and no more decimals than the field displays. A ninth decimal in a coordinate would be rounded
// away and the comparison after the round trip would fail.
CDataDefault ExampleDefaults() {
    CDataDefault d;
    d.SetDate(FieldMapDay(2010, 12, 24));
    d.SetTime(12 * 3600 + 34 * 60 + 56);
    d.SetDatum(QStringLiteral("Heiligabend"));
    d.SetOrt2(QStringLiteral("Zürich"));
    d.SetState(4);
    d.SetCountry(40000);
    d.SetTitle(QStringLiteral("Titel"));
    d.SetBeschreibung(QStringLiteral("Zeile 1\nZeile 2"));
    d.SetFormat(5);
    d.SetQuality(6);
    d.SetTypOriginal(7);
    d.SetDirection(8);
    // Exactly eight decimals, as many as the coordinate field shows.
    d.SetPlaceCoordX(47.12345678);
    d.SetPlaceCoordY(-8.5);
    d.SetPlaceHeight(432.5);
    d.SetBemerkungen(QStringLiteral("Bemerkung"));
    d.SetDocumentName(QStringLiteral("/tmp/doc.pdf"));
    d.SetAufnahmeArt(9);
    d.SetDuplikat(10);
    d.SetStandort(QStringLiteral("Schrank 3"));
    d.SetModel(true);
    d.SetLocation(true);
    d.SetCreator(QStringLiteral("Jörg"));
    d.SetCopyrightInfo(QStringLiteral("© 2010"));
    d.SetCopyrightURL(QStringLiteral("https://example.org"));
    d.SetKamera(11);
    d.SetObjektiv(12);
    d.SetBrennweite(50);
    d.SetPrgBelichtung(13);
    d.SetBlende(5.6);
    d.SetZeitBelichtung(14);
    d.SetVerschlusszeit(0.25);
    d.SetKorrekturBelichtung(15);
    d.SetKorrektur(-0.7);
    d.SetISO(400);
    d.SetFilm(16);
    d.SetBlitz(17);
    d.SetKorrekturBlitz(18);
    d.SetFilter(19);
    d.SetStativ(20);
    d.SetZubehoer1(21);
    d.SetDigiMedium(22);
    d.SetDigiFilePict(QStringLiteral("a/b.jpg"));
    d.SetDigiPixBreite(6000);
    d.SetDigiPixHoehe(4000);
    d.SetZubehoer2(23);
    d.SetDigiWork(24);
    d.SetWorkNote(QStringLiteral("Notiz"));
    return d;
}

TEST(DefaultFieldMapTest, ValuesGoIntoTheirFieldsAndComeBack) {
    const CDataDefault source = ExampleDefaults();
    FakeFields fields;
    CDefaultFieldMap::ApplyToFields(source, fields);

    // The first, third and fourth checks use the same id on three places, which shows that the
    // place takes part in the lookup.
    EXPECT_EQ(fields.Text(P::Form, 1450), QStringLiteral("24.12.2010"));
    EXPECT_EQ(fields.Text(P::Form, 1020), QStringLiteral("12:34:56"));
    EXPECT_EQ(fields.Text(P::General, 1450), QStringLiteral("Titel"));
    EXPECT_EQ(fields.Text(P::General2, 1450), QStringLiteral("Jörg"));
    EXPECT_EQ(fields.Text(P::General2, 1711), QStringLiteral("Schrank 3"));
    EXPECT_EQ(fields.Text(P::General, 1907), QStringLiteral("47,12345678"));
    // Corrections are shown with two decimals, so -0.7 is padded to -0,70 and reads back as the
    // same number.
    EXPECT_EQ(fields.Text(P::Technical, 1520), QStringLiteral("-0,70"));
    EXPECT_EQ(fields.ComboData(P::General, 1905), 40000);
    EXPECT_EQ(fields.ComboData(P::Digital, 1096), 23);
    EXPECT_TRUE(fields.Checked(P::General2, 1471));

    // Values without a field keep what they held.
    CDataDefault taken;
    // These three values are set before the fields are taken over and have no field of their own,
    // so TakeFromFields() must leave them untouched.
    taken.SetFilmnummer(QStringLiteral("F-1"));
    taken.SetDigiShop(true);
    taken.SetPreisklasse(3);
    CDefaultFieldMap::TakeFromFields(fields, taken);
    CDataDefault expected = source;
    expected.SetFilmnummer(QStringLiteral("F-1"));
    expected.SetDigiShop(true);
    expected.SetPreisklasse(3);
    // Compares the whole object, so a value lost or changed on the way fails here even if none of
    // the single checks above covers it.
    EXPECT_TRUE(taken == expected);
}

TEST(DefaultFieldMapTest, EmptyFieldsSaveTheUnsetMarkers) {
    FakeFields fields;  // every text empty, no combo selection, no box ticked
    // Starts from filled values on purpose: a field that TakeFromFields() skipped would keep its
    // example value and fail the checks below.
    CDataDefault taken = ExampleDefaults();
    CDefaultFieldMap::TakeFromFields(fields, taken);
    EXPECT_EQ(taken.GetDate(), -1);
    EXPECT_EQ(taken.GetTime(), -1);
    EXPECT_EQ(taken.GetPlaceCoordX(), -10000000000.0);
    EXPECT_EQ(taken.GetPlaceHeight(), -10000000000.0);
    EXPECT_EQ(taken.GetBlende(), -1);
    EXPECT_EQ(taken.GetVerschlusszeit(), -1);
    // A correction has no separate unset marker; an empty field means 0.
    EXPECT_EQ(taken.GetKorrektur(), 0);
    EXPECT_EQ(taken.GetISO(), -1);
    EXPECT_EQ(taken.GetBrennweite(), -1);
    // The -1 comes straight from the combo without a selection, not from parsing a text.
    EXPECT_EQ(taken.GetKamera(), -1);
    EXPECT_FALSE(taken.GetModel());
    EXPECT_TRUE(taken.GetStandort().isEmpty());

    // Loading them again leaves the fields empty.
    FakeFields shown;
    CDefaultFieldMap::ApplyToFields(taken, shown);
    for (const auto& field : CDefaultFieldMap::Fields()) {
        // Combos and check boxes are left out because their state is not held as text.
        if (field.kind != K::Combo && field.kind != K::Check) {
            EXPECT_EQ(shown.Text(field.place, field.controlId), QString()) << field.Element().toStdString();
        }
    }
}

TEST(DefaultFieldMapTest, WidgetAccessReadsAndWritesTheControls) {
    QLineEdit line;
    QPlainTextEdit multi;
    QComboBox combo;
    // The first entry carries -1 and so stands for no selection; an unknown value falls back to it
    // further down.
    combo.addItem(QString(), -1);
    combo.addItem(QStringLiteral("Nikon"), 11);
    combo.addItem(QStringLiteral("Canon"), 12);
    QCheckBox box;
    // The access object finds its controls through this function. It knows ids 1 to 4 on the
    // Technical place and returns null for everything else, which is how a missing control is
    // simulated. The controls are captured by reference and declared before the access object, so
    // they outlive it.
    CWidgetFieldAccess access([&](EFieldPlace place, int id) -> QWidget* {
        if (place != P::Technical) return nullptr;
        switch (id) {
            case 1:
                return &line;
            case 2:
                return &multi;
            case 3:
                return &combo;
            case 4:
                return &box;
        }
        return nullptr;
    });

    access.SetText(P::Technical, 1, QStringLiteral("eins"));
    access.SetText(P::Technical, 2, QStringLiteral("a\nb"));
    access.SelectComboData(P::Technical, 3, 12);
    access.SetChecked(P::Technical, 4, true);
    EXPECT_EQ(line.text(), QStringLiteral("eins"));
    EXPECT_EQ(multi.toPlainText(), QStringLiteral("a\nb"));
    // The selection goes by the data of an entry and not by its position: value 12 belongs to the
    // third entry, index 2.
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(access.Text(P::Technical, 2), QStringLiteral("a\nb"));
    EXPECT_EQ(access.ComboData(P::Technical, 3), 12);
    EXPECT_TRUE(access.Checked(P::Technical, 4));

    // An unknown value selects the first entry; missing controls read as empty.
    access.SelectComboData(P::Technical, 3, 99);
    EXPECT_EQ(access.ComboData(P::Technical, 3), -1);
    // These ids exist on the Technical place, so the empty results show that the place is passed
    // on to the lookup.
    EXPECT_EQ(access.Text(P::General, 1), QString());
    EXPECT_EQ(access.ComboData(P::General, 3), -1);
    EXPECT_FALSE(access.Checked(P::General, 4));
}

}  // namespace
}  // namespace zv
