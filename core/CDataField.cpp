/*
 * Ties each flag of CDataField to its settings key and its check box through one constant table,
 * and moves the flags between the object and the settings store. Load and Save walk the table by
 * index and leave the text form to ReadFlag and WriteFlag, so both directions agree on key and
 * wording. The position in the table is the only link between a row and its flag.
 */
#include "CDataField.h"

namespace zv {

namespace {
const QString kSection = QStringLiteral("Field");

// Row n describes the flag with value n: kDelDate is 38 and its row is "Date". A new flag needs
// its row at the same position, since swapped rows compile but store one field's setting under
// another's key. The key identifies a setting in existing stores, so changing it drops the saved
// choice. Labels are not unique: "Höhe" appears in two groups.
constexpr CDataField::FlagInfo kFlags[CDataField::kFlagCount] = {
    {"DelBeschreibung", 1457, "Beschreibung", "Beschreibung"},
    {"Bemerkung", 1522, "Bemerkungen", "Beschreibung 2"},
    {"DelBlende", 1477, "Blende", "Einstellungen"},
    {"DelBlitz", 1502, "Blitz", "Einstellungen"},
    {"DelBrennweite", 1475, "Brennweite", "Einstellungen"},
    {"DelDatum", 1021, "Datum/Zeit Notiz", "Beschreibung"},
    {"DelFilm", 1480, "Film", "Einstellungen"},
    {"DelFilter", 1506, "Filter", "Einstellungen"},
    {"DelFormat", 1458, "Format", "Beschreibung"},
    {"DelKamera", 1472, "Kamera", "Einstellungen"},
    {"DelKorrektur", 1520, "Belichtungskorrektur (Text)", "Einstellungen"},
    {"DelModel", 1471, "Model", "Beschreibung 2"},
    {"DelNummer", 1427, "Nummer", "Beschreibung"},
    {"DelObjektiv", 1473, "Objektiv", "Einstellungen"},
    {"DelOrt", 1456, "Ort", "Beschreibung"},
    {"DelQualitaet", 1459, "Qualität", "Beschreibung"},
    {"DelVZeit", 1483, "Verschlusszeit (Text)", "Einstellungen"},
    {"DelAufbewahrung", 1470, "Aufbewahrung", "Beschreibung 2"},
    {"DelStichwort", 1521, "Stichworte", "Beschreibung"},
    {"DelAufnahmeart", 1476, "Aufnahmeart", "Beschreibung 2"},
    {"DelBelProg", 1482, "Belichtungsprogramm", "Einstellungen"},
    {"DelBilddatei", 1573, "Bilddatei", "Digital"},
    {"DelBlitzKorr", 1503, "Blitzkorrektur", "Einstellungen"},
    {"DelDuplikat", 1481, "Duplikate", "Beschreibung 2"},
    {"DelHeight", 1572, "Höhe", "Digital"},
    {"DelBelKorr", 1523, "Belichtungskorrektur ", "Einstellungen"},
    {"DelMedium", 1574, "Medium", "Digital"},
    {"DelOriginal", 1474, "Original", "Beschreibung"},
    {"DelStativ", 1507, "Stativ", "Einstellungen"},
    {"DelWidth", 1571, "Breite", "Digital"},
    {"DelWork", 1575, "Bearbeitung", "Digital"},
    {"DelWorkTxt", 1576, "Bearbeitung (Text)", "Digital"},
    {"DelZubehoer1", 1508, "Zubehör", "Einstellungen"},
    {"DelZubehoer2", 1509, "Zubehör 2", ""},
    {"DelZubehoer3", 1511, "Zubehör 3", ""},
    {"DelVZeitCB", 1479, "Verschlusszeit", "Einstellungen"},
    {"DelLocation", 1478, "Location", "Beschreibung 2"},
    {"DelOnlineDB", 1586, "In Online-DB", "Digital"},
    {"Date", 1450, "Datum", "Beschreibung"},
    {"Time", 1020, "Zeit", "Beschreibung"},
    {"Title", 1924, "Titel, Objekt", "Beschreibung"},
    {"State", 1904, "Gemeinde", "Beschreibung"},
    {"Country", 1905, "Amtsbezirk", "Beschreibung"},
    {"Direction", 1906, "Richtung", "Beschreibung"},
    {"CoordY", 1908, "Koordinate Y", "Beschreibung"},
    {"CoordX", 1907, "Koordinate X", "Beschreibung"},
    {"HeightPlace", 1926, "Höhe", "Beschreibung"},
    {"Document", 1913, "Dokument", "Beschreibung 2"},
    {"Shop", 1702, "Verkaufen", "Digital"},
    {"Preisklasse", 1094, "Preisklasse", "Digital"},
    {"Creator", 1484, "Fotograf", "Beschreibung 2"},
    {"CopyInfo", 1451, "Copyright Infos", "Beschreibung 2"},
    {"CopyUrl", 1452, "Copyright URL", "Beschreibung 2"},
    {"ISO", 1510, "ISO", "Einstellungen"},
    {"KeywordTree", 1998, "Stichworthierarchie", "Beschreibung"},
    {"DelFormatDim", 1096, "Seitenverhältnis", "Digital"},
};
}  // namespace

// The index is not checked, so kFlagCount is not a valid argument. The reference points into the
// constant table and stays valid for the whole run.
const CDataField::FlagInfo& CDataField::Info(Flag flag) {
    return kFlags[flag];
}

// The comparison is case-sensitive, so "on" or "1" also reads as 0.
int CDataField::ReadFlag(const CSettingsStore& store, const QString& key) {
    return store.GetString(kSection, key) == QLatin1String("ON") ? 1 : 0;
}

// Any nonzero flag is written as "ON", so a value of 5 comes back as 1 after a save and load.
void CDataField::WriteFlag(CSettingsStore& store, const QString& key, int flag) {
    store.PutString(kSection, key, flag ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

// Replaces all flags, including those changed since the last Save.
void CDataField::Load(const CSettingsStore& store) {
    for (int i = 0; i < kFlagCount; ++i) m_flags[i] = ReadFlag(store, kFlags[i].key);
}

void CDataField::Save(CSettingsStore& store) const {
    // Must be a named local, so that it lives until the function returns and spans all the writes.
    // An unnamed temporary would be gone before the loop starts.
    const CSettingsStore::CBatch batch(store);
    for (int i = 0; i < kFlagCount; ++i) WriteFlag(store, kFlags[i].key, m_flags[i]);
}

}  // namespace zv
