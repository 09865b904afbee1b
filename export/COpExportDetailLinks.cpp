/*
 * Turns the notes of an archive's pictures into a tab-separated list with a web address for each
 * picture. Run walks the rows, hands number, title and note to Line, encodes what comes back and
 * commits the file after the last row. Line touches neither file nor database and decides alone
 * whether a picture gets a line.
 */
#include "COpExportDetailLinks.h"

#include <QStringList>
#include <QUrl>
#include <utility>

#include "CRecBild.h"
#include "CSettingsStore.h"
#include "CStringTable.h"
#include "CWholeFile.h"
#include "StringIds.h"
#include "ZvText.h"

namespace zv {

namespace {

const QString kSection = QStringLiteral("Lumisto");
const QString kCrLf = QStringLiteral("\r\n");

// A value's own TABs and line breaks would split the line into more fields or lines.
QString Field(QString value) {
    // Each character is replaced singly, so a CR LF pair becomes two blanks.
    for (QChar& c : value)
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    return value;
}

}  // namespace

void COpExportDetailLinks::CSettings::Load(const CSettingsStore& store) {
    filename = store.GetString(kSection, "Filename");
    domain = store.GetString(kSection, "Domain");
    root = store.GetString(kSection, "Root");
    // A missing entry reads as 0 and gives false; any other number gives true.
    panorama = store.GetInt(kSection, "Panorama", 0) != 0;
}

void COpExportDetailLinks::CSettings::Save(CSettingsStore& store) const {
    const CSettingsStore::CBatch batch(store);
    store.PutString(kSection, "Filename", filename);
    store.PutString(kSection, "Domain", domain);
    store.PutString(kSection, "Root", root);
    store.PutInt(kSection, "Panorama", panorama ? 1 : 0);
}

std::optional<QString> COpExportDetailLinks::Line(const CSettings& settings, const QString& number,
                                                  const QString& title, const QString& note) {
    // Trimming first means that a note of one line followed by CR LF has no line break left and
    // gives no line.
    const QString trimmed = note.trimmed();
    // Only the pair CR LF counts; a note broken by LF alone is treated as one line.
    const qsizetype lineEnd = trimmed.indexOf(kCrLf);
    if (lineEnd < 0) return std::nullopt;
    QString address = QStringLiteral("http://") + settings.domain + u'/';
    // An empty root is left out, since it would put two slashes in a row.
    if (!settings.root.isEmpty()) address += settings.root + u'/';
    address += settings.panorama ? QStringLiteral("panodb/pano_detail.aspx?")
                                 : QStringLiteral("pictdb/detail.aspx?");
    // Encoding keeps characters such as "&" or "#" from cutting the query short: "A 12/3" becomes
    // "A%2012%2F3".
    address += QString::fromLatin1(QUrl::toPercentEncoding(number));
    // Only the first CR LF divides the note: "one", "two" and "three" on separate lines give "one"
    // as the fourth field and "two  three" as the fifth.
    const QStringList fields = {Field(number),
                                Field(number + QStringLiteral(": ") + title),
                                Field(address),
                                Field(trimmed.left(lineEnd)),
                                Field(trimmed.mid(lineEnd + kCrLf.size())),
                                Field(settings.domain)};
    return fields.join(u'\t');
}

COpExportDetailLinks::COpExportDetailLinks(QString databasePath, CSettings settings)
    : m_databasePath(std::move(databasePath)), m_settings(std::move(settings)) {}

COpExportDetailLinks::CResult COpExportDetailLinks::Run() const {
    CResult result;
    // Archive data: readable by its owner alone.
    CWholeFile file(m_settings.filename, CWholeFile::Access::OwnerOnly);
    if (m_settings.filename.isEmpty() || !file.Open()) {
        result.outcome = EOutcome::CannotCreate;
        result.message =
            LoadString(Str::MsgTextExportCannotCreate).arg(m_settings.filename, file.ErrorString());
        return result;
    }
    bool written = true;
    CRecBild pictures(m_databasePath);
    // Open puts the first row in stored order first.
    pictures.Open();
    for (; written && !pictures.IsEOF(); pictures.MoveNext()) {
        const std::optional<QString> line =
            Line(m_settings, pictures.BI_Nummer, pictures.BI_Title, pictures.BI_WorkNote);
        if (!line) continue;
        bool lossless = true;
        const QByteArray bytes = EncodeCp1252(*line + kCrLf, &lossless);
        if (!lossless) {
            // Field has removed every TAB from the values, so this split restores exactly the six
            // fields. Values are counted, not characters: an unencodable character in the number
            // counts twice, because the second field repeats the number.
            for (const QString& value : line->split(u'\t')) {
                bool valueLossless = true;
                EncodeCp1252(value, &valueLossless);
                if (!valueLossless) ++result.replacedValues;
            }
        }
        // A short write counts as a failure and ends the loop through its condition.
        written = file.write(bytes) == bytes.size();
        ++result.lines;
    }
    // Commit is tried only when every line went out, so a partial list cannot replace the target.
    if (!written || !file.Commit()) {
        file.Cancel();
        result.outcome = EOutcome::CannotWrite;
        result.message =
            LoadString(Str::MsgTextExportCannotWrite).arg(m_settings.filename, file.ErrorString());
        return result;
    }
    result.message = LoadString(Str::MsgDetailLinksDone);
    if (result.replacedValues > 0)
        result.message += kCrLf + LoadString(Str::MsgTextExportReplaced).arg(result.replacedValues);
    return result;
}

}  // namespace zv
