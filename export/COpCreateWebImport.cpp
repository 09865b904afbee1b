#include "COpCreateWebImport.h"

#include <charconv>
#include <iterator>

#include "CIntervalGate.h"
#include "COpCheckMessageQueue.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "CWholeFile.h"
#include "CXmlWriter.h"
#include "IWebRunProgress.h"
#include "WebText.h"
#include "ZvText.h"

namespace zv {

const char* const COpCreateWebImport::kXmlFileNames[kXmlFiles] = {
    "Tbl_Object.xml",
    "Tbl_Bild.xml",
    "Tbl_Stichwort.xml",
    "Tbl_Content.xml",
    "Tbl_Alias.xml",
    "Tbl_LnkBildStichwort.xml",
    "Tbl_LnkStichwortAlias.xml",
    "Tbl_User.xml",
    "Tbl_LnkUserBild.xml",
};

namespace {

constexpr qsizetype kFlushBytes = 1 << 16;

// "data.txt": code page 1252, every LF written as CR LF; whole at Commit or not at all.
class CWebTextFile {
  public:
    explicit CWebTextFile(const QString& path) : m_file(path, CWholeFile::Access::OwnerOnly) {}

    bool Open() { return m_file.Open(); }

    bool Write(const QString& line) {
        // Text mode: every LF is written as CR LF. Code page 1252 holds ASCII and U+00A0 to U+00FF as
        // themselves; the codec maps the rest.
        const qsizetype at = m_buffer.size();
        m_buffer.resize(at + 2 * line.size());
        char* out = m_buffer.data() + at;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            const char16_t u = c.unicode();
            if (u == '\n') {
                *out++ = '\r';
                *out++ = '\n';
            } else if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
                *out++ = static_cast<char>(u);
            } else {
                bool lossless = true;
                const QByteArray mapped = EncodeCp1252(QString(c), &lossless);
                m_unencodable += lossless ? 0 : 1;
                *out++ = mapped.isEmpty() ? '?' : mapped[0];
                // A character beyond the BMP is one "?", not two.
                if (c.isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate()) {
                    ++i;
                }
            }
        }
        m_buffer.resize(out - m_buffer.data());
        return m_buffer.size() < kFlushBytes || Flush();
    }

    bool Commit() { return Flush() && m_file.Commit(); }
    int Unencodable() const { return m_unencodable; }

  private:
    bool Flush() {
        const bool ok = m_buffer.isEmpty() || m_file.write(m_buffer) == m_buffer.size();
        m_buffer.resize(0);
        return ok;
    }

    CWholeFile m_file;
    QByteArray m_buffer;
    int m_unencodable = 0;
};

// One record line of "data.txt": the record type, then "#" and each field.
class CWebRecord {
  public:
    explicit CWebRecord(int type) {
        m_line.reserve(160);
        Number(type);
    }
    CWebRecord& Int(qint64 value) {
        m_line.append(QLatin1Char('#'));
        Number(value);
        return *this;
    }
    CWebRecord& Bool(qint64 value) { return Int(value != 0 ? 1 : 0); }
    CWebRecord& Text(const QString& text) {
        m_line.append(QLatin1Char('#')).append(WebFieldText(text));
        return *this;
    }
    QString Line() {
        WebLineEscape(m_line);
        return m_line;
    }

  private:
    void Number(qint64 value) {
        char digits[24];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
        m_line.append(QLatin1StringView(digits, end - digits));
    }

    QString m_line;
};

// The part bar over the rows of one section; pumps now and then rather than per row.
class CSectionProgress {
  public:
    CSectionProgress(IWebRunProgress* progress, int count) : m_progress(progress) {
        if (m_progress != nullptr) {
            m_progress->SetPartRange(count);
        }
        COpCheckMessageQueue::PumpMessages();
    }
    void Visited() {
        ++m_visited;
        if (m_due.IsDue()) {
            Show();
        }
    }
    void Show() {
        if (m_progress != nullptr) {
            m_progress->SetPartPosition(m_visited);
        }
        COpCheckMessageQueue::PumpMessages();
    }

  private:
    IWebRunProgress* m_progress;
    int m_visited = 0;
    CIntervalGate m_due;
};

qint64 Int16(const CSqliteStatement& row, int column) {
    return static_cast<qint16>(row.ColumnInt64(column));
}
qint64 Int32(const CSqliteStatement& row, int column) {
    return static_cast<qint32>(row.ColumnInt64(column));
}

using Row = const CSqliteStatement&;
using L = QLatin1StringView;

void WriteObject(Row r, CXmlWriter& xml, QString& line) {
    xml.WriteElement(L("OB_Nummer"), Int16(r, 1));
    xml.WriteElement(L("OB_Name"), XmlTextEscape(r.ColumnText(2)));
    xml.WriteElement(L("OB_Typ"), Int32(r, 3));
    xml.WriteElement(L("OB_Parent"), Int16(r, 4));
    line = CWebRecord(4).Int(Int16(r, 1)).Text(r.ColumnText(2)).Int(21).Int(Int16(r, 4)).Line();
}

void WritePicture(Row r, CXmlWriter& xml, QString& line) {
    const qint64 nr = Int32(r, 1);
    const QString nummer = r.ColumnText(2);
    const QString datum = r.ColumnText(3);
    const QString beschreibung = r.ColumnText(4);
    const qint64 aspect = r.IsNull(6) ? -1 : Int16(r, 6);
    const QString ort = r.ColumnText(12);
    const QString copyrightInfo = r.ColumnText(16);
    const QString title = r.ColumnText(17);
    const QString copyrightUrl = r.ColumnText(18);
    const QString creator = r.ColumnText(19);
    auto number = [&](L name, qint64 value) { xml.WriteElement(name, value); };
    auto flag = [&](L name, int column) { xml.WriteElement(name, XmlBoolText(r.ColumnInt64(column) != 0)); };
    auto text = [&](L name, const QString& value) { xml.WriteElement(name, XmlTextEscape(value)); };
    number(L("BI_Nr"), nr);
    text(L("BI_Nummer"), nummer);
    text(L("BI_Datum"), datum);
    text(L("BI_Beschreibung"), beschreibung);
    flag(L("BI_Model"), 5);
    number(L("BI_Zubehoer2"), aspect);
    number(L("BI_DigiPixBreite"), Int32(r, 7));
    number(L("BI_DigiPixHoehe"), Int32(r, 8));
    number(L("BI_DatumCr"), Int32(r, 9));
    flag(L("BI_DigiOnlineDB"), 10);
    flag(L("BI_Location"), 11);
    text(L("BI_Ort2"), ort);
    flag(L("BI_ImportNew"), 13);
    number(L("BI_Date"), Int32(r, 14));
    number(L("BI_Time"), Int32(r, 15));
    text(L("BI_CopyrightInfo"), copyrightInfo);
    text(L("BI_Title"), title);
    text(L("BI_CopyrightURL"), copyrightUrl);
    text(L("BI_Creator"), creator);
    flag(L("BI_DigiShop"), 20);
    flag(L("BI_EventPic"), 21);
    number(L("BI_Preisklasse"), Int16(r, 22));
    line = CWebRecord(1)
               .Text(nummer)
               .Int(nr)
               .Text(datum)
               .Int(Int32(r, 9))
               .Text(ort)
               .Text(beschreibung)
               .Int(Int32(r, 7))
               .Int(Int32(r, 8))
               .Bool(r.ColumnInt64(21))
               .Bool(r.ColumnInt64(20))
               .Int(Int16(r, 22))
               .Text(title)
               .Text(creator)
               .Text(copyrightInfo)
               .Text(copyrightUrl)
               .Int(Int32(r, 14))
               .Int(Int32(r, 15))
               .Int(aspect)
               .Line();
}

void WriteKeyword(Row r, CXmlWriter& xml, QString& line) {
    const qint64 parent = Int32(r, 3);
    xml.WriteElement(L("ST_Nummer"), Int32(r, 1));
    xml.WriteElement(L("ST_Name"), XmlTextEscape(r.ColumnText(2)));
    xml.WriteElement(L("ST_Parent"), parent);
    xml.WriteElement(L("ST_New"), XmlBoolText(r.ColumnInt64(4) != 0));
    xml.WriteElement(L("ST_OnlineDB"), XmlBoolText(r.ColumnInt64(5) != 0));
    // The server reads the parent unsigned: -1 is 4294967295.
    line = CWebRecord(2)
               .Int(Int32(r, 1))
               .Text(r.ColumnText(2))
               .Int(static_cast<quint32>(parent))
               .Bool(r.ColumnInt64(4))
               .Bool(r.ColumnInt64(5))
               .Line();
}

// Columns: selected, number, folder, keyword, parent, level, sort id, own name, keyword's name (NULL when
// the row names no keyword or a missing one).
void WriteContent(Row r, CXmlWriter& xml, QString& line, bool fromContentTable) {
    const QString ownName = r.ColumnText(7);
    const QString name = r.IsNull(8) ? ownName : r.ColumnText(8);
    xml.WriteElement(L("CO_Nr"), Int32(r, 1));
    xml.WriteElement(L("CO_NrFolder"), Int32(r, 2));
    xml.WriteElement(L("CO_NrStichwort"), Int32(r, 3));
    xml.WriteElement(L("CO_NrParent"), Int32(r, 4));
    xml.WriteElement(L("CO_Level"), Int16(r, 5));
    xml.WriteElement(L("CO_SortID"), Int32(r, 6));
    xml.WriteElement(L("CO_Name"), XmlTextEscape(name));
    if (fromContentTable) {
        xml.WriteElement(L("CO_Download"), XmlBoolText(0));
        xml.WriteElement(L("CO_SizeMin"), QStringLiteral("0"));
        xml.WriteElement(L("CO_SizeMax"), QStringLiteral("0"));
        xml.WriteElement(L("CO_NameE"), QString());
    }
    line = CWebRecord(16)
               .Int(Int32(r, 1))
               .Int(Int32(r, 2))
               .Int(Int32(r, 3))
               .Int(Int32(r, 4))
               .Int(Int16(r, 5))
               .Int(Int32(r, 6))
               .Text(ownName)
               .Line();
}

void WriteAlias(Row r, CXmlWriter& xml, QString& line) {
    xml.WriteElement(L("AL_Nr"), Int32(r, 1));
    xml.WriteElement(L("AL_Name"), XmlTextEscape(r.ColumnText(2)));
    line = CWebRecord(14).Int(Int32(r, 1)).Text(r.ColumnText(2)).Line();
}

void WritePictureLink(Row r, CXmlWriter& xml, QString& line) {
    xml.WriteElement(L("LBS_BildNr"), Int32(r, 1));
    xml.WriteElement(L("LBS_StichwortNr"), Int32(r, 2));
    line = CWebRecord(3).Int(Int32(r, 1)).Int(Int32(r, 2)).Line();
}

void WriteAliasLink(Row r, CXmlWriter& xml, QString& line) {
    xml.WriteElement(L("LSA_Nr"), Int32(r, 1));
    xml.WriteElement(L("LSA_NrStichwort"), Int32(r, 2));
    xml.WriteElement(L("LSA_NrAlias"), Int32(r, 3));
    line = CWebRecord(15).Int(Int32(r, 1)).Int(Int32(r, 2)).Int(Int32(r, 3)).Line();
}

void WriteUser(Row r, CXmlWriter& xml, QString& line) {
    xml.WriteElement(L("US_Nr"), Int32(r, 1));
    xml.WriteElement(L("US_Account"), XmlTextEscape(r.ColumnText(2)));
    xml.WriteElement(L("US_Password"), XmlTextEscape(r.ColumnText(3)));
    xml.WriteElement(L("US_Locked"), XmlBoolText(r.ColumnInt64(4) != 0));
    xml.WriteElement(L("US_NrContent"), Int16(r, 5));
    line = CWebRecord(19)
               .Int(Int32(r, 1))
               .Text(r.ColumnText(2))
               .Text(r.ColumnText(3))
               .Bool(r.ColumnInt64(4))
               .Int(Int16(r, 5))
               .Line();
}

void WriteUserLink(Row r, CXmlWriter& xml, QString& line) {
    xml.WriteElement(L("LUB_Nr"), Int32(r, 1));
    xml.WriteElement(L("LUB_NrUser"), Int32(r, 2));
    xml.WriteElement(L("LUB_NrBild"), Int32(r, 3));
    line = CWebRecord(21).Int(Int32(r, 1)).Int(Int32(r, 2)).Int(Int32(r, 3)).Line();
}

struct SectionQuery {
    const char* count;
    const char* rows;  // the first column tells whether the row is written
    void (*write)(Row, CXmlWriter&, QString&);
};

// Each source in its stored order (rowid); the links look their ends up by key.
const SectionQuery kObjects = {
    "SELECT COUNT(*) FROM Tbl_Objekt",
    "SELECT OB_Typ = 21, OB_Nummer, OB_Name, OB_Typ, OB_Parent FROM Tbl_Objekt ORDER BY rowid", WriteObject};
const SectionQuery kPictures = {
    "SELECT COUNT(*) FROM Tbl_Bild",
    "SELECT BI_DigiOnlineDB <> 0, BI_Nr, BI_Nummer, BI_Datum, BI_Beschreibung, BI_Model, BI_Zubehoer2, "
    "BI_DigiPixBreite, BI_DigiPixHoehe, BI_DatumCr, BI_DigiOnlineDB, BI_Location, BI_Ort2, BI_ImportNew, "
    "BI_Date, BI_Time, BI_CopyrightInfo, BI_Title, BI_CopyrightURL, BI_Creator, BI_DigiShop, BI_EventPic, "
    "BI_Preisklasse FROM Tbl_Bild ORDER BY rowid",
    WritePicture};
const SectionQuery kKeywords = {
    "SELECT COUNT(*) FROM Tbl_Stichwort",
    "SELECT ST_OnlineDB <> 0, ST_Nummer, ST_Name, ST_Parent, ST_New, ST_OnlineDB FROM Tbl_Stichwort "
    "ORDER BY rowid",
    WriteKeyword};
const SectionQuery kAliases = {"SELECT COUNT(*) FROM Tbl_Alias",
                               // As the plain select delivers them: the server has always had them so.
                               "SELECT 1, * FROM Tbl_Alias", WriteAlias};
const SectionQuery kPictureLinks = {
    "SELECT COUNT(*) FROM Tbl_LnkBildStichwort",
    "SELECT IFNULL(s.ST_OnlineDB <> 0 AND b.BI_DigiOnlineDB <> 0, 0), l.LBS_BildNr, l.LBS_StichwortNr "
    "FROM Tbl_LnkBildStichwort l LEFT JOIN Tbl_Stichwort s ON s.ST_Nummer = l.LBS_StichwortNr "
    "LEFT JOIN Tbl_Bild b ON b.BI_Nr = l.LBS_BildNr ORDER BY l.rowid",
    WritePictureLink};
const SectionQuery kAliasLinks = {
    "SELECT COUNT(*) FROM Tbl_LnkStichwortAlias",
    "SELECT IFNULL(s.ST_OnlineDB <> 0, 0), a.LSA_Nr, a.LSA_NrStichwort, a.LSA_NrAlias "
    "FROM Tbl_LnkStichwortAlias a LEFT JOIN Tbl_Stichwort s ON s.ST_Nummer = a.LSA_NrStichwort "
    "ORDER BY a.rowid",
    WriteAliasLink};
const SectionQuery kUsers = {
    "SELECT COUNT(*) FROM Tbl_User",
    "SELECT 1, US_Nr, US_Account, US_Password, US_Locked, US_NrContent FROM Tbl_User ORDER BY rowid",
    WriteUser};
const SectionQuery kUserLinks = {
    "SELECT COUNT(*) FROM Tbl_LnkUserBild",
    "SELECT 1, LUB_Nr, LUB_NrUser, LUB_NrBild FROM Tbl_LnkUserBild ORDER BY rowid", WriteUserLink};

// The content name is the keyword's when the row names one (number > 0) that exists.
const SectionQuery kContentTable = {
    "SELECT COUNT(*) FROM Tbl_Content",
    "SELECT 1, c.CO_Nr, c.CO_NrFolder, c.CO_NrStichwort, c.CO_NrParent, c.CO_Level, c.CO_SortID, c.CO_Name, "
    "s.ST_Name FROM Tbl_Content c LEFT JOIN Tbl_Stichwort s ON c.CO_NrStichwort > 0 AND "
    "s.ST_Nummer = c.CO_NrStichwort ORDER BY c.rowid",
    [](Row r, CXmlWriter& xml, QString& line) { WriteContent(r, xml, line, true); }};
const SectionQuery kKeywordTree = {
    "SELECT COUNT(*) FROM Tbl_KeywordTree",
    "SELECT 1, k.KT_Nr, 0, k.KT_NrStichwort, k.KT_NrParent, k.KT_Level, k.KT_SortID, k.KT_Name, s.ST_Name "
    "FROM Tbl_KeywordTree k LEFT JOIN Tbl_Stichwort s ON k.KT_NrStichwort > 0 AND "
    "s.ST_Nummer = k.KT_NrStichwort ORDER BY k.rowid",
    [](Row r, CXmlWriter& xml, QString& line) { WriteContent(r, xml, line, false); }};

}  // namespace

qint16 COpCreateWebImport::Run(const QString& textPath, bool useContentTable, IWebRunProgress* progress,
                               const QString& xmlFolder, CSqliteDatabase& db, int* unencodable) {
    const SectionQuery* const sections[kXmlFiles] = {
        &kObjects,   &kPictures,     &kKeywords,   useContentTable ? &kContentTable : &kKeywordTree,
        &kAliases,   &kPictureLinks, &kAliasLinks, &kUsers,
        &kUserLinks,
    };
    // One state of the archive for all ten files; a write started from the pump meanwhile would join
    // this transaction, so the pump puts such work off until the run is done.
    CWriteRunScope pumping;
    CSqliteTransaction snapshot(db);
    CWebTextFile text(textPath);
    if (!text.Open() || !text.Write(QStringLiteral("0#3\n"))) {
        return kTextFileFailed;
    }
    for (int i = 0; i < kXmlFiles; ++i) {
        const SectionQuery& section = *sections[i];
        CXmlWriter xml(xmlFolder + QLatin1Char('/') + QLatin1String(kXmlFileNames[i]));
        if (!xml.Open() || !xml.WriteDeclaration() || !xml.WriteStartTag(L("NewDataSet"))) {
            return kXmlFileFailed;
        }
        const int count = db.QueryValue(QLatin1String(section.count)).toInt();
        if (count > 0) {
            CSectionProgress bar(progress, count);
            CSqliteStatement rows = db.Prepare(QLatin1String(section.rows));
            QString line;
            while (rows.Step()) {
                if (rows.ColumnInt64(0) != 0) {
                    xml.WriteStartTag(L("Table"));
                    section.write(rows, xml, line);
                    if (!xml.WriteEndTag(L("Table"))) {
                        return kXmlFileFailed;
                    }
                    if (!text.Write(line)) {
                        return kTextFileFailed;
                    }
                }
                bar.Visited();
            }
            bar.Show();
        }
        if (!xml.WriteEndTag(L("NewDataSet")) || !xml.Close()) {
            return kXmlFileFailed;
        }
    }
    if (!text.Commit()) {
        return kTextFileFailed;
    }
    if (unencodable != nullptr) {
        *unencodable = text.Unencodable();
    }
    return kOk;
}

}  // namespace zv
