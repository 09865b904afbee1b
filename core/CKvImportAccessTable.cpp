#include "CKvImportAccessTable.h"

#include "ZvText.h"

namespace zv {

namespace {

// An empty token means none; otherwise the number at its start (0 when it starts with none).
std::int32_t TokenValue(QStringView token) {
    return token.isEmpty() ? -1 : AtoI(token.toString());
}

// The token from pos up to the next "|" or the end; pos is left on that "|" (or the end).
QStringView NextToken(const QString& text, qsizetype* pos) {
    const qsizetype start = *pos;
    qsizetype end = text.indexOf(u'|', start);
    if (end < 0) end = text.size();
    *pos = end;
    return QStringView(text).mid(start, end - start);
}

}  // namespace

void CKvImportAccessTable::Clear() {
    m_items.fill(CKvImportAccessItem{});
}

void CKvImportAccessTable::SetAt(int index, std::int32_t column, std::int32_t field) {
    if (index < 0 || index >= kSize) return;
    m_items[index] = {column, field};
}

std::int32_t CKvImportAccessTable::GetColumn(int index) const {
    return index < 0 || index >= kSize ? -1 : m_items[index].column;
}

std::int32_t CKvImportAccessTable::GetField(int index) const {
    return index < 0 || index >= kSize ? -1 : m_items[index].field;
}

std::int32_t CKvImportAccessTable::FindColumn(std::int32_t field) const {
    for (int i = kSize - 1; i >= 0; --i) {
        if (m_items[i].field == field) return m_items[i].column;
    }
    return -1;
}

void CKvImportAccessTable::ToString(QString& text) const {
    for (const CKvImportAccessItem& item : m_items)
        text += QString::asprintf("|%d|%d", item.column, item.field);
}

void CKvImportAccessTable::FromString(const QString& text) {
    Clear();
    qsizetype pos = 0;
    for (CKvImportAccessItem& item : m_items) {
        if (pos >= text.size()) return;
        ++pos;  // the "|" before the column
        item.column = TokenValue(NextToken(text, &pos));
        if (pos < text.size()) ++pos;  // the "|" before the field
        item.field = TokenValue(NextToken(text, &pos));
    }
}

}  // namespace zv
