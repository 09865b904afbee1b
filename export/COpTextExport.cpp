#include "COpTextExport.h"

#include <QHash>
#include <QStringList>
#include <optional>

#include "CRecBild.h"
#include "CRecLnkBildStichwort.h"
#include "CRecMedium.h"
#include "CRecObject.h"
#include "CRecStichwort.h"
#include "CStringTable.h"
#include "CWholeFile.h"
#include "KvTextValue.h"
#include "PictureFields.h"
#include "StringIds.h"
#include "T_ODate.h"
#include "ZvText.h"

namespace zv {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString CodeText(int code, std::initializer_list<int> texts) {
    if (code < 0 || code >= static_cast<int>(texts.size())) return {};
    return LoadString(*(texts.begin() + code));
}

QString Flag(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Coordinates and heights are unset at -1e10.
QString Coordinate(double value) {
    return value - 1 > -1e10 ? QString::number(value, 'f', 8) : QString();
}

QString DateText(qint32 dayNumber) {
    if (dayNumber < 0) return {};
    T_ODate date;
    date.SetDayNumber(dayNumber);
    return QStringLiteral("%1.%2.%3").arg(date.GetDay()).arg(date.GetMonth()).arg(date.GetYear());
}

// Hours and minutes; seconds only when there are any, so that they survive the way back.
QString TimeText(qint32 seconds) {
    if (seconds < 0) return {};
    QString text = QStringLiteral("%1:%2")
                       .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                       .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'));
    if (seconds % 60 != 0) text += QStringLiteral(":%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return text;
}

}  // namespace

// The record sets and lookups of one run; names of objects, media and keywords are read once each.
class COpTextExport::CWriter {
  public:
    CWriter(const COpTextExport& op, const QString& databasePath)
        : m_op(op),
          m_pictures(databasePath),
          m_objects(databasePath),
          m_media(databasePath),
          m_links(databasePath),
          m_keywords(databasePath) {
        m_pictures.Open();
        m_objects.Open();
        m_media.Open();
        m_links.Open();
        m_keywords.Open();
        m_breaks.replaceByBlank = op.m_replaceCrLf;
        m_breaks.sign = op.m_lineFeedSign;
        m_anyPicture = !m_pictures.IsTableEmpty();
    }

    // The picture's values in column order; none when it is not in the archive.
    std::optional<QStringList> Values(qint32 pictureNr) {
        if (!m_anyPicture || !m_pictures.SeekNr(pictureNr)) return std::nullopt;
        QStringList values;
        values.reserve(static_cast<qsizetype>(m_op.m_fields.size()));
        for (const int field : m_op.m_fields) values.append(Value(field));
        return values;
    }

  private:
    QString Text(const QString& value, bool signField = false) const {
        return KvTextValue(value, m_op.m_qualifier, signField, m_breaks);
    }

    // An object's name, qualified; empty when there is no such object.
    QString Object(qint32 nr) {
        auto found = m_objectNames.constFind(nr);
        if (found == m_objectNames.constEnd()) {
            std::optional<QString> name;
            if (nr >= -32768 && nr <= 32767 && m_objects.SeekNr(static_cast<qint16>(nr)))
                name = m_objects.OB_Name;
            found = m_objectNames.insert(nr, name);
        }
        return found->has_value() ? Text(**found) : QString();
    }

    QString MediumPath(qint16 nr) {
        auto found = m_mediumPaths.constFind(nr);
        if (found == m_mediumPaths.constEnd())
            found = m_mediumPaths.insert(nr, m_media.SeekNr(nr) ? m_media.ME_Path : QString());
        return *found;
    }

    // The names of the picture's keywords in ascending keyword number, joined by the keyword delimiter.
    QString Keywords() {
        QStringList names;
        const qint32 picture = m_pictures.BI_Nr;
        if (m_links.SeekFirstOfBild(picture)) {
            while (!m_links.IsEOF() && m_links.LBS_BildNr == picture) {
                const qint32 keyword = m_links.LBS_StichwortNr;
                auto found = m_keywordNames.constFind(keyword);
                if (found == m_keywordNames.constEnd()) {
                    std::optional<QString> name;
                    if (m_keywords.SeekNr(keyword)) name = m_keywords.ST_Name;
                    found = m_keywordNames.insert(keyword, name);
                }
                if (found->has_value()) names.append(**found);
                m_links.MoveNext();
            }
        }
        return Text(names.join(m_op.m_keyDelimiter));
    }

    QString Value(int field) {
        const CRecBild& p = m_pictures;
        switch (static_cast<EPictureField>(field)) {
            case EPictureField::Number:
                return Text(p.BI_Nummer);
            case EPictureField::DateNote:
                return Text(p.BI_Datum);
            case EPictureField::Place:
                return Text(p.BI_Ort2);
            case EPictureField::Description:
                return Text(p.BI_Beschreibung, true);
            case EPictureField::Format:
                return CodeText(p.BI_Format, {Str::FormatPortrait, Str::FormatSquare, Str::FormatLandscape,
                                              Str::FormatPanorama});
            case EPictureField::Quality:
                return CodeText(p.BI_Quality,
                                {Str::QualityExcellent, Str::PrintQualityVeryGood, Str::PrintQualityGood,
                                 Str::PrintQualitySufficient, Str::PrintQualityInsufficient});
            case EPictureField::Camera:
                return Object(p.BI_Kamera);
            case EPictureField::Lens:
                return Object(p.BI_Objektiv);
            case EPictureField::FocalLength:
                return QString::number(p.BI_Brennweite);
            case EPictureField::Aperture:
                return QString::number(p.BI_Blende, 'f', 1);
            case EPictureField::ShutterTime:
                return QString::number(p.BI_Verschlusszeit, 'f', 3);
            case EPictureField::Film:
                return Object(p.BI_Film);
            case EPictureField::Flash:
                return Object(p.BI_Blitz);
            case EPictureField::Filter:
                return Object(p.BI_Filter);
            case EPictureField::Correction:
                return QString::number(p.BI_Korrektur, 'f', 3);
            case EPictureField::Keywords:
                return Keywords();
            case EPictureField::Remarks:
                return Text(p.BI_Bemerkungen, true);
            case EPictureField::Storage:
                return Text(p.BI_Standort);
            case EPictureField::ModelReleased:
                return Flag(p.BI_Model);
            case EPictureField::Duplicate:
                return Object(p.BI_Duplikat);
            case EPictureField::Original:
                return Object(p.BI_TypOriginal);
            case EPictureField::ShotType:
                return Object(p.BI_AufnahmeArt);
            case EPictureField::Tripod:
                return Object(p.BI_Stativ);
            case EPictureField::Accessory:
                return Object(p.BI_Zubehoer1);
            case EPictureField::FlashCorrection:
                return Object(p.BI_KorrekturBlitz);
            case EPictureField::ExposureProgram:
                return Object(p.BI_PrgBelichtung);
            case EPictureField::ExposureCorrection:
                return Object(p.BI_KorrekturBelichtung);
            case EPictureField::ShutterTimeChoice:
                return Object(p.BI_ZeitBelichtung);
            case EPictureField::PixelWidth:
                return QString::number(p.BI_DigiPixBreite);
            case EPictureField::PixelHeight:
                return QString::number(p.BI_DigiPixHoehe);
            case EPictureField::Medium:
                return Text(MediumPath(p.BI_DigiMedium));
            case EPictureField::ImageFile:
                return Text(p.BI_DigiFilePict);
            case EPictureField::Processing:
                return Object(p.BI_DigiWork);
            case EPictureField::ProcessingNote:
                return Text(p.BI_WorkNote, true);
            case EPictureField::OnlineDatabase:
                return Flag(p.BI_DigiOnlineDB);
            case EPictureField::LocationReleased:
                return Flag(p.BI_Location);
            case EPictureField::DocumentName:
                return Text(p.BI_DocumentName);
            case EPictureField::Title:
                return Text(p.BI_Title);
            case EPictureField::Date:
                return Text(DateText(p.BI_Date));
            case EPictureField::Time:
                return Text(TimeText(p.BI_Time));
            case EPictureField::Direction:
                return Object(p.BI_Direction);
            case EPictureField::CoordinateX:
                return Coordinate(p.BI_PlaceCoordX);
            case EPictureField::CoordinateY:
                return Coordinate(p.BI_PlaceCoordY);
            case EPictureField::PlaceHeight:
                return Coordinate(p.BI_PlaceHeight);
            case EPictureField::State:
                return Object(p.BI_State);
            case EPictureField::Country:
                return Object(p.BI_Country);
            case EPictureField::Creator:
                return Text(p.BI_Creator);
            case EPictureField::CopyrightInfo:
                return Text(p.BI_CopyrightInfo);
            case EPictureField::CopyrightUrl:
                return Text(p.BI_CopyrightURL);
            case EPictureField::ForSale:
                return Flag(p.BI_DigiShop);
            case EPictureField::PriceClass:
                return QString::number(p.BI_Preisklasse);
            case EPictureField::Iso:
                return QString::number(p.BI_ISO);
            // The aspect-ratio object is stored in the second accessory's column.
            case EPictureField::AspectRatio:
                return Object(p.BI_Zubehoer2);
            default:
                return {};  // numbers the export does not offer
        }
    }

    const COpTextExport& m_op;
    CRecBild m_pictures;
    CRecObject m_objects;
    CRecMedium m_media;
    CRecLnkBildStichwort m_links;
    CRecStichwort m_keywords;
    KvLineBreaks m_breaks;
    bool m_anyPicture = false;
    QHash<qint32, std::optional<QString>> m_objectNames;
    QHash<qint16, QString> m_mediumPaths;
    QHash<qint32, std::optional<QString>> m_keywordNames;
};

COpTextExport::COpTextExport(const QString& databasePath, const CKvImportOption& option,
                             const CFieldName& fieldNames)
    : m_databasePath(databasePath),
      m_filename(option.GetFilename()),
      m_fieldDelimiter(option.GetFieldDelimiter()),
      m_keyDelimiter(option.GetKeyDelimiter()),
      m_qualifier(option.GetTextQualifier()),
      m_nameLine(option.GetFirstLineName() != 0),
      m_replaceCrLf(option.GetReplaceCrLf() != 0),
      m_lineFeedSign(option.GetLineFeedSign()),
      m_fieldNames(fieldNames) {
    const CKvImportAccessTable& table = *option.GetAccessTable();
    for (int index = 0; index < CKvImportAccessTable::kSize && table.GetField(index) > 0; ++index)
        m_fields.push_back(table.GetField(index));
}

COpTextExport::CResult COpTextExport::Run(const std::vector<qint32>& pictures) {
    CResult result;
    // Archive data: readable by its owner alone.
    CWholeFile file(m_filename, CWholeFile::Access::OwnerOnly);
    if (m_filename.isEmpty() || !file.Open()) {
        result.outcome = EOutcome::CannotCreate;
        result.message = LoadString(Str::MsgTextExportCannotCreate).arg(m_filename, file.ErrorString());
        return result;
    }
    bool written = true;
    const auto write = [&](const QStringList& values) {
        QString line = values.join(m_fieldDelimiter);
        line += kCrLf;
        bool lossless = true;
        const QByteArray bytes = EncodeCp1252(line, &lossless);
        if (!lossless) {
            for (const QString& value : values) {
                bool valueLossless = true;
                EncodeCp1252(value, &valueLossless);
                if (!valueLossless) ++result.replacedValues;
            }
        }
        written = written && file.write(bytes) == bytes.size();
    };

    if (m_nameLine) {
        QStringList names;
        for (const int field : m_fields)
            names.append(m_fieldNames.GetName(static_cast<std::uint32_t>(field)));
        write(names);
    }
    {
        CWriter writer(*this, m_databasePath);
        for (const qint32 picture : pictures) {
            if (std::optional<QStringList> values = writer.Values(picture)) {
                write(*values);
                ++result.lines;
            }
            ++result.processed;
            if (m_step && m_step(result.processed)) {
                file.Cancel();
                result.outcome = EOutcome::Cancelled;
                result.message = LoadString(Str::MsgTextExportCancelled);
                return result;
            }
            if (!written) break;
        }
    }
    if (!written || !file.Commit()) {
        file.Cancel();
        result.outcome = EOutcome::CannotWrite;
        result.message = LoadString(Str::MsgTextExportCannotWrite).arg(m_filename, file.ErrorString());
        return result;
    }
    result.message = LoadString(Str::MsgTextExportDone);
    if (result.replacedValues > 0)
        result.message += kCrLf + LoadString(Str::MsgTextExportReplaced).arg(result.replacedValues);
    return result;
}

}  // namespace zv
