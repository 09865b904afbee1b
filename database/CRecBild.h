#pragma once
#include <functional>

#include "CRecordset.h"

namespace zv {

class CDataDefault;

// "Tbl_Bild": one row per picture. Members in column order; unset markers -1 and -10000000000.0.
class CRecBild : public CRecordset {
  public:
    explicit CRecBild(const QString& databasePath);

    QString GetDefaultSQL() const override { return QStringLiteral("[Tbl_Bild]"); }

    int DeleteAll();
    // Highest BI_Nr + 1, 1 on an empty table; the record object stays on the last row.
    qint32 GetNewNr();
    // Sets BI_DigiMedium to 0 in every row from the first on (current order) that has the medium.
    void ClearMedium(qint16 medium);
    // Walks in picture-number order; with filter 1 only pictures of the medium. rowPassed (a progress
    // window's step), when given, is called once per row passed.
    bool MoveFirstByNummer(int filter, qint16 medium, const std::function<void()>& rowPassed = {});
    bool MoveNextByNummer(int filter, qint16 medium, const std::function<void()>& rowPassed = {});
    bool SeekNr(qint32 nr);
    // Writes every default value into its column by the picture field table (after AddNew: a new
    // picture takes the defaults over). Number and key have no default and stay.
    void TakeDefaults(const CDataDefault& defaults);
    // By picture number; letter case does not count.
    bool SeekNummer(const QString& nummer);

    QString BI_Nummer;
    QString BI_Datum;
    QString BI_Beschreibung;
    qint16 BI_Format = 0;
    qint16 BI_Quality = 0;
    qint16 BI_Kamera = 0;
    qint16 BI_Objektiv = 0;
    qint16 BI_Film = 0;
    qint16 BI_Blitz = 0;
    qint16 BI_Filter = 0;
    qint16 BI_Brennweite = 0;
    double BI_Blende = 0;
    double BI_Korrektur = 0;
    double BI_Verschlusszeit = 0;
    bool BI_Model = false;
    qint32 BI_Programm = 0;
    QString BI_Standort;
    qint32 BI_Nr = 0;
    QString BI_Bemerkungen;
    qint16 BI_AufnahmeArt = 0;
    qint16 BI_DigiMedium = 0;
    qint16 BI_Duplikat = 0;
    QString BI_Filmnummer;
    qint16 BI_KorrekturBelichtung = 0;
    qint16 BI_KorrekturBlitz = 0;
    qint16 BI_PrgBelichtung = 0;
    qint16 BI_Stativ = 0;
    qint16 BI_TypOriginal = 0;
    qint16 BI_ZeitBelichtung = 0;
    qint16 BI_Zubehoer1 = 0;
    qint16 BI_Zubehoer2 = 0;
    qint16 BI_Zubehoer3 = 0;
    qint32 BI_DatumCr = 0;
    qint32 BI_DatumMod = 0;
    qint16 BI_DigiWork = 0;
    QString BI_WorkNote;
    bool BI_DigiOnlineDB = false;
    bool BI_Location = false;
    qint16 BI_DigiFlip = 0;
    qint16 BI_DigiRotate = 0;
    QString BI_Ort2;
    bool BI_ImportNew = false;
    qint32 BI_DatumExact = 0;
    QString BI_DigiFilePict;
    QString BI_CopyrightInfo;
    QString BI_CopyrightURL;
    qint32 BI_Country = -1;
    QString BI_Creator;
    qint32 BI_Date = -1;
    qint32 BI_Direction = -1;
    QString BI_DocumentName;
    qint32 BI_ISO = -1;
    qint32 BI_Object = -1;
    double BI_PlaceCoordX = -10000000000.0;
    double BI_PlaceCoordY = -10000000000.0;
    double BI_PlaceHeight = -10000000000.0;
    qint32 BI_State = -1;
    qint32 BI_Time = -1;
    QString BI_Title;
    QString BI_User1;
    QString BI_User2;
    QString BI_User3;
    bool BI_DigiShop = false;
    qint32 BI_DigiPixBreite = 0;
    qint32 BI_DigiPixHoehe = 0;
    bool BI_EventPic = false;
    qint16 BI_Preisklasse = 0;

  protected:
    void DoFieldExchange(CFieldExchange& fx) override;

  private:
    bool SkipToMedium(int filter, qint16 medium, const std::function<void()>& rowPassed);
};

}  // namespace zv
