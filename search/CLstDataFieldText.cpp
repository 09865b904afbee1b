// The texts of the picture fields as the picture list prints them.
#include "CLstData.h"
#include "CRecBild.h"
#include "CStringTable.h"
#include "StringIds.h"
#include "T_ODate.h"
#include "ZvText.h"

namespace zv {

namespace {

// A flag has no unset state here: false prints the "no" text, not an empty field.
QString YesNo(bool value) {
    return LoadString(value ? Str::TextYes : Str::TextNo);
}

// The code is an index into texts, so the order of the list must match the stored codes. A code
// outside the list gives an empty text: with four texts, code 3 gives the last one, while 4 and -1
// give nothing.
QString CodeText(int code, std::initializer_list<int> texts) {
    if (code < 0 || code >= static_cast<int>(texts.size())) return {};
    return LoadString(*(texts.begin() + code));
}

// Zero and negative numbers count as not set and leave the field empty instead of printing "0".
QString Positive(qint64 value) {
    return value > 0 ? QString::number(value) : QString();
}

// Coordinates and heights are unset at -1e10.
QString Coordinate(double value, int decimals) {
    // Subtracting 1 leaves a margin above the unset mark: -1e10 fails the test and prints nothing.
    // An ordinary negative value such as -70.5 becomes -71.5, passes and is printed.
    return value - 1 > -1e10 ? FormatShownFixed(value, decimals) : QString();
}

}  // namespace

// Picks one member of the current picture by field type and turns it into text. m_picture is
// dereferenced at once, so it must point to a picture before the call. An unset value becomes an
// empty text, as does a type without a case, such as 25 or 34.
QString CLstData::GetFieldText(int fieldType) {
    const CRecBild& p = *m_picture;
    switch (fieldType) {
        case 1:
            return p.BI_Nummer;
        case 2:
            return p.BI_Datum;
        case 3:
            return p.BI_Ort2;
        case 4:
            return p.BI_Beschreibung;
        case 5:
            return CodeText(p.BI_Format, {Str::FormatPortrait, Str::FormatSquare, Str::FormatLandscape,
                                          Str::FormatPanorama});
        case 6:
            return CodeText(p.BI_Quality,
                            {Str::QualityExcellent, Str::PrintQualityVeryGood, Str::PrintQualityGood,
                             Str::PrintQualitySufficient, Str::PrintQualityInsufficient});
        case 7:
            return ObjectText(p.BI_Kamera);
        case 8:
            return ObjectText(p.BI_Objektiv);
        case 9:
            return Positive(p.BI_Brennweite);
        case 10:
            // Values up to 0.1 count as not set; 2.8 is printed with one decimal.
            return p.BI_Blende > 0.1 ? FormatShownFixed(p.BI_Blende, 1) : QString();
        case 11:
            // Four decimals can show nothing finer than 0.0001, so the limit for an unset value
            // lies there; 0.004 is printed.
            return p.BI_Verschlusszeit > 0.0001 ? FormatShownFixed(p.BI_Verschlusszeit, 4) : QString();
        case 12:
            return ObjectText(p.BI_Film);
        case 13:
            return ObjectText(p.BI_Blitz);
        case 14:
            return ObjectText(p.BI_Filter);
        case 15:
            return p.BI_Korrektur > 0.0001 ? FormatShownFixed(p.BI_Korrektur, 2) : QString();
        case 16:
            return KeywordsText();
        case 17:
            return p.BI_Bemerkungen;
        case 18:
            return p.BI_Standort;
        case 19:
            return YesNo(p.BI_Model);
        case 20:
            return ObjectText(p.BI_Duplikat);
        case 21:
            return ObjectText(p.BI_TypOriginal);
        case 22:
            return ObjectText(p.BI_AufnahmeArt);
        case 23:
            return ObjectText(p.BI_Stativ);
        case 24:
            return ObjectText(p.BI_Zubehoer1);
        case 27:
            return ObjectText(p.BI_KorrekturBlitz);
        case 28:
            return ObjectText(p.BI_PrgBelichtung);
        case 29:
            return ObjectText(p.BI_KorrekturBelichtung);
        case 30:
            return ObjectText(p.BI_ZeitBelichtung);
        case 31:
            return Positive(p.BI_DigiPixBreite);
        case 32:
            return Positive(p.BI_DigiPixHoehe);
        case 33:
            return MediumName(p.BI_DigiMedium);
        case 35:
            return p.BI_DigiFilePict;
        case 39:
            return ObjectText(p.BI_DigiWork);
        case 40:
            return p.BI_WorkNote;
        case 41:
            return YesNo(p.BI_DigiOnlineDB);
        case 42:
            return YesNo(p.BI_Location);
        case 43:
            return p.BI_DocumentName;
        case 44:
            return p.BI_Title;
        case 45: {
            // The date is kept as a day number, and zero or less means no date, so it never
            // reaches the conversion.
            if (p.BI_Date <= 0) return {};
            T_ODate date;
            date.SetDayNumber(p.BI_Date);
            QString text;
            date.Format(text, 0);
            return text;
        }
        case 46:
            // The time is kept in seconds since midnight, with zero or less taken as no time.
            // 49530 gives 49530 / 3600 = 13 and 49530 % 3600 / 60 = 45, printed as "13:45"; the 30
            // seconds left over are dropped, not rounded. Both parts are padded to two digits.
            if (p.BI_Time <= 0) return {};
            return QStringLiteral("%1:%2")
                .arg(p.BI_Time / 3600, 2, 10, QLatin1Char('0'))
                .arg(p.BI_Time % 3600 / 60, 2, 10, QLatin1Char('0'));
        case 47:
            return ObjectText(p.BI_Direction);
        case 48:
            return Coordinate(p.BI_PlaceCoordX, 8);
        case 49:
            return Coordinate(p.BI_PlaceCoordY, 8);
        case 50:
            return Coordinate(p.BI_PlaceHeight, 2);
        case 51:
            return ObjectText(p.BI_State);
        case 52:
            return ObjectText(p.BI_Country);
        case 53:
            return p.BI_Creator;
        case 54:
            return p.BI_CopyrightInfo;
        case 55:
            return p.BI_CopyrightURL;
        case 57:
            return Positive(p.BI_Preisklasse);
        case 58:
            return Positive(p.BI_ISO);
        case 59:
            return ObjectText(p.BI_Zubehoer2);
        default:
            return {};
    }
}

}  // namespace zv
