#include "COpTextImport.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "CKvImportFilterText.h"
#include "CLogFile.h"
#include "COpBildNr.h"
#include "COpCheckMessageQueue.h"
#include "COptionBildNr.h"
#include "CRecBild.h"
#include "CRecLnkBildStichwort.h"
#include "CRecObject.h"
#include "CRecStichwort.h"
#include "CRunPageCache.h"
#include "CSearchIndexDeferral.h"
#include "CSqliteRowBuffer.h"
#include "CSqliteStatement.h"
#include "CStagedPictures.h"
#include "CStringTable.h"
#include "CTextRecordPrefetch.h"
#include "KvPreview.h"
#include "NameText.h"
#include "PictureFields.h"
#include "StringIds.h"
#include "T_ODate.h"
#include "T_OTime.h"
#include "ZvText.h"

namespace zv {

namespace {

constexpr qsizetype kNumberLength = 20;
constexpr qint16 kRegionType = 19;
constexpr double kNoCoordinate = -10000000000.0;
// Records are committed about this often: a commit writes every index page the records touched, and
// those of a picture's eight indexes lie all over the file.
constexpr qint64 kCommitMs = 1000;
// The keyword links of a batch, written in one statement before its commit: a statement per link costs
// its own run and two index searches from the root. A link the archive holds already is passed over
// (the link table's key is unique).
class CPendingLinks {
  public:
    void Add(qint32 pictureNr, qint32 keywordNr) {
        m_links.push_back((static_cast<quint64>(keywordNr) << 32) | static_cast<quint32>(pictureNr));
    }

    void Write(CSqliteDatabase& db) {
        if (m_links.empty()) return;
        std::sort(m_links.begin(), m_links.end());
        CSqliteRowBuffer rows(2);
        for (const quint64 link : m_links) {
            rows.AddInt(static_cast<qint64>(link & 0xFFFFFFFFU));
            rows.AddInt(static_cast<qint64>(link >> 32));
        }
        m_links.clear();
        CSqliteStatement insert = db.Prepare(
            QStringLiteral("INSERT OR IGNORE INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) "
                           "SELECT c0, c1 FROM zv_rows(?1)"));
        rows.Bind(insert, 1);
        insert.Execute();
    }

  private:
    // The keyword's number in the high half, the picture's in the low one: in keyword order, the links
    // go into the keyword index's pages one after the other.
    std::vector<quint64> m_links;
};

// The records written between two commits: one transaction, with the new pictures (a part at a time),
// the keyword links and the quick search's index written before the commit. The step may pump meanwhile:
// windows paint, user input waits. Without a picture table to stage with (a failed batch written again),
// each new picture is added at once.
struct CRecordBatch {
    CRecordBatch(CSqliteDatabase& db, CRecBild* staging) : transaction(db), searchIndex(db, true), m_db(db) {
        if (staging != nullptr) staged.emplace(*staging);
    }
    void Commit() {
        if (staged) staged->Flush();
        links.Write(m_db);
        searchIndex.Finish();
        transaction.Commit();
    }
    CWriteRunScope pumping;
    CSqliteTransaction transaction;
    CSearchIndexDeferral searchIndex;
    CPendingLinks links;
    std::optional<CStagedPictures> staged;

  private:
    CSqliteDatabase& m_db;
};

struct CObjectEntry {
    qint16 nr = 0;
    qint16 parent = 0;
};

// The object table by type and name, read once per run: every lookup of the table's own would scan it.
// The first object of a name and type wins, as in a scan from the first row.
class CObjectLookup {
  public:
    explicit CObjectLookup(CRecObject& objects) : m_objects(objects) {
        m_objects.Open();
        if (m_objects.IsTableEmpty()) return;
        m_objects.SetCurrentIndex(QStringLiteral("PrimaryKey"));
        for (m_objects.MoveFirst(); !m_objects.IsEOF(); m_objects.MoveNext()) {
            Remember(m_objects.OB_Typ, m_objects.OB_Name, {m_objects.OB_Nummer, m_objects.OB_Parent});
            m_highest = std::max(m_highest, m_objects.OB_Nummer);
        }
    }

    std::optional<CObjectEntry> Find(qint16 type, const QString& name) const {
        const auto found = m_byName.constFind({type, name});
        if (found == m_byName.constEnd()) return std::nullopt;
        return *found;
    }

    // The number of the object of this type and trimmed name, added when missing; 0 for an empty name.
    qint16 FindOrAdd(qint16 type, const QString& name) {
        const QString trimmed = TrimWhiteSpace(name);
        if (trimmed.isEmpty()) return 0;
        if (const std::optional<CObjectEntry> found = Find(type, trimmed)) return found->nr;
        return Add(type, trimmed, 0);
    }

    qint16 Add(qint16 type, const QString& name, qint16 parent) {
        const auto nr = static_cast<qint16>(m_highest + 1);
        m_objects.AddNew();
        m_objects.OB_Nummer = nr;
        m_objects.OB_Name = name;
        m_objects.OB_Parent = parent;
        m_objects.OB_Typ = type;
        m_objects.Update();
        m_highest = nr;
        Remember(type, name, {nr, parent});
        return nr;
    }

    // What the lookup knows, kept to go back to after a rollback.
    struct CState {
        QHash<std::pair<qint16, QString>, CObjectEntry> byName;
        qint16 highest = 0;
    };
    CState State() const { return {m_byName, m_highest}; }
    void Restore(const CState& state) {
        m_byName = state.byName;
        m_highest = state.highest;
    }

  private:
    void Remember(qint16 type, const QString& name, CObjectEntry entry) {
        const std::pair<qint16, QString> key{type, name};
        if (!m_byName.contains(key)) m_byName.insert(key, entry);
    }

    CRecObject& m_objects;
    QHash<std::pair<qint16, QString>, CObjectEntry> m_byName;
    qint16 m_highest = 0;
};

// The texts of a code list upper-cased, code by position.
QStringList UpperTexts(std::initializer_list<int> texts) {
    QStringList upper;
    for (const int id : texts) upper << LoadString(id).toUpper();
    return upper;
}

// The code of a text in a list made by UpperTexts; -1 when it is none of them.
int CodeOf(const QString& text, const QStringList& upperTexts) {
    return static_cast<int>(upperTexts.indexOf(text.toUpper()));
}

}  // namespace

// The tables and lookups of one run, and the state of the record being written.
class COpTextImport::CRecordWriter {
  public:
    explicit CRecordWriter(COpTextImport& op)
        : m_op(op),
          m_pictures(op.m_databasePath),
          m_objectTable(op.m_databasePath),
          m_keywords(op.m_databasePath),
          m_links(op.m_databasePath),
          m_objects(m_objectTable) {
        m_pictures.Open();
        m_keywords.Open();
        m_links.Open();
        T_ODate today;
        today.SetToday();
        m_today = today.GetDayNumber();
        m_numberColumn = op.m_option.GetAccessTable()->FindColumn(static_cast<int>(EPictureField::Number));
        m_runningNumber = op.m_option.GetNumberFirst();
    }

    bool Truncated() const { return m_truncated; }

    CSqliteDatabase& Database() const { return m_pictures.Database(); }

    // The run's state at the start of a batch, and back to it after the batch was rolled back; log lines
    // are not written again while quiet.
    void Mark() { m_mark = {m_objects.State(), m_keywordNrs, m_op.m_counters, m_runningNumber, m_truncated}; }
    void Restore() {
        m_objects.Restore(m_mark.objects);
        m_keywordNrs = m_mark.keywordNrs;
        m_op.m_counters = m_mark.counters;
        m_runningNumber = m_mark.runningNumber;
        m_truncated = m_mark.truncated;
    }
    void SetQuiet(bool quiet) { m_quiet = quiet; }
    // The open batch, which indexes the pictures written and links their keywords before its commit; none
    // outside a batch (the triggers index them, the links are written at once).
    void SetBatch(CRecordBatch* batch) { m_batch = batch; }

    // Writes a record inside the open batch, or as a transaction of its own; false when the user cancelled
    // in the question. leaveBatch commits the batch before a question, so that the question's event loop
    // runs outside a transaction.
    bool Write(const QStringList& fields, const std::function<void()>& leaveBatch) {
        m_fields = &fields;
        m_number.clear();
        m_pictureNr = 0;
        bool exists = false;
        bool write = true;
        if (m_numberColumn >= 0) {
            m_number = Cut(Field(m_numberColumn), kNumberLength, QStringLiteral("'Nummer'"), false);
            if (!m_number.isEmpty() && SeekNummer(m_number)) {
                exists = true;
                m_pictureNr = m_pictures.BI_Nr;
                switch (m_op.m_option.GetNumberIntoDB()) {
                    case 0:
                        break;
                    case 1: {
                        leaveBatch();
                        const EAnswer answer =
                            m_op.m_hooks.askOverwrite ? m_op.m_hooks.askOverwrite(m_number) : EAnswer::Cancel;
                        if (answer == EAnswer::Cancel) return false;
                        write = answer == EAnswer::Yes;
                        break;
                    }
                    default:
                        write = false;
                        break;
                }
            }
        }
        ++m_op.m_counters.processed;
        if (m_number.isEmpty() && !MakeUpNumber()) return true;
        // Inside a batch the record is undone with it (and the records before it written again).
        std::optional<CSqliteTransaction> own;
        if (!Database().InTransaction()) own.emplace(Database());
        if (write) {
            WriteRow(exists);
            if (m_batch != nullptr) {
                if (exists)
                    m_batch->searchIndex.Note(m_pictureNr);
                else
                    m_batch->searchIndex.NoteNew(m_pictureNr);
            }
        }
        LinkKeywords(!exists);
        if (own) own->Commit();
        if (write) ++(exists ? m_op.m_counters.updated : m_op.m_counters.inserted);
        return true;
    }

    // The picture table, which the batches stage new pictures with.
    CRecBild& Pictures() { return m_pictures; }

  private:
    // Finds the picture of a number, among the staged ones too (they are added first). Most numbers of
    // a file are new: a bare look into the number index answers them without loading a row.
    bool SeekNummer(const QString& number) {
        if (m_batch != nullptr && m_batch->staged && m_batch->staged->Holds(number)) m_batch->staged->Flush();
        if (!m_numberProbe)
            m_numberProbe.emplace(
                Database().Prepare(QStringLiteral("SELECT 1 FROM Tbl_Bild WHERE BI_Nummer = ?1 LIMIT 1")));
        m_numberProbe->Reset();
        m_numberProbe->BindText(1, number);
        const bool found = m_numberProbe->Step();
        m_numberProbe->Reset();
        return found && m_pictures.SeekNummer(number);
    }

    // A number no picture has yet, from the prefix and the running number; false when cutting it to
    // the column's length leaves no free number (the prefix fills it).
    bool MakeUpNumber() {
        const COpBildNr format;
        QString previous;
        for (;;) {
            const QString made = format.Format(m_op.m_option.GetNumberTxt(), m_runningNumber++,
                                               m_op.m_leadingZeros, m_op.m_numberLength);
            const QString number = Cut(made, kNumberLength, QStringLiteral("'Nummer'"), false);
            if (number == previous) {
                Log(QStringLiteral("'Nummer': no free picture number after '%1'; record left out.")
                        .arg(number));
                return false;
            }
            if (!SeekNummer(number)) {
                m_number = number;
                return true;
            }
            previous = number;
        }
    }

    void WriteRow(bool exists) {
        CRecBild& p = m_pictures;
        if (exists) {
            p.Edit();
        } else {
            p.AddNew();
            p.BI_Nummer = m_number;
            p.BI_ImportNew = true;
        }
        m_regionName.clear();
        m_region.reset();
        m_countryNr = -1;
        bool regionMapped = false;
        const CKvImportAccessTable& table = *m_op.m_option.GetAccessTable();
        for (int index = 0; index < CKvImportAccessTable::kSize; ++index) {
            const int column = table.GetColumn(index);
            // A column the record lacks leaves the stored value.
            if (column < 0 || column >= m_fields->size()) continue;
            const int field = table.GetField(index);
            if (field == static_cast<int>(EPictureField::State)) regionMapped = true;
            Convert(field, Field(column));
        }
        if (regionMapped && !m_regionName.isEmpty() && !m_region && m_countryNr > 0)
            p.BI_State = m_objects.Add(kRegionType, m_regionName, static_cast<qint16>(m_countryNr));
        if (m_op.m_option.GetMediumOn() != 0 && m_op.m_option.GetMediumNr() > 0)
            p.BI_DigiMedium = static_cast<qint16>(m_op.m_option.GetMediumNr());
        if (exists) {
            p.BI_DatumMod = m_today;
        } else {
            p.BI_DatumCr = m_today;
            p.BI_DatumMod = -1;
            p.BI_DigiFlip = 0;
            p.BI_DigiRotate = 0;
        }
        if (!exists && m_batch != nullptr && m_batch->staged) {
            m_pictureNr = m_batch->staged->Stage();
            if (m_pictureNr != 0) return;
        }
        p.Update();
        if (!exists) m_pictureNr = static_cast<qint32>(p.GetLastInsertId());
    }

    void Convert(int field, const QString& text) {
        CRecBild& p = m_pictures;
        const auto object = [&](qint16 type) { return m_objects.FindOrAdd(type, text); };
        // The columns whose unset value is -1.
        const auto objectOrUnset = [&](qint16 type) -> qint32 {
            const qint16 nr = object(type);
            return nr > 0 ? nr : -1;
        };
        switch (static_cast<EPictureField>(field)) {
            case EPictureField::DateNote:
                p.BI_Datum = Cut(text, 20, QStringLiteral("'Datum'"));
                break;
            case EPictureField::Place:
                p.BI_Ort2 = Cut(text, 255, QStringLiteral("'Ort'"));
                break;
            case EPictureField::Description:
                p.BI_Beschreibung = WithLineBreaks(text);
                break;
            case EPictureField::Format: {
                const int code = CodeOf(text, m_formatWords);
                if (code >= 0) p.BI_Format = static_cast<qint16>(code);
                break;
            }
            case EPictureField::Quality: {
                const int code = CodeOf(text, m_qualityWords);
                if (code >= 0) p.BI_Quality = static_cast<qint16>(code);
                break;
            }
            case EPictureField::Camera:
                p.BI_Kamera = object(4);
                break;
            case EPictureField::Lens:
                p.BI_Objektiv = object(5);
                break;
            case EPictureField::FocalLength:
                if (!text.isEmpty()) p.BI_Brennweite = static_cast<qint16>(AtoI(text));
                break;
            case EPictureField::Aperture:
                if (!text.isEmpty()) p.BI_Blende = AtoF(text);
                break;
            case EPictureField::ShutterTime:
                if (!text.isEmpty()) p.BI_Verschlusszeit = AtoF(text);
                break;
            case EPictureField::Film:
                p.BI_Film = object(2);
                break;
            case EPictureField::Flash:
                p.BI_Blitz = object(1);
                break;
            case EPictureField::Filter:
                p.BI_Filter = object(3);
                break;
            case EPictureField::Correction:
                if (!text.isEmpty()) p.BI_Korrektur = AtoF(text);
                break;
            case EPictureField::Remarks:
                p.BI_Bemerkungen = WithLineBreaks(text);
                break;
            case EPictureField::Storage:
                p.BI_Standort = Cut(text, 30, QStringLiteral("'Aufbewahrung'"));
                break;
            case EPictureField::ModelReleased:
                p.BI_Model = text == QLatin1String("1");
                break;
            case EPictureField::Duplicate:
                p.BI_Duplikat = object(8);
                break;
            case EPictureField::Original:
                p.BI_TypOriginal = object(9);
                break;
            case EPictureField::ShotType:
                p.BI_AufnahmeArt = object(10);
                break;
            case EPictureField::Tripod:
                p.BI_Stativ = object(6);
                break;
            case EPictureField::Accessory:
                p.BI_Zubehoer1 = object(7);
                break;
            case EPictureField::FlashCorrection:
                p.BI_KorrekturBlitz = object(14);
                break;
            case EPictureField::ExposureProgram:
                p.BI_PrgBelichtung = object(11);
                break;
            case EPictureField::ExposureCorrection:
                p.BI_KorrekturBelichtung = object(13);
                break;
            case EPictureField::ShutterTimeChoice:
                p.BI_ZeitBelichtung = object(12);
                break;
            case EPictureField::PixelWidth:
                if (!text.isEmpty()) p.BI_DigiPixBreite = AtoI(text);
                break;
            case EPictureField::PixelHeight:
                if (!text.isEmpty()) p.BI_DigiPixHoehe = AtoI(text);
                break;
            case EPictureField::ImageFile:
                p.BI_DigiFilePict = Cut(text, 255, QStringLiteral("'Bilddatei'"));
                break;
            case EPictureField::Processing:
                p.BI_DigiWork = object(15);
                break;
            case EPictureField::ProcessingNote:
                p.BI_WorkNote = Cut(WithLineBreaks(text), 255, QStringLiteral("'Bearbeitung'"));
                break;
            case EPictureField::OnlineDatabase:
                p.BI_DigiOnlineDB = text == QLatin1String("1");
                break;
            case EPictureField::LocationReleased:
                p.BI_Location = text == QLatin1String("1");
                break;
            case EPictureField::DocumentName:
                p.BI_DocumentName = Cut(text, 255, QStringLiteral("'Dokumentname'"));
                break;
            case EPictureField::Title:
                p.BI_Title = Cut(text, 255, QStringLiteral("'Titel'"));
                break;
            case EPictureField::Date: {
                T_ODate date;
                p.BI_Date = date.Parse(text, 0) == 0 ? date.GetDayNumber() : -1;
                break;
            }
            case EPictureField::Time: {
                QString time = text;
                time.replace(u'.', u':').replace(u',', u':');
                T_OTime parsed;
                p.BI_Time = parsed.Parse(time, 0) == 0 ? parsed.GetSecondsOfDay() : -1;
                break;
            }
            case EPictureField::Direction:
                p.BI_Direction = objectOrUnset(20);
                break;
            case EPictureField::CoordinateX:
                p.BI_PlaceCoordX = text.isEmpty() ? kNoCoordinate : AtoF(text);
                break;
            case EPictureField::CoordinateY:
                p.BI_PlaceCoordY = text.isEmpty() ? kNoCoordinate : AtoF(text);
                break;
            case EPictureField::PlaceHeight:
                p.BI_PlaceHeight = text.isEmpty() ? kNoCoordinate : AtoF(text);
                break;
            case EPictureField::State: {
                // A region is an object of type 19 only: a camera of that name is none.
                m_regionName = text;
                m_region = m_objects.Find(kRegionType, text);
                if (m_region) {
                    p.BI_State = m_region->nr;
                    p.BI_Country = m_region->parent;
                } else if (TrimWhiteSpace(text).isEmpty()) {
                    p.BI_State = -1;
                }
                break;
            }
            case EPictureField::Country:
                m_countryNr = objectOrUnset(18);
                p.BI_Country = m_countryNr;
                break;
            case EPictureField::Creator:
                p.BI_Creator = Cut(text, 255, QStringLiteral("'Fotograf'"));
                break;
            case EPictureField::CopyrightInfo:
                p.BI_CopyrightInfo = Cut(text, 255, QStringLiteral("'Copyright Info'"));
                break;
            case EPictureField::CopyrightUrl:
                p.BI_CopyrightURL = Cut(text, 255, QStringLiteral("'Copyright URL'"));
                break;
            case EPictureField::ForSale:
                p.BI_DigiShop = text == QLatin1String("1");
                break;
            case EPictureField::PriceClass: {
                const int price = AtoI(text);
                p.BI_Preisklasse = static_cast<qint16>(price >= 1 && price <= 10 ? price : 0);
                break;
            }
            case EPictureField::Iso:
                p.BI_ISO = text.isEmpty() ? -1 : AtoI(text);
                break;
            // The aspect-ratio object is stored in the second accessory's column.
            case EPictureField::AspectRatio:
                p.BI_Zubehoer2 = object(21);
                break;
            default:
                break;  // the number, the keywords (own step) and numbers the import does not offer
        }
    }

    // Links the keywords of every keyword column to the picture, whether its data was written or not. A
    // new picture has no links yet: only the record's own repeats are passed over. Inside a batch the
    // links are written with it.
    void LinkKeywords(bool newPicture) {
        if (m_pictureNr <= 0) return;
        const CKvImportAccessTable& table = *m_op.m_option.GetAccessTable();
        QSet<qint32> linked;
        for (int index = 0; index < CKvImportAccessTable::kSize; ++index) {
            const int column = table.GetColumn(index);
            if (column < 0 || table.GetField(index) != static_cast<int>(EPictureField::Keywords)) continue;
            const QString text = TrimWhiteSpace(Field(column));
            if (text.isEmpty()) continue;
            // An empty delimiter makes the whole field one keyword.
            const QStringList pieces = m_op.m_keyDelimiter.isEmpty()
                                           ? QStringList{text}
                                           : text.split(m_op.m_keyDelimiter, Qt::SkipEmptyParts);
            for (const QString& piece : pieces) {
                const qint32 keyword = KeywordNr(piece);
                if (keyword <= 0) continue;
                if (m_batch != nullptr) {
                    m_batch->links.Add(m_pictureNr, keyword);
                    continue;
                }
                if (linked.contains(keyword)) continue;
                linked.insert(keyword);
                if (!newPicture && m_links.SeekLink(m_pictureNr, keyword)) continue;
                m_links.AddNew();
                m_links.LBS_BildNr = m_pictureNr;
                m_links.LBS_StichwortNr = keyword;
                m_links.Update();
            }
        }
    }

    // The keyword of a name, made when missing; names seen before in the run are not looked up again.
    qint32 KeywordNr(const QString& name) {
        const auto found = m_keywordNrs.constFind(name);
        if (found != m_keywordNrs.constEnd()) return *found;
        qint32 nr = 0;
        m_keywords.FindOrAdd(name, nr);
        m_keywordNrs.insert(name, nr);
        return nr;
    }

    QString Field(int column) const { return m_fields->value(column); }

    QString WithLineBreaks(const QString& text) const {
        const QString sign = m_op.m_option.GetLineFeedSign();
        if (m_op.m_option.GetReplaceCrLf() == 0 || sign.isEmpty()) return text;
        QString replaced = text;
        return replaced.replace(sign, QStringLiteral("\r\n"));
    }

    // The text cut to length characters, with a log line when it was longer.
    QString Cut(const QString& text, qsizetype length, const QString& label, bool withNumber = true) {
        if (text.size() <= length) return text;
        QString cut = text.left(length);
        Log((withNumber ? m_number + QStringLiteral(": ") : QString()) + label +
            QStringLiteral(" truncated from '") + text + QStringLiteral("' to '") + cut +
            QStringLiteral("'."));
        m_truncated = true;
        return cut;
    }

    void Log(const QString& line) const {
        if (m_quiet) return;
        if (m_op.m_hooks.log)
            m_op.m_hooks.log(line);
        else
            CLogFile::GetInstance().Log(line);
    }

    COpTextImport& m_op;
    // The fields of the record being written.
    const QStringList* m_fields = nullptr;
    CRecBild m_pictures;
    CRecObject m_objectTable;
    CRecStichwort m_keywords;
    CRecLnkBildStichwort m_links;
    CObjectLookup m_objects;
    const QStringList m_formatWords =
        UpperTexts({Str::FormatPortrait, Str::FormatSquare, Str::FormatLandscape, Str::FormatPanorama});
    const QStringList m_qualityWords =
        UpperTexts({Str::QualityExcellent, Str::PrintQualityVeryGood, Str::PrintQualityGood,
                    Str::PrintQualitySufficient, Str::PrintQualityInsufficient});
    qint32 m_today = 0;
    int m_numberColumn = -1;
    int m_runningNumber = 0;
    bool m_truncated = false;
    QHash<QString, qint32> m_keywordNrs;
    struct CMark {
        CObjectLookup::CState objects;
        QHash<QString, qint32> keywordNrs;
        CCounters counters;
        int runningNumber = 0;
        bool truncated = false;
    } m_mark;
    bool m_quiet = false;
    CRecordBatch* m_batch = nullptr;
    std::optional<CSqliteStatement> m_numberProbe;
    // The record being written.
    QString m_number;
    qint32 m_pictureNr = 0;
    QString m_regionName;
    std::optional<CObjectEntry> m_region;
    qint32 m_countryNr = -1;
};

COpTextImport::COpTextImport(const QString& databasePath, const CKvImportOption& option,
                             const COptionBildNr& bildNr)
    : m_databasePath(databasePath),
      m_option(option),
      m_keyDelimiter(option.GetKeyDelimiter()),
      m_numberLength(bildNr.GetLen()),
      m_leadingZeros(bildNr.GetNull() != 0) {}

COpTextImport::~COpTextImport() = default;

int COpTextImport::Run() {
    m_counters = {};
    CKvImportFilterText reader;
    ConfigureKvSource(reader, m_option);
    if (const int opened = reader.Open(); opened != CKvImportFilter::kOk) return opened;

    CRecordWriter writer(*this);
    CSqliteDatabase& db = writer.Database();
    const CRunPageCache cache(db);
    // Records are written in batches of about a second: a transaction per record would write every
    // changed page again, a savepoint per record copies them. The step runs about every m_stepMs; inside
    // a batch its pump only paints, and after a commit it also takes user input (Cancel). The
    // existing-number question runs between batches, outside a transaction. A failed batch is rolled
    // back and its records are written again one by one up to the failed one.
    std::optional<CRecordBatch> batch;
    // Records read, and those read before the batch began: a failed batch's records are read again.
    int records = 0;
    int batchStart = 0;
    const auto leaveBatch = [&batch, &writer] {
        if (!batch) return;
        writer.SetBatch(nullptr);
        batch->Commit();
        batch.reset();
    };
    // The file is split and decoded on a thread of its own meanwhile.
    std::optional<CTextRecordPrefetch> ahead(std::in_place, reader, reader.FirstLineNames());
    // After a failure in the batch: its records before upTo are written again, each at once, and kept;
    // a record that fails again ends it with its own error.
    const auto writeAgain = [&](int upTo) {
        writer.SetBatch(nullptr);
        if (!batch) return;
        batch.reset();
        writer.Restore();
        writer.SetQuiet(true);
        // The reader is this thread's again.
        ahead.reset();
        CRecordBatch again(db, nullptr);
        writer.SetBatch(&again);
        if (reader.First() == CKvImportFilter::kOk && reader.FirstLineNames()) reader.Next();
        for (int n = 0; n < batchStart; ++n) reader.Next();
        QStringList fields;
        for (int n = batchStart; n < upTo; ++n) {
            if (reader.GetFieldCount() == 0) {
                reader.Next();
                continue;
            }
            fields.clear();
            for (int field = 0; field < reader.GetFieldCount(); ++field)
                fields.append(reader.GetField(field));
            const CCounters before = m_counters;
            try {
                // What the failing record wrote before its error (a new object, say) is undone with it.
                CSqliteTransaction record(db);
                writer.Write(fields, [] {});
                record.Commit();
            } catch (...) {
                m_counters = before;
                writer.SetBatch(nullptr);
                // An error that ended the transaction leaves nothing to keep.
                if (db.InTransaction()) again.Commit();
                throw;
            }
            reader.Next();
        }
        writer.SetBatch(nullptr);
        again.Commit();
    };
    const auto commit = [&] {
        try {
            leaveBatch();
        } catch (...) {
            writeAgain(records);
            throw;
        }
    };
    int blankRecords = 0;
    QElapsedTimer sinceStep;
    sinceStep.start();
    QElapsedTimer sinceCommit;
    QStringList fields;
    bool more = ahead->Next(fields);
    while (more) {
        if (!batch) {
            batch.emplace(db, &writer.Pictures());
            writer.SetBatch(&*batch);
            batchStart = records;
            writer.Mark();
            sinceCommit.start();
        }
        // A blank line holds no picture's data: it is passed over and counted.
        if (fields.isEmpty()) {
            ++blankRecords;
        } else {
            try {
                if (!writer.Write(fields, leaveBatch)) {
                    commit();
                    return kCancelled;
                }
            } catch (...) {
                writeAgain(records);
                throw;
            }
        }
        ++records;
        // A record written on its own (after the question) is not written again.
        if (!batch) batchStart = records;
        more = ahead->Next(fields);
        const bool last = !more;
        if (last || sinceStep.elapsed() >= m_stepMs) {
            if (last || (batch && sinceCommit.elapsed() >= kCommitMs)) commit();
            if (m_hooks.step && m_hooks.step(m_counters)) {
                commit();
                return kCancelled;
            }
            sinceStep.restart();
        }
    }
    commit();
    if (blankRecords > 0) Log(QStringLiteral("Text import: %1 empty line(s) skipped.").arg(blankRecords));
    // The records before stay, as after any other error of the file.
    if (ahead->Result() == CKvImportFilterText::kRefused)
        throw std::runtime_error(reader.Refusal().toStdString());
    return writer.Truncated() ? kTruncated : kDone;
}

void COpTextImport::Log(const QString& line) const {
    if (m_hooks.log)
        m_hooks.log(line);
    else
        CLogFile::GetInstance().Log(line);
}

}  // namespace zv
