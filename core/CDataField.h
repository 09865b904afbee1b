/*
 * Keeps one int per input field in a single array whose index is the Flag value. Code that loops
 * over the fields uses Get, Set and Info with a Flag, while code that means one particular field
 * can use its named pair of accessors; both reach the same array element. Changes stay in the
 * object until Save writes them, and Load overwrites them with the stored state. The numbering of
 * Flag therefore holds together the array, the accessors and the table of keys and labels.
 */
#pragma once
#include <QString>
#include <array>

#include "CSettingsStore.h"

namespace zv {

// Which input fields of the picture window are emptied when a new picture is started. Section "Field";
// each flag is stored as the text "ON" or "OFF". Every flag starts at 0.
class CDataField {
  public:
    // The values run from 0 without gaps and serve as array indexes, so no enumerator may be given
    // a number of its own. Their order is that of the table in the source file; insert or move an
    // entry only together with its row. The numbers themselves are not stored, the settings use
    // the keys.
    enum Flag : int {
        kDelBeschreibung,
        // Stored under "Bemerkung", without the "Del" that the keys around it carry.
        kDelBemerkung,
        kDelBlende,
        kDelBlitz,
        kDelBrennweite,
        // The note on date and time, labelled "Datum/Zeit Notiz". The date and the time proper
        // have their own flags, kDelDate and kDelTime.
        kDelDatum,
        kDelFilm,
        kDelFilter,
        kDelFormat,
        kDelKamera,
        // The text field of the exposure correction; kDelBelKorr is the separate flag for the
        // field without "(Text)" in its label.
        kDelKorrektur,
        kDelModel,
        kDelNummer,
        kDelObjektiv,
        kDelOrt,
        kDelQualitaet,
        // The text field of the shutter time. kDelVZeitCB belongs to the other shutter time field,
        // and the two are set independently.
        kDelVZeit,
        kDelAufbewahrung,
        kDelStichwort,
        kDelAufnahmeart,
        kDelBelProg,
        kDelBilddatei,
        kDelBlitzKorr,
        kDelDuplikat,
        // The height in the "Digital" group, beside kDelWidth. The height of the place is
        // kDelHeightPlace, which has the same label in another group.
        kDelHeight,
        kDelBelKorr,
        kDelMedium,
        kDelOriginal,
        kDelStativ,
        kDelWidth,
        kDelWork,
        kDelWorkTxt,
        kDelZubehoer1,
        // This flag and the next are the two with an empty group. They are loaded and saved like
        // the others.
        kDelZubehoer2,
        kDelZubehoer3,
        kDelVZeitCB,
        kDelLocation,
        kDelOnlineDB,
        // From here to kDelKeywordTree the stored keys lack the "Del" of the enumerator, for
        // example "Date" and "ISO". A key can therefore not be formed from the name; take it from
        // Info.
        kDelDate,
        kDelTime,
        kDelTitle,
        // Labelled "Gemeinde", and kDelCountry "Amtsbezirk", so the words on the page differ from
        // the names used in code.
        kDelState,
        kDelCountry,
        kDelDirection,
        // Y stands before X here and in the table. Sorting only one of them would exchange the two
        // settings.
        kDelCoordY,
        kDelCoordX,
        kDelHeightPlace,
        kDelDocument,
        kDelShop,
        kDelPreisklasse,
        kDelCreator,
        kDelCopyInfo,
        kDelCopyUrl,
        kDelIso,
        kDelKeywordTree,
        kDelFormatDim,
        // Not a flag but the number of flags, 56 at present. It sizes both the array and the table
        // and has to stay last.
        kFlagCount
    };

    // A flag's key, and the check box that shows it on the input-field options page (id, text, group
    // box; an empty group for the two hidden boxes).
    struct FlagInfo {
        // The name of the entry in section "Field". It has to be unique, or two flags would
        // overwrite each other's setting.
        const char* key;
        int checkBoxId;
        const char* label;
        const char* group;
    };
    // For callers that need the check box or the key of a flag, such as a loop from 0 to
    // kFlagCount - 1 with a cast to Flag.
    static const FlagInfo& Info(Flag flag);

    CDataField() = default;
    virtual ~CDataField() = default;

    // Reads every flag anew; nothing of the former state is kept.
    void Load(const CSettingsStore& store);
    // Writes every flag, changed or not, so the store afterwards holds an explicit "ON" or "OFF"
    // for each key.
    void Save(CSettingsStore& store) const;
    // 1 when the stored text is exactly "ON", else 0.
    static int ReadFlag(const CSettingsStore& store, const QString& key);
    // The inverse of ReadFlag for 0 and 1. Both are static, so a single flag can be read or
    // written without an object.
    static void WriteFlag(CSettingsStore& store, const QString& key, int flag);

    // Unchecked like Set: kFlagCount or a wrong cast would reach outside the array.
    int Get(Flag flag) const { return m_flags[flag]; }
    // Stores the int as given. Test a flag for nonzero rather than for equality with 1, since
    // other values become 1 only through Save and Load.
    void Set(Flag flag, int value) { m_flags[flag] = value; }

    // The named accessors from here on are shorthand for Get and Set with a fixed flag. A new pair
    // must name the same enumerator in both halves, as the compiler cannot notice a mismatch.
    int GetDelBeschreibung() const { return m_flags[kDelBeschreibung]; }
    void SetDelBeschreibung(int value) { m_flags[kDelBeschreibung] = value; }
    int GetDelBemerkung() const { return m_flags[kDelBemerkung]; }
    void SetDelBemerkung(int value) { m_flags[kDelBemerkung] = value; }
    int GetDelBlende() const { return m_flags[kDelBlende]; }
    void SetDelBlende(int value) { m_flags[kDelBlende] = value; }
    int GetDelBlitz() const { return m_flags[kDelBlitz]; }
    void SetDelBlitz(int value) { m_flags[kDelBlitz] = value; }
    int GetDelBrennweite() const { return m_flags[kDelBrennweite]; }
    void SetDelBrennweite(int value) { m_flags[kDelBrennweite] = value; }
    int GetDelDatum() const { return m_flags[kDelDatum]; }
    void SetDelDatum(int value) { m_flags[kDelDatum] = value; }
    int GetDelFilm() const { return m_flags[kDelFilm]; }
    void SetDelFilm(int value) { m_flags[kDelFilm] = value; }
    int GetDelFilter() const { return m_flags[kDelFilter]; }
    void SetDelFilter(int value) { m_flags[kDelFilter] = value; }
    int GetDelFormat() const { return m_flags[kDelFormat]; }
    void SetDelFormat(int value) { m_flags[kDelFormat] = value; }
    int GetDelKamera() const { return m_flags[kDelKamera]; }
    void SetDelKamera(int value) { m_flags[kDelKamera] = value; }
    int GetDelKorrektur() const { return m_flags[kDelKorrektur]; }
    void SetDelKorrektur(int value) { m_flags[kDelKorrektur] = value; }
    int GetDelModel() const { return m_flags[kDelModel]; }
    void SetDelModel(int value) { m_flags[kDelModel] = value; }
    int GetDelNummer() const { return m_flags[kDelNummer]; }
    void SetDelNummer(int value) { m_flags[kDelNummer] = value; }
    int GetDelObjektiv() const { return m_flags[kDelObjektiv]; }
    void SetDelObjektiv(int value) { m_flags[kDelObjektiv] = value; }
    int GetDelOrt() const { return m_flags[kDelOrt]; }
    void SetDelOrt(int value) { m_flags[kDelOrt] = value; }
    int GetDelQualitaet() const { return m_flags[kDelQualitaet]; }
    void SetDelQualitaet(int value) { m_flags[kDelQualitaet] = value; }
    int GetDelVZeit() const { return m_flags[kDelVZeit]; }
    void SetDelVZeit(int value) { m_flags[kDelVZeit] = value; }
    int GetDelAufbewahrung() const { return m_flags[kDelAufbewahrung]; }
    void SetDelAufbewahrung(int value) { m_flags[kDelAufbewahrung] = value; }
    int GetDelStichwort() const { return m_flags[kDelStichwort]; }
    void SetDelStichwort(int value) { m_flags[kDelStichwort] = value; }
    int GetDelAufnahmeart() const { return m_flags[kDelAufnahmeart]; }
    void SetDelAufnahmeart(int value) { m_flags[kDelAufnahmeart] = value; }
    int GetDelBelProg() const { return m_flags[kDelBelProg]; }
    void SetDelBelProg(int value) { m_flags[kDelBelProg] = value; }
    int GetDelBilddatei() const { return m_flags[kDelBilddatei]; }
    void SetDelBilddatei(int value) { m_flags[kDelBilddatei] = value; }
    int GetDelBlitzKorr() const { return m_flags[kDelBlitzKorr]; }
    void SetDelBlitzKorr(int value) { m_flags[kDelBlitzKorr] = value; }
    int GetDelDuplikat() const { return m_flags[kDelDuplikat]; }
    void SetDelDuplikat(int value) { m_flags[kDelDuplikat] = value; }
    int GetDelHeight() const { return m_flags[kDelHeight]; }
    void SetDelHeight(int value) { m_flags[kDelHeight] = value; }
    int GetDelBelKorr() const { return m_flags[kDelBelKorr]; }
    void SetDelBelKorr(int value) { m_flags[kDelBelKorr] = value; }
    int GetDelMedium() const { return m_flags[kDelMedium]; }
    void SetDelMedium(int value) { m_flags[kDelMedium] = value; }
    int GetDelOriginal() const { return m_flags[kDelOriginal]; }
    void SetDelOriginal(int value) { m_flags[kDelOriginal] = value; }
    int GetDelStativ() const { return m_flags[kDelStativ]; }
    void SetDelStativ(int value) { m_flags[kDelStativ] = value; }
    int GetDelWidth() const { return m_flags[kDelWidth]; }
    void SetDelWidth(int value) { m_flags[kDelWidth] = value; }
    int GetDelWork() const { return m_flags[kDelWork]; }
    void SetDelWork(int value) { m_flags[kDelWork] = value; }
    int GetDelWorkTxt() const { return m_flags[kDelWorkTxt]; }
    void SetDelWorkTxt(int value) { m_flags[kDelWorkTxt] = value; }
    int GetDelZubehoer1() const { return m_flags[kDelZubehoer1]; }
    void SetDelZubehoer1(int value) { m_flags[kDelZubehoer1] = value; }
    int GetDelZubehoer2() const { return m_flags[kDelZubehoer2]; }
    void SetDelZubehoer2(int value) { m_flags[kDelZubehoer2] = value; }
    int GetDelZubehoer3() const { return m_flags[kDelZubehoer3]; }
    void SetDelZubehoer3(int value) { m_flags[kDelZubehoer3] = value; }
    int GetDelVZeitCB() const { return m_flags[kDelVZeitCB]; }
    void SetDelVZeitCB(int value) { m_flags[kDelVZeitCB] = value; }
    int GetDelLocation() const { return m_flags[kDelLocation]; }
    void SetDelLocation(int value) { m_flags[kDelLocation] = value; }
    int GetDelOnlineDB() const { return m_flags[kDelOnlineDB]; }
    void SetDelOnlineDB(int value) { m_flags[kDelOnlineDB] = value; }
    int GetDelDate() const { return m_flags[kDelDate]; }
    void SetDelDate(int value) { m_flags[kDelDate] = value; }
    int GetDelTime() const { return m_flags[kDelTime]; }
    void SetDelTime(int value) { m_flags[kDelTime] = value; }
    int GetDelTitle() const { return m_flags[kDelTitle]; }
    void SetDelTitle(int value) { m_flags[kDelTitle] = value; }
    int GetDelState() const { return m_flags[kDelState]; }
    void SetDelState(int value) { m_flags[kDelState] = value; }
    int GetDelCountry() const { return m_flags[kDelCountry]; }
    void SetDelCountry(int value) { m_flags[kDelCountry] = value; }
    int GetDelDirection() const { return m_flags[kDelDirection]; }
    void SetDelDirection(int value) { m_flags[kDelDirection] = value; }
    int GetDelCoordY() const { return m_flags[kDelCoordY]; }
    void SetDelCoordY(int value) { m_flags[kDelCoordY] = value; }
    int GetDelCoordX() const { return m_flags[kDelCoordX]; }
    void SetDelCoordX(int value) { m_flags[kDelCoordX] = value; }
    int GetDelHeightPlace() const { return m_flags[kDelHeightPlace]; }
    void SetDelHeightPlace(int value) { m_flags[kDelHeightPlace] = value; }
    int GetDelDocument() const { return m_flags[kDelDocument]; }
    void SetDelDocument(int value) { m_flags[kDelDocument] = value; }
    int GetDelShop() const { return m_flags[kDelShop]; }
    void SetDelShop(int value) { m_flags[kDelShop] = value; }
    int GetDelPreisklasse() const { return m_flags[kDelPreisklasse]; }
    void SetDelPreisklasse(int value) { m_flags[kDelPreisklasse] = value; }
    int GetDelCreator() const { return m_flags[kDelCreator]; }
    void SetDelCreator(int value) { m_flags[kDelCreator] = value; }
    int GetDelCopyInfo() const { return m_flags[kDelCopyInfo]; }
    void SetDelCopyInfo(int value) { m_flags[kDelCopyInfo] = value; }
    int GetDelCopyUrl() const { return m_flags[kDelCopyUrl]; }
    void SetDelCopyUrl(int value) { m_flags[kDelCopyUrl] = value; }
    int GetDelIso() const { return m_flags[kDelIso]; }
    void SetDelIso(int value) { m_flags[kDelIso] = value; }
    int GetDelKeywordTree() const { return m_flags[kDelKeywordTree]; }
    void SetDelKeywordTree(int value) { m_flags[kDelKeywordTree] = value; }
    int GetDelFormatDim() const { return m_flags[kDelFormatDim]; }
    void SetDelFormatDim(int value) { m_flags[kDelFormatDim] = value; }

  private:
    // The braces set all elements to 0. Without them a default-constructed object would hold
    // indeterminate values until Load.
    std::array<int, kFlagCount> m_flags{};
};

}  // namespace zv
