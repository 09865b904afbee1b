#include "KvPreview.h"

#include "CKvImportFilter.h"
#include "CKvImportOption.h"
#include "CStringTable.h"
#include "StringIds.h"

namespace zv {

namespace {

QStringList CurrentFields(const CKvImportFilter& source, int count) {
    QStringList fields;
    fields.reserve(count);
    for (int i = 0; i < count; ++i)
        fields.append(i < source.GetFieldCount() ? source.GetField(i) : QString());
    return fields;
}

}  // namespace

CKvPreview BuildKvPreview(CKvImportFilter& source, bool nameLine, int maxRows) {
    CKvPreview preview;
    if (source.Open() != CKvImportFilter::kOk) return preview;
    if (source.First() == CKvImportFilter::kOk && source.GetFieldCount() > 0) {
        const int columns = source.GetFieldCount();
        if (nameLine) {
            preview.headers = CurrentFields(source, columns);
        } else {
            for (int i = 1; i <= columns; ++i)
                preview.headers.append(
                    LoadString(Str::HeaderColumnN).replace(QLatin1String("%d"), QString::number(i)));
        }
        int result = nameLine ? source.Next() : CKvImportFilter::kOk;
        while (result == CKvImportFilter::kOk && preview.rows.size() < maxRows) {
            preview.rows.append(CurrentFields(source, columns));
            result = source.Next();
        }
    }
    source.Close();
    return preview;
}

QStringList ReadKvFirstRecord(CKvImportFilter& source) {
    QStringList fields;
    if (source.Open() != CKvImportFilter::kOk) return fields;
    if (source.First() == CKvImportFilter::kOk) fields = CurrentFields(source, source.GetFieldCount());
    source.Close();
    return fields;
}

void ConfigureKvSource(CKvImportFilter& source, const CKvImportOption& settings) {
    source.SetFilename(settings.GetFilename());
    source.SetDelimiter(settings.GetFieldDelimiter());
    source.SetQualifier(settings.GetTextQualifier());
    source.SetFirstLineNames(settings.GetFirstLineName() != 0);
}

bool ParseKvFirstNumber(const QString& text, int* value) {
    if (text.isEmpty()) return false;
    const QString trimmed = text.trimmed();
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (!c.isDigit() && !(i == 0 && c == QLatin1Char('-'))) return false;
    }
    // Blanks only, and a lone "-", read as 0 (the leading digits of nothing).
    if (trimmed.isEmpty() || trimmed == QLatin1String("-")) {
        *value = 0;
        return true;
    }
    bool ok = false;
    const int number = trimmed.toInt(&ok);
    if (!ok || number < 0) return false;
    *value = number;
    return true;
}

}  // namespace zv
