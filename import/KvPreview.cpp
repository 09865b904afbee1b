/*
 * Reads the head of a delimited text file for the import wizard. ConfigureKvSource carries the
 * settings into a source, which has to happen before BuildKvPreview or ReadKvFirstRecord opens it,
 * since neither sets a file name or delimiter. Both close the source again after a successful
 * open. KvPreviewNote then turns the findings of a preview into one line, while ParseKvFirstNumber
 * works on text alone.
 */
#include "KvPreview.h"

#include "CKvImportFilterText.h"
#include "CKvImportOption.h"
#include "CStringTable.h"
#include "StringIds.h"

namespace zv {

namespace {

QStringList CurrentFields(const CKvImportFilter& source, int count) {
    QStringList fields;
    fields.reserve(count);
    // Every row gets exactly count fields: with three columns, a record of two fields gets an
    // empty third, and one of five loses its last two.
    for (int i = 0; i < count; ++i)
        fields.append(i < source.GetFieldCount() ? source.GetField(i) : QString());
    return fields;
}

}  // namespace

CKvPreview BuildKvPreview(CKvImportFilterText& source, bool nameLine, int maxRows) {
    // The guess looks at this much of the file: the page refills on every click.
    constexpr qint64 kGuessBytes = qint64{4} << 20;
    CKvPreview preview;
    // Drop lets a file with too many columns still show its first ones; FieldsDropped tells below
    // whether some were lost. The limits stay set on the caller's source.
    source.SetMaxFields(kKvPreviewColumns, CKvImportFilterText::EBeyondFields::Drop);
    source.SetGuessBytes(kGuessBytes);
    if (source.Open() != CKvImportFilter::kOk) return preview;
    preview.codePage =
        LoadString(source.UsedCodePage() == CKvImportFilterText::ECodePage::Utf8 ? Str::TextCodePageUtf8
                                                                                 : Str::TextCodePage1252);
    if (!source.CodePageWasSet())
        preview.codePage = LoadString(Str::TextCodePageGuessed).arg(preview.codePage);
    // Counts the records asked for, the first included and blank ones too. With a limit of 200,
    // Next is called at most 199 times, so a long run of blank lines cannot make the preview read
    // on to the end.
    int read = 1;
    int result = source.First();
    // Blank data records are passed over; the name line is the first record, whatever it holds.
    const auto nextData = [&source, &read, &result] {
        // Works on the read and result of the enclosing function, so a refusal met while passing
        // over blanks is still seen after the loop.
        while (result == CKvImportFilter::kOk && read < kKvPreviewRecords) {
            result = source.Next();
            ++read;
            if (result == CKvImportFilter::kOk && source.GetFieldCount() > 0) return true;
        }
        return false;
    };
    bool first = result == CKvImportFilter::kOk;
    // Only without a name line is a blank first record skipped. A blank name line leaves headers
    // and rows empty.
    if (first && !nameLine && source.GetFieldCount() == 0) first = nextData();
    if (first && source.GetFieldCount() > 0) {
        const int columns = source.GetFieldCount();
        preview.columnsCut = source.FieldsDropped();
        if (nameLine) {
            preview.headers = CurrentFields(source, columns);
        } else {
            for (int i = 1; i <= columns; ++i)
                preview.headers.append(
                    LoadString(Str::HeaderColumnN).replace(QLatin1String("%d"), QString::number(i)));
        }
        // Without a name line the source already stands on the first data record, which must be
        // shown before reading on.
        bool row = nameLine ? nextData() : true;
        while (row && preview.rows.size() < maxRows) {
            preview.rows.append(CurrentFields(source, columns));
            // The row count is tested first, so nothing is read beyond the last row shown, and a
            // refusal further down does not reach the preview.
            row = preview.rows.size() < maxRows && nextData();
        }
    }
    if (result == CKvImportFilterText::kRefused) preview.refusal = source.Refusal();
    source.Close();
    return preview;
}

QString KvPreviewNote(const CKvPreview& preview) {
    QStringList parts;
    if (!preview.codePage.isEmpty()) parts.append(LoadString(Str::TextPreviewCodePage).arg(preview.codePage));
    if (preview.columnsCut) parts.append(LoadString(Str::TextPreviewColumnsCut).arg(kKvPreviewColumns));
    if (!preview.refusal.isEmpty()) parts.append(preview.refusal);
    return parts.join(QStringLiteral("  "));
}

QStringList ReadKvFirstRecord(CKvImportFilterText& source, QString* refusal) {
    QStringList fields;
    if (source.Open() != CKvImportFilter::kOk) return fields;
    const int result = source.First();
    // Sets no column limit of its own; the source's present one applies.
    if (result == CKvImportFilter::kOk) fields = CurrentFields(source, source.GetFieldCount());
    if (result == CKvImportFilterText::kRefused && refusal != nullptr) *refusal = source.Refusal();
    source.Close();
    return fields;
}

void ConfigureKvSource(CKvImportFilterText& source, const CKvImportOption& settings) {
    source.SetFilename(settings.GetFilename());
    source.SetDelimiter(settings.GetFieldDelimiter());
    source.SetQualifier(settings.GetTextQualifier());
    source.SetFirstLineNames(settings.GetFirstLineName() != 0);
    switch (settings.GetCodePage()) {
        case CKvImportOption::kCodePage1252:
            source.SetCodePage(CKvImportFilterText::ECodePage::Cp1252);
            break;
        case CKvImportOption::kCodePageUtf8:
            source.SetCodePage(CKvImportFilterText::ECodePage::Utf8);
            break;
        // Any other stored value leads to guessing.
        default:
            source.SetCodePage(CKvImportFilterText::ECodePage::Guess);
            break;
    }
}

bool ParseKvFirstNumber(const QString& text, int* value) {
    // Tested before trimming: an empty text is refused, while blanks alone go on and give 0.
    if (text.isEmpty()) return false;
    const QString trimmed = text.trimmed();
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        // "-5" passes here and is refused below as negative, "-0" gives 0, and "5-" fails at once.
        if (!c.isDigit() && !(i == 0 && c == QLatin1Char('-'))) return false;
    }
    // Blanks only, and a lone "-", read as 0 (the leading digits of nothing).
    if (trimmed.isEmpty() || trimmed == QLatin1String("-")) {
        *value = 0;
        return true;
    }
    bool ok = false;
    const int number = trimmed.toInt(&ok);
    // Digits beyond the integer range make toInt fail; value is left untouched whenever the answer
    // is false.
    if (!ok || number < 0) return false;
    *value = number;
    return true;
}

}  // namespace zv
