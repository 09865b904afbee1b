#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

namespace zv {

// The picture default values: one per column of "Tbl_Bild" except BI_Nummer and BI_Nr, kept in the user's
// file "BildDefault.xml". A new picture takes them over. Until a file is read or values are set, the
// columns with an unset marker hold it (-1, or -10000000000 for the place values), all others 0 or "".
class CDataDefault {
  public:
    // The marker of an unset place coordinate or height.
    static constexpr double kNoPlaceValue = -10000000000.0;
    // The name of the file in the user's settings folder.
    static const QString kFileName;

    CDataDefault() = default;
    virtual ~CDataDefault() = default;
    CDataDefault(const CDataDefault&) = default;
    CDataDefault& operator=(const CDataDefault&) = default;

    // Refused files: larger than this, or elements nested deeper.
    static constexpr qint64 kMaxFileSize = 1 << 20;
    static constexpr int kMaxDepth = 16;

    // Takes the values of the file's elements; values of missing elements stay. A file that is missing or
    // not well-formed XML, too large or nested too deeply changes nothing; for a file that exists but is
    // refused, problem (when given) receives the path and the reason. Returns 0.
    int Read(const QString& path, QString* problem = nullptr);
    // Writes all values to path, replacing the file whole. Returns 0, or 1 when the file cannot be written
    // (the old file then stays as it was, and reason, when given, receives the system's text).
    int Write(const QString& path, QString* reason = nullptr) const;

    // The element names in file order.
    static QStringList ElementNames();
    // The value of an element by its name (a QString, qint16, qint32, bool or double); invalid for an
    // unknown name.
    QVariant GetElement(const QString& name) const;
    // Converts value to the element's type and stores it; false for an unknown name.
    bool SetElement(const QString& name, const QVariant& value);

    static QString BoolToText(bool value);
    // True only for the text "true".
    static bool TextToBool(const QString& text);

    bool operator==(const CDataDefault& other) const = default;

    QString GetDatum() const { return m_Datum; }
    void SetDatum(const QString& value) { m_Datum = value; }
    QString GetBeschreibung() const { return m_Beschreibung; }
    void SetBeschreibung(const QString& value) { m_Beschreibung = value; }
    qint16 GetFormat() const { return m_Format; }
    void SetFormat(qint16 value) { m_Format = value; }
    qint16 GetQuality() const { return m_Quality; }
    void SetQuality(qint16 value) { m_Quality = value; }
    qint16 GetKamera() const { return m_Kamera; }
    void SetKamera(qint16 value) { m_Kamera = value; }
    qint16 GetObjektiv() const { return m_Objektiv; }
    void SetObjektiv(qint16 value) { m_Objektiv = value; }
    qint16 GetFilm() const { return m_Film; }
    void SetFilm(qint16 value) { m_Film = value; }
    qint16 GetBlitz() const { return m_Blitz; }
    void SetBlitz(qint16 value) { m_Blitz = value; }
    qint16 GetFilter() const { return m_Filter; }
    void SetFilter(qint16 value) { m_Filter = value; }
    qint16 GetBrennweite() const { return m_Brennweite; }
    void SetBrennweite(qint16 value) { m_Brennweite = value; }
    double GetBlende() const { return m_Blende; }
    void SetBlende(double value) { m_Blende = value; }
    double GetKorrektur() const { return m_Korrektur; }
    void SetKorrektur(double value) { m_Korrektur = value; }
    double GetVerschlusszeit() const { return m_Verschlusszeit; }
    void SetVerschlusszeit(double value) { m_Verschlusszeit = value; }
    bool GetModel() const { return m_Model; }
    void SetModel(bool value) { m_Model = value; }
    qint32 GetProgramm() const { return m_Programm; }
    void SetProgramm(qint32 value) { m_Programm = value; }
    QString GetStandort() const { return m_Standort; }
    void SetStandort(const QString& value) { m_Standort = value; }
    QString GetBemerkungen() const { return m_Bemerkungen; }
    void SetBemerkungen(const QString& value) { m_Bemerkungen = value; }
    qint16 GetAufnahmeArt() const { return m_AufnahmeArt; }
    void SetAufnahmeArt(qint16 value) { m_AufnahmeArt = value; }
    qint16 GetDigiMedium() const { return m_DigiMedium; }
    void SetDigiMedium(qint16 value) { m_DigiMedium = value; }
    qint16 GetDuplikat() const { return m_Duplikat; }
    void SetDuplikat(qint16 value) { m_Duplikat = value; }
    QString GetFilmnummer() const { return m_Filmnummer; }
    void SetFilmnummer(const QString& value) { m_Filmnummer = value; }
    qint16 GetKorrekturBelichtung() const { return m_KorrekturBelichtung; }
    void SetKorrekturBelichtung(qint16 value) { m_KorrekturBelichtung = value; }
    qint16 GetKorrekturBlitz() const { return m_KorrekturBlitz; }
    void SetKorrekturBlitz(qint16 value) { m_KorrekturBlitz = value; }
    qint16 GetPrgBelichtung() const { return m_PrgBelichtung; }
    void SetPrgBelichtung(qint16 value) { m_PrgBelichtung = value; }
    qint16 GetStativ() const { return m_Stativ; }
    void SetStativ(qint16 value) { m_Stativ = value; }
    qint16 GetTypOriginal() const { return m_TypOriginal; }
    void SetTypOriginal(qint16 value) { m_TypOriginal = value; }
    qint16 GetZeitBelichtung() const { return m_ZeitBelichtung; }
    void SetZeitBelichtung(qint16 value) { m_ZeitBelichtung = value; }
    qint16 GetZubehoer1() const { return m_Zubehoer1; }
    void SetZubehoer1(qint16 value) { m_Zubehoer1 = value; }
    qint16 GetZubehoer2() const { return m_Zubehoer2; }
    void SetZubehoer2(qint16 value) { m_Zubehoer2 = value; }
    qint16 GetZubehoer3() const { return m_Zubehoer3; }
    void SetZubehoer3(qint16 value) { m_Zubehoer3 = value; }
    qint32 GetDatumCr() const { return m_DatumCr; }
    void SetDatumCr(qint32 value) { m_DatumCr = value; }
    qint32 GetDatumMod() const { return m_DatumMod; }
    void SetDatumMod(qint32 value) { m_DatumMod = value; }
    qint16 GetDigiWork() const { return m_DigiWork; }
    void SetDigiWork(qint16 value) { m_DigiWork = value; }
    QString GetWorkNote() const { return m_WorkNote; }
    void SetWorkNote(const QString& value) { m_WorkNote = value; }
    bool GetDigiOnlineDB() const { return m_DigiOnlineDB; }
    void SetDigiOnlineDB(bool value) { m_DigiOnlineDB = value; }
    bool GetLocation() const { return m_Location; }
    void SetLocation(bool value) { m_Location = value; }
    qint16 GetDigiFlip() const { return m_DigiFlip; }
    void SetDigiFlip(qint16 value) { m_DigiFlip = value; }
    qint16 GetDigiRotate() const { return m_DigiRotate; }
    void SetDigiRotate(qint16 value) { m_DigiRotate = value; }
    QString GetOrt2() const { return m_Ort2; }
    void SetOrt2(const QString& value) { m_Ort2 = value; }
    bool GetImportNew() const { return m_ImportNew; }
    void SetImportNew(bool value) { m_ImportNew = value; }
    qint32 GetDatumExact() const { return m_DatumExact; }
    void SetDatumExact(qint32 value) { m_DatumExact = value; }
    QString GetDigiFilePict() const { return m_DigiFilePict; }
    void SetDigiFilePict(const QString& value) { m_DigiFilePict = value; }
    QString GetCopyrightInfo() const { return m_CopyrightInfo; }
    void SetCopyrightInfo(const QString& value) { m_CopyrightInfo = value; }
    QString GetCopyrightURL() const { return m_CopyrightURL; }
    void SetCopyrightURL(const QString& value) { m_CopyrightURL = value; }
    qint32 GetCountry() const { return m_Country; }
    void SetCountry(qint32 value) { m_Country = value; }
    QString GetCreator() const { return m_Creator; }
    void SetCreator(const QString& value) { m_Creator = value; }
    qint32 GetDate() const { return m_Date; }
    void SetDate(qint32 value) { m_Date = value; }
    qint32 GetDirection() const { return m_Direction; }
    void SetDirection(qint32 value) { m_Direction = value; }
    QString GetDocumentName() const { return m_DocumentName; }
    void SetDocumentName(const QString& value) { m_DocumentName = value; }
    qint32 GetISO() const { return m_ISO; }
    void SetISO(qint32 value) { m_ISO = value; }
    qint32 GetObject() const { return m_Object; }
    void SetObject(qint32 value) { m_Object = value; }
    double GetPlaceCoordX() const { return m_PlaceCoordX; }
    void SetPlaceCoordX(double value) { m_PlaceCoordX = value; }
    double GetPlaceCoordY() const { return m_PlaceCoordY; }
    void SetPlaceCoordY(double value) { m_PlaceCoordY = value; }
    double GetPlaceHeight() const { return m_PlaceHeight; }
    void SetPlaceHeight(double value) { m_PlaceHeight = value; }
    qint32 GetState() const { return m_State; }
    void SetState(qint32 value) { m_State = value; }
    qint32 GetTime() const { return m_Time; }
    void SetTime(qint32 value) { m_Time = value; }
    QString GetTitle() const { return m_Title; }
    void SetTitle(const QString& value) { m_Title = value; }
    QString GetUser1() const { return m_User1; }
    void SetUser1(const QString& value) { m_User1 = value; }
    QString GetUser2() const { return m_User2; }
    void SetUser2(const QString& value) { m_User2 = value; }
    QString GetUser3() const { return m_User3; }
    void SetUser3(const QString& value) { m_User3 = value; }
    bool GetDigiShop() const { return m_DigiShop; }
    void SetDigiShop(bool value) { m_DigiShop = value; }
    qint32 GetDigiPixBreite() const { return m_DigiPixBreite; }
    void SetDigiPixBreite(qint32 value) { m_DigiPixBreite = value; }
    qint32 GetDigiPixHoehe() const { return m_DigiPixHoehe; }
    void SetDigiPixHoehe(qint32 value) { m_DigiPixHoehe = value; }
    bool GetEventPic() const { return m_EventPic; }
    void SetEventPic(bool value) { m_EventPic = value; }
    qint16 GetPreisklasse() const { return m_Preisklasse; }
    void SetPreisklasse(qint16 value) { m_Preisklasse = value; }

  private:
    friend struct CDataDefaultElements;
    // The picture field table names the member of each field.
    friend struct CPictureFieldRows;

    QString m_Datum;
    QString m_Beschreibung;
    qint16 m_Format = 0;
    qint16 m_Quality = 0;
    qint16 m_Kamera = 0;
    qint16 m_Objektiv = 0;
    qint16 m_Film = 0;
    qint16 m_Blitz = 0;
    qint16 m_Filter = 0;
    qint16 m_Brennweite = 0;
    double m_Blende = 0;
    double m_Korrektur = 0;
    double m_Verschlusszeit = 0;
    bool m_Model = false;
    qint32 m_Programm = 0;
    QString m_Standort;
    QString m_Bemerkungen;
    qint16 m_AufnahmeArt = 0;
    qint16 m_DigiMedium = 0;
    qint16 m_Duplikat = 0;
    QString m_Filmnummer;
    qint16 m_KorrekturBelichtung = 0;
    qint16 m_KorrekturBlitz = 0;
    qint16 m_PrgBelichtung = 0;
    qint16 m_Stativ = 0;
    qint16 m_TypOriginal = 0;
    qint16 m_ZeitBelichtung = 0;
    qint16 m_Zubehoer1 = 0;
    qint16 m_Zubehoer2 = 0;
    qint16 m_Zubehoer3 = 0;
    qint32 m_DatumCr = 0;
    qint32 m_DatumMod = 0;
    qint16 m_DigiWork = 0;
    QString m_WorkNote;
    bool m_DigiOnlineDB = false;
    bool m_Location = false;
    qint16 m_DigiFlip = 0;
    qint16 m_DigiRotate = 0;
    QString m_Ort2;
    bool m_ImportNew = false;
    qint32 m_DatumExact = 0;
    QString m_DigiFilePict;
    QString m_CopyrightInfo;
    QString m_CopyrightURL;
    qint32 m_Country = -1;
    QString m_Creator;
    qint32 m_Date = -1;
    qint32 m_Direction = -1;
    QString m_DocumentName;
    qint32 m_ISO = -1;
    qint32 m_Object = -1;
    double m_PlaceCoordX = kNoPlaceValue;
    double m_PlaceCoordY = kNoPlaceValue;
    double m_PlaceHeight = kNoPlaceValue;
    qint32 m_State = -1;
    qint32 m_Time = -1;
    QString m_Title;
    QString m_User1;
    QString m_User2;
    QString m_User3;
    bool m_DigiShop = false;
    qint32 m_DigiPixBreite = 0;
    qint32 m_DigiPixHoehe = 0;
    bool m_EventPic = false;
    qint16 m_Preisklasse = 0;
};

}  // namespace zv
