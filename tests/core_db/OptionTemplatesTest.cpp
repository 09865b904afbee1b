/*
 * Loads the dialog templates by name, without running a dialog, and compares them with numbers and
 * captions written out here. A renumbered or lost control therefore shows up by page and id.
 */
#include <gtest/gtest.h>

#include <set>

#include "CDialogTemplate.h"

namespace zv {
namespace {

// Every page has the template id, caption and controls its code reaches by id.
TEST(OptionTemplates, HoldTheirIdsCaptionsAndControls) {
    struct Case {
        const char* name;
        int id;
        const char* caption;
        std::vector<int> controls;
    };
    const Case cases[] = {
        {"CDiaOptionBildNr", 189, "Optionen Bildnummer", {1586, 1637, 1450, 1633, 1, 2}},
        {"CDiaOptionDigital",
         190,
         "Optionen Digitale Bilder",
         {1586, 1587, 1588, 1589, 1862, 1659, 1660, 1, 2}},
        {"CDiaOptionExif", 221, "Optionen Metadaten", {1936, 1937, 1939, 1940, 1941, 1942, 1, 2}},
        {"CDiaOptionMisc", 258, "Allgemeine Optionen", {1586, 1450, 1973, 1984, 2037, 1, 2}},
        {"CDiaOptionDatabase", 226, "Optionen Datenbank", {1424, 1668, 1, 2}},
        {"CDiaOptionPath", 184, "Verzeichnisse", {1585, 1583, 1451, 1584, 1, 2}},
        {"CDiaOptionThumb",
         230,
         "Optionen Vorschaubilder",
         {1450, 1830, 1586, 1834, 1831, 1835, 1836, 1832, 1833, 1660, 1841, 1, 2}},
    };
    // Names and captions go through fromUtf8 because captions in such tables may hold umlauts.
    for (const Case& c : cases) {
        const CDialogTemplate t = CDialogTemplate::Load(QString::fromUtf8(c.name));
        EXPECT_EQ(t.id, c.id) << c.name;
        EXPECT_EQ(t.caption, QString::fromUtf8(c.caption)) << c.name;
        // Find gives null for an id the template lacks.
        for (const int control : c.controls) EXPECT_NE(t.Find(control), nullptr) << c.name << " " << control;
    }
}

TEST(OptionTemplates, InputFieldPageHasFiftySixCheckBoxesTwoOfThemHidden) {
    const CDialogTemplate t = CDialogTemplate::Load(QStringLiteral("CDiaOptionFeld"));
    EXPECT_EQ(t.id, 178);
    std::set<int> boxes;
    std::set<int> hidden;
    for (const CControlTemplate& c : t.controls) {
        // Labels, buttons and other kinds are skipped, so the count covers check boxes alone.
        if (c.kind != QLatin1String("CHECKBOX")) continue;
        boxes.insert(c.id);
        if (c.Has(QStringLiteral("HIDDEN"))) hidden.insert(c.id);
    }
    // A set drops repeated ids, so 56 means 56 different ones.
    EXPECT_EQ(boxes.size(), 56u);
    EXPECT_EQ(hidden, (std::set<int>{1509, 1511}));
    // The blank at the end belongs to the stored text; trimming it would fail here.
    EXPECT_EQ(t.Find(1523)->text, QStringLiteral("Belichtungskorrektur "));
}

}  // namespace
}  // namespace zv
