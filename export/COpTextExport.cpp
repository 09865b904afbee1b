/*
 * Writes a list of pictures as delimited text in code page 1252 to a file that takes its target's
 * place only on commit. The calling thread walks the list, seeks each record, fetches its keyword
 * names and hands both to a pipe. The pipe's line thread turns them into column texts through the
 * writer and appends the encoded line. The writer loads object and medium names before that thread
 * starts, so formatting needs no database. The threads share the atomic write flag; the count of
 * replaced values is read only after the pipe has finished. The pipe must end before the file is
 * committed or cancelled.
 */
#include "COpTextExport.h"

#include <QElapsedTimer>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <utility>

#include "CConnectionRegistry.h"
#include "CPictureLinePipe.h"
#include "CRecBild.h"
#include "CRecStichwort.h"
#include "CSqliteReadScope.h"
#include "CSqliteStatement.h"
#include "CStringTable.h"
#include "CWholeFile.h"
#include "KvTextValue.h"
#include "PictureFields.h"
#include "StringIds.h"
#include "T_ODate.h"
#include "ZvText.h"

namespace zv {

namespace {

// Parts the sentences of the closing message; the lines in the file get their line end in Run's
// write.
const QString kCrLf = QStringLiteral("\r\n");

// Flags are written as the bare digits 1 and 0, without the text qualifier.
QString Flag(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Coordinates and heights are unset at -1e10.
QString Coordinate(double value) {
    // The subtraction gives the test a margin: -1e10 itself and values up to one above it count as
    // unset and give an empty text. A real value such as 47.5 becomes "47.50000000", with a point
    // whatever the system's language.
    return value - 1 > -1e10 ? QString::number(value, 'f', 8) : QString();
}

// A negative day number stands for no date and gives an empty text. Day and month get no leading
// zero, as in 5.3.2004.
QString DateText(qint32 dayNumber) {
    if (dayNumber < 0) return {};
    T_ODate date;
    date.SetDayNumber(dayNumber);
    return QStringLiteral("%1.%2.%3").arg(date.GetDay()).arg(date.GetMonth()).arg(date.GetYear());
}

// Hours and minutes; seconds only when there are any, so that they survive the way back.
QString TimeText(qint32 seconds) {
    // Zero is a valid time, midnight, and gives "00:00"; only negative values mean that no time is
    // set.
    if (seconds < 0) return {};
    // 3725 seconds give 3725 / 3600 = 1 hour and 3725 / 60 % 60 = 2 minutes, so "01:02".
    QString text = QStringLiteral("%1:%2")
                       .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                       .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'));
    // For 3725 the rest is 5, and the text becomes "01:02:05"; 3720 would stay "01:02".
    if (seconds % 60 != 0) text += QStringLiteral(":%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return text;
}

}  // namespace

// The names of a picture's keywords in ascending keyword number, read on the caller's thread; each
// keyword's name is read once.
class CKeywordNames {
  public:
    CKeywordNames(std::shared_ptr<CSqliteDatabase> db, const QString& databasePath)
        : m_db(std::move(db)),
          m_keywords(databasePath),
          m_links(m_db->Prepare(QStringLiteral("SELECT LBS_StichwortNr FROM Tbl_LnkBildStichwort WHERE "
                                               "LBS_BildNr = ?1 ORDER BY LBS_StichwortNr"))) {
        m_keywords.Open();
    }

    // Returns an empty list for a picture without links. The one prepared statement is bound again
    // for each picture, so a call must have read its rows to the end before the next begins.
    QStringList Of(qint32 picture) {
        QStringList names;
        m_links.BindInt(1, picture);
        while (m_links.Step()) {
            const auto keyword = static_cast<qint32>(m_links.ColumnInt64(0));
            auto found = m_names.constFind(keyword);
            if (found == m_names.constEnd()) {
                // A keyword number without a record is remembered as an empty optional. It adds no
                // name, and the next picture linked to it does not cause another seek.
                std::optional<QString> name;
                if (m_keywords.SeekNr(keyword)) name = m_keywords.ST_Name;
                found = m_names.insert(keyword, name);
            }
            if (found->has_value()) names.append(**found);
        }
        // Reset, so that the statement holds no read transaction between steps.
        m_links.Reset();
        return names;
    }

  private:
    // Declared before m_links, which is prepared from it in the constructor's initialiser list;
    // members are set up in the order of their declaration. On the way out the statement goes
    // first, while the connection is still held.
    std::shared_ptr<CSqliteDatabase> m_db;
    CRecStichwort m_keywords;
    CSqliteStatement m_links;
    // Filled as keywords turn up: no entry means not looked up yet, an empty optional means looked
    // up and not found.
    QHash<qint32, std::optional<QString>> m_names;
};

// Formats a picture's values into the run's columns, on the line thread: object and medium names are
// read once per run (the tables are small), the keyword names come with the picture.
class COpTextExport::CWriter {
  public:
    // Runs on the thread that calls Run, before the pipe exists. The line thread later only reads
    // what is collected here, so the maps need no lock as long as the methods it calls stay const.
    CWriter(const COpTextExport& op, CSqliteDatabase& db)
        : m_op(op),
          m_formatWords(
              Texts({Str::FormatPortrait, Str::FormatSquare, Str::FormatLandscape, Str::FormatPanorama})),
          m_qualityWords(Texts({Str::QualityExcellent, Str::PrintQualityVeryGood, Str::PrintQualityGood,
                                Str::PrintQualitySufficient, Str::PrintQualityInsufficient})) {
        // Must be set before the object names are read below, because Text passes m_breaks on with
        // each of them.
        m_breaks.replaceByBlank = op.m_replaceCrLf;
        m_breaks.sign = op.m_lineFeedSign;
        CSqliteStatement objects = db.Prepare(QStringLiteral("SELECT OB_Nummer, OB_Name FROM Tbl_Objekt"));
        // Qualified once, not for each of the pictures that name them.
        while (objects.Step()) m_objectTexts.insert(objects.ColumnInt64(0), Text(objects.ColumnText(1)));
        // Paths are kept as stored, unlike the object names; Value puts them through Text when it
        // writes the column.
        CSqliteStatement media = db.Prepare(QStringLiteral("SELECT ME_Nr, ME_Path FROM Tbl_Medium"));
        while (media.Step()) m_mediumPaths.insert(media.ColumnInt64(0), media.ColumnText(1));
    }

    // The picture's values in column order.
    QStringList Values(const CRecBild& p, const QStringList& keywords) const {
        QStringList values;
        values.reserve(static_cast<qsizetype>(m_op.m_fields.size()));
        // Every field number yields exactly one value, an empty one where the number is unknown,
        // so the values after it keep their columns.
        for (const int field : m_op.m_fields) values.append(Value(p, keywords, field));
        return values;
    }

  private:
    // The order of the ids matters: a record's code is used as the index into this list.
    static QStringList Texts(std::initializer_list<int> ids) {
        QStringList texts;
        for (const int id : ids) texts << LoadString(id);
        return texts;
    }

    // Format code 0 gives the portrait word and 3 the panorama word; 4 or -1 lies outside the four
    // words and gives an empty text.
    static QString CodeText(int code, const QStringList& texts) {
        return code >= 0 && code < texts.size() ? texts[code] : QString();
    }

    // Free texts go through here to get the qualifier and the line break handling. Description,
    // remarks and processing note are the ones passed with signField set.
    QString Text(const QString& value, bool signField = false) const {
        return KvTextValue(value, m_op.m_qualifier, signField, m_breaks);
    }

    // An object's name, qualified; empty when there is no such object.
    QString Object(qint32 nr) const {
        // Object numbers fit 16 bits, so a number outside that range is answered without a lookup.
        // The name comes back already qualified and must not go through Text again.
        if (nr < -32768 || nr > 32767) return {};
        return m_objectTexts.value(nr);
    }

    // An unknown medium gives an empty path.
    QString MediumPath(qint16 nr) const { return m_mediumPaths.value(nr); }

    // Turns one field number into its column text. Numbers, flags, code words and coordinates are
    // returned bare, texts go through Text, and object numbers are replaced by the names read at
    // the start.
    QString Value(const CRecBild& p, const QStringList& keywords, int field) const {
        // The wizard does not offer 25 and 26: the second accessory's column (the aspect ratio's) and the
        // third's.
        constexpr int kSecondAccessory = 25;
        constexpr int kThirdAccessory = 26;
        // Mapped before the cast, so 25 and the aspect ratio share one case below and cannot drift
        // apart.
        if (field == kSecondAccessory) field = static_cast<int>(EPictureField::AspectRatio);
        if (field == kThirdAccessory) return Object(p.BI_Zubehoer3);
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
                return CodeText(p.BI_Format, m_formatWords);
            case EPictureField::Quality:
                return CodeText(p.BI_Quality, m_qualityWords);
            case EPictureField::Camera:
                return Object(p.BI_Kamera);
            case EPictureField::Lens:
                return Object(p.BI_Objektiv);
            case EPictureField::FocalLength:
                return QString::number(p.BI_Brennweite);
            case EPictureField::Aperture:
                // Fixed decimals keep the column uniform: an aperture of 8 is written as "8.0".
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
                // The names are joined first and then qualified as one value. The key delimiter
                // stands inside the column, so the names A and B with ";" give A;B.
                return Text(keywords.join(m_op.m_keyDelimiter));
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
                return {};  // numbers without a value
        }
    }

    const COpTextExport& m_op;
    const QStringList m_formatWords;
    const QStringList m_qualityWords;
    KvLineBreaks m_breaks;
    // Holds qualified texts, while m_mediumPaths below holds raw ones.
    QHash<qint64, QString> m_objectTexts;
    QHash<qint64, QString> m_mediumPaths;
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
    // The option must come with an access table, since the pointer is followed at once.
    const CKvImportAccessTable& table = *option.GetAccessTable();
    // The first slot that is zero or negative ends the column list: the slots 3, 7, 0, 9 give the
    // two columns 3 and 7.
    for (int index = 0; index < CKvImportAccessTable::kSize && table.GetField(index) > 0; ++index)
        m_fields.push_back(table.GetField(index));
}

COpTextExport::CResult COpTextExport::Run(const std::vector<qint32>& pictures) {
    CResult result;
    // Archive data: readable by its owner alone.
    CWholeFile file(m_filename, CWholeFile::Access::OwnerOnly);
    // An empty file name is refused before Open is tried, with the same outcome as a file that
    // cannot be created.
    if (m_filename.isEmpty() || !file.Open()) {
        result.outcome = EOutcome::CannotCreate;
        result.message = LoadString(Str::MsgTextExportCannotCreate).arg(m_filename, file.ErrorString());
        return result;
    }
    // Set by the line thread, read here between pictures and after its end.
    std::atomic<bool> written = true;
    const QByteArray delimiter = EncodeCp1252(m_fieldDelimiter);
    // Reused for each line. The calling thread uses it for the name line before the pipe exists
    // and the line thread uses it afterwards, so the two never touch it at once.
    QByteArray bytes;
    // Joins the values with the delimiter between them and none at the end: a, b and an empty
    // value with ";" give "a;b;" and the line end.
    const auto write = [&](const QStringList& values) {
        // Resizing to zero, rather than clearing, keeps the memory for the next line.
        bytes.resize(0);
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (i > 0) bytes += delimiter;
            // Starts anew for each value, so a value with three characters that do not fit is
            // counted once.
            bool lossless = true;
            AppendCp1252(bytes, values[i], &lossless);
            if (!lossless) ++result.replacedValues;
        }
        bytes += "\r\n";
        // After the first short write nothing more is sent to the file; rows still in the pipe are
        // formatted and dropped.
        if (written && file.write(bytes) != bytes.size()) written = false;
    };

    if (m_nameLine) {
        QStringList names;
        for (const int field : m_fields)
            names.append(m_fieldNames.GetName(static_cast<std::uint32_t>(field)));
        // The name line shares the encoding and counting of the picture lines, but its names do
        // not go through the writer's qualifying.
        write(names);
    }
    {
        // What lives in this block, with the pipe, the writer and the keyword statement, is gone
        // before the file is committed below.
        const std::shared_ptr<CSqliteDatabase> db = CConnectionRegistry::ForPath(m_databasePath);
        // Declared ahead of the pipe whose function uses it, so it outlives the line thread.
        const CWriter writer(*this, *db);
        // Without a keyword column the link query for each picture is saved.
        const bool withKeywords = std::find(m_fields.cbegin(), m_fields.cend(),
                                            static_cast<int>(EPictureField::Keywords)) != m_fields.cend();
        CKeywordNames keywords(db, m_databasePath);
        const bool anyPicture =
            db->QueryValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Tbl_Bild)")).toBool();
        // Rows are read here and written as lines on a thread of their own; the pipe ends before the file
        // is given up.
        std::optional<CPictureLinePipe> lines(
            std::in_place, m_databasePath,
            [&](const CRecBild& row, const QStringList& names) { write(writer.Values(row, names)); });
        // The reads between two steps share one read transaction: locks once, not per statement. The
        // step, with its message pump, runs outside it.
        std::optional<CSqliteReadScope> reads;
        QElapsedTimer sinceStep;
        sinceStep.start();
        for (const qint32 picture : pictures) {
            // Opened on demand: the first picture after a step starts a new scope.
            if (!reads) reads.emplace(db);
            // A row taken from the pipe leaves this loop in one of two ways, handed on when the
            // picture was found or given back when it was not.
            CRecBild& row = lines->Take();
            if (anyPicture && row.SeekNr(picture)) {
                lines->Hand(row, withKeywords ? keywords.Of(picture) : QStringList());
                ++result.lines;
            } else {
                lines->GiveBack(row);
            }
            ++result.processed;
            // The step is due once m_stepMs have passed and in any case after the last entry.
            // Three pictures read faster than that cause one call, with 3.
            if (result.processed < static_cast<int>(pictures.size()) && sinceStep.elapsed() < m_stepMs)
                continue;
            reads.reset();
            sinceStep.restart();
            // A yes after the last picture still cancels the whole export, since the file has not
            // been committed yet.
            if (m_step && m_step(result.processed)) {
                // The pipe goes first, because its thread may still be writing to the file that is
                // cancelled next.
                lines.reset();
                file.Cancel();
                result.outcome = EOutcome::Cancelled;
                result.message = LoadString(Str::MsgTextExportCancelled);
                return result;
            }
            // Looked at only after a step, so after a failed write the loop goes on until the next
            // step is due.
            if (!written) break;
        }
        reads.reset();
        // The last lines may still be in the pipe, so the write flag and the replaced count are
        // final only after this.
        lines->Finish();
    }
    if (!written || !file.Commit()) {
        file.Cancel();
        result.outcome = EOutcome::CannotWrite;
        result.message = LoadString(Str::MsgTextExportCannotWrite).arg(m_filename, file.ErrorString());
        return result;
    }
    result.message = LoadString(Str::MsgTextExportDone);
    // Replaced characters do not fail the export; the message only gains the number of values
    // concerned.
    if (result.replacedValues > 0)
        result.message += kCrLf + LoadString(Str::MsgTextExportReplaced).arg(result.replacedValues);
    return result;
}

}  // namespace zv
